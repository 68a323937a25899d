// A file given to the program, or dropped on its window: opened as the editor's Open opens
// it and shown as the editor's "&Ok" shows it.

#include "ViewerWindow.h"
#include "platform/text/FileNames.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ProgressDialogWatcher.h"

#include <QCheckBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

using support::Line2;
using support::Point3;
using support::ScriptedDialogs;
using support::TVFormProbe;
using support::ViewerWindow;
using Kind = ScriptedDialogs::Kind;

namespace {

// P1 = (10, 20, 30), P2 = (-150, 0, 5) and L1 = (1, 2), in either format.
const std::vector<Point3> kTwoPoints = {{10, 20, 30}, {-150, 0, 5}};
const std::vector<Line2> kOneLine = {{1, 2}};
const QByteArray kObjectFile =
    "4\r\n4\r\n3\r\n3\r\n10\r\n-150\r\n\r\n20\r\n0\r\n\r\n30\r\n5\r\n\r\n1\r\n\r\n2\r\n\r\n";
const QByteArray kWavefront = "# two points\nv 10 20 30\nv -150 0 5\nl 1 2\n";
// The same, but X of the input row P3 typed and not confirmed: OK's check fails.
const QByteArray kHalfTyped =
    "4\r\n4\r\n3\r\n3\r\n10\r\n-150\r\n7\r\n20\r\n0\r\n\r\n30\r\n5\r\n\r\n1\r\n\r\n2\r\n\r\n";

const QString kLastPointMessage = QStringLiteral(
    "Der letzte Punkt wurde nicht richtig eingegeben.\r"
    "Bitte alle 3 Koordinaten des Punktes richtig und mit Enter bestätigt,\r"
    "oder gar nichts eingeben!");

QString writeFile(const QTemporaryDir& dir, const char* name, const QByteArray& bytes) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qFatal("cannot write %s", qPrintable(path));
    }
    file.write(bytes);
    return path;
}

// Runs `act` once the editor is shown, as the user would act in it.
void whenTheEditorShows(ViewerWindow& w, std::function<void()> act) {
    auto* poll = new QTimer(&w.form);
    QObject::connect(poll, &QTimer::timeout, &w.form, [&w, poll, act = std::move(act)] {
        if (w.editor.isVisible()) {
            poll->stop();
            poll->deleteLater();
            act();
        }
    });
    poll->start(10);
}

// A drag of these URLs entering the window over its display, and the drop there.
struct Drag {
    QMimeData data;
    QPoint where;

    Drag(ViewerWindow& w, const QList<QUrl>& urls)
        : where(w.display()->mapTo(&w.form, w.display()->rect().center())) {
        data.setUrls(urls);
    }
    bool enter(ViewerWindow& w) {
        QDragEnterEvent event(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.form.windowHandle(), &event);
        return event.isAccepted();
    }
    bool drop(ViewerWindow& w) {
        QDropEvent event(QPointF(where), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.form.windowHandle(), &event);
        return event.isAccepted();
    }
};

// Enough rows that OK's check runs behind the progress too: a path of 100,000 points.
constexpr int kBigPoints = 100'000;

QByteArray bigWavefront() {
    QByteArray bytes;
    for (int p = 0; p < kBigPoints; ++p) {
        bytes += "v " + QByteArray::number(p % 400 - 200) + " " +
                 QByteArray::number(p / 400 - 125) + " " + QByteArray::number(p % 7) + "\n";
    }
    for (int p = 1; p < kBigPoints; ++p) {
        bytes += "l " + QByteArray::number(p) + " " + QByteArray::number(p + 1) + "\n";
    }
    return bytes;
}

const QString kReading = QStringLiteral("Die Objektdatei wird gelesen …");
const QString kChecking = QStringLiteral("Die Tabellen werden geprüft …");
const QString kBuilding = QStringLiteral("Das Objekt wird aufgebaut …");

}  // namespace

class GivenFileTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ViewerWindow> w_;
    std::unique_ptr<QTemporaryDir> dir_;

    // The object of kTwoPoints and kOneLine shown as "&Ok" shows it, the editor unseen.
    void expectTheTwoPointsShown() {
        ViewerWindow& w = *w_;
        TVFormProbe p = w.probe();
        QTRY_COMPARE(p.Segments().size(), std::size_t{1});
        QCOMPARE(ViewerWindow::model(p.Segments()),
                 ViewerWindow::model(ViewerWindow::loaded(kTwoPoints, kOneLine)));
        QCOMPARE(p.Extent(), 150.0);
        QCOMPARE(p.FitZoom(), 8);
        QCOMPARE(p.ZoomLevel(), 0);
        QVERIFY(p.FitPending());
        QVERIFY(!w.control<QCheckBox>("Autogroesse")->isChecked());
        QCOMPARE(
            w.differingPixels(ViewerWindow::picture({ViewerWindow::loaded(kTwoPoints, kOneLine)})),
            0);
        QVERIFY(!w.editor.isVisible());
        QCOMPARE(w.points().rowCount(), 4);
        QCOMPARE(w.points().cell(1, 2), QStringLiteral("-150"));
        QCOMPARE(w.lines().cell(2, 1), QStringLiteral("2"));
    }

private slots:
    void init() {
        w_ = std::make_unique<ViewerWindow>();
        dir_ = std::make_unique<QTemporaryDir>();
    }
    void cleanup() {
        w_.reset();
        dir_.reset();
    }

    void aGivenFileIsShownAsOkShowsIt_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("our own object file") << kObjectFile;
        QTest::newRow("Wavefront") << kWavefront;
    }
    void aGivenFileIsShownAsOkShowsIt() {
        QFETCH(QByteArray, bytes);
        w_->control<QCheckBox>("Autogroesse")->setChecked(true);
        w_->form.showFileSoon(writeFile(*dir_, "given.obj", bytes));
        expectTheTwoPointsShown();
        QCOMPARE(w_->dialogs.texts(), QStringList());
    }

    // "Abbrechen" while the file is read: the tables and the window stay as they were, and
    // nothing else runs (no check, no load).
    void aGivenFileCalledOffWhileReadChangesNothing() {
        ViewerWindow& w = *w_;
        w.form.showFileSoon(writeFile(*dir_, "first.obj", kWavefront));
        expectTheTwoPointsShown();
        {
            const support::ProgressDialogWatcher progress(
                support::ProgressDialogWatcher::Answer::Cancel);
            w.form.showFileSoon(writeFile(*dir_, "second.obj", "v 1 1 1\nv 2 2 2\nl 1 2\n"));
            QTRY_COMPARE(progress.shown().size(), 1);
            QTest::qWait(50);
            QCOMPARE(progress.shown().size(), 1);
            QCOMPARE(progress.shown().front().label,
                     QStringLiteral("Die Objektdatei wird gelesen …"));
        }
        expectTheTwoPointsShown();
        QCOMPARE(w.dialogs.texts(), QStringList());
    }

    // From the reading to the picture, a big file is one piece of work: once its progress
    // shows, it shows for the check and the load too, whatever the delay; the object then
    // stands as the load leaves it.
    void aBigFileShowsItsProgressFromTheReadingToThePicture() {
        ViewerWindow& w = *w_;
        TVFormProbe p = w.probe();
        w.control<QCheckBox>("Spur")->setChecked(true);
        {
            support::ProgressDialogWatcher progress(support::ProgressDialogWatcher::Answer::Wait);
            progress.setDelayOnceShown(std::chrono::hours(1));
            w.form.showFileSoon(writeFile(*dir_, "big.obj", bigWavefront()));
            QTRY_COMPARE_WITH_TIMEOUT(p.Segments().size(), std::size_t{kBigPoints - 1}, 60000);
            QList<QString> labels;
            for (const auto& shown : progress.shown()) {
                labels.append(shown.label);
            }
            QCOMPARE(labels, (QList<QString>{kReading, kChecking, kBuilding}));
        }
        QCOMPARE(w.lines().rowCount(), kBigPoints + 1);
        QCOMPARE(w.dialogs.texts(), QStringList());
        // In trail mode the picture of z as typed stays beside the mirrored one.
        std::vector<Point3> points;
        std::vector<Line2> lines;
        for (int q = 0; q < kBigPoints; ++q) {
            points.push_back({q % 400 - 200, q / 400 - 125, q % 7});
        }
        for (int q = 1; q < kBigPoints; ++q) {
            lines.push_back({q, q + 1});
        }
        geometry::TSegmentArray asTyped = ViewerWindow::loaded(points, lines);
        geometry::MirrorZ(asTyped);
        QCOMPARE(w.differingPixels(
                     ViewerWindow::picture({asTyped, ViewerWindow::loaded(points, lines)})),
                 0);
    }

    // "Abbrechen" in the check of a big file: the file stays in the tables, the window as it
    // was, and the editor unseen.
    void aBigFileCalledOffInItsCheckShowsNothing() {
        ViewerWindow& w = *w_;
        {
            support::ProgressDialogWatcher progress(support::ProgressDialogWatcher::Answer::Cancel);
            progress.cancelOnly(kChecking);
            w.form.showFileSoon(writeFile(*dir_, "big.obj", bigWavefront()));
            QTRY_COMPARE_WITH_TIMEOUT(progress.shown().size(), 2, 60000);
            QTRY_VERIFY(progress.current() == nullptr);
            QTest::qWait(50);
            QCOMPARE(progress.shown().size(), 2);
            QCOMPARE(progress.shown().back().label, kChecking);
        }
        QCOMPARE(w.lines().rowCount(), kBigPoints + 1);
        QVERIFY(w.probe().Segments().empty());
        QCOMPARE(w.count(ViewerWindow::kBlack), ViewerWindow::kWidth * ViewerWindow::kHeight);
        QVERIFY(!w.editor.isVisible());
        QCOMPARE(w.dialogs.texts(), QStringList());
    }

    void aFileThatOpenRefusesGivesItsMessageAndChangesNothing_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("Wavefront with a fault")
            << QByteArray("v 1 2 3\nv 1 2\n")
            << "Zeile 2: Der Punkt hat weniger als drei Koordinaten.";
        QTest::newRow("our own file cut short")
            << QByteArray("4\r\n3\r\n3\r\n2\r\n")
            << "Der Index der Liste überschreitet das Maximum (4)";
        QTest::newRow("no file") << QByteArray() << QString();
    }
    void aFileThatOpenRefusesGivesItsMessageAndChangesNothing() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        ViewerWindow& w = *w_;
        QString name = dir_->filePath(QStringLiteral("missing.obj"));
        if (message.isEmpty()) {
            message = QStringLiteral("Datei %1 kann nicht geöffnet werden.")
                          .arg(QDir::toNativeSeparators(name));
        } else {
            name = writeFile(*dir_, "damaged.obj", bytes);
        }
        w.form.showFileSoon(name);
        QTRY_COMPARE(w.dialogs.texts(), QStringList{message});
        QCOMPARE(w.dialogs.shown().constLast().kind, Kind::ErrorBox);
        // The program goes on as it started: empty tables, no object, the editor unseen.
        QCOMPARE(w.points().rowCount(), 2);
        QCOMPARE(w.lines().rowCount(), 2);
        QVERIFY(!w.points().anyText(1, 1, 3, 1));
        QVERIFY(w.probe().Segments().empty());
        QCOMPARE(w.probe().Extent(), 0.0);
        QCOMPARE(w.count(ViewerWindow::kBlack), ViewerWindow::kWidth * ViewerWindow::kHeight);
        QVERIFY(!w.editor.isVisible());
    }

    // OK's check fails on the file: its message, then the editor on the tables, so that the
    // user can correct them; OK shows the object, "Abbrechen" leaves the window as it was.
    void aFileThatFailsOksCheckOpensTheEditorOnIt_data() {
        QTest::addColumn<bool>("corrected");
        QTest::newRow("corrected, OK") << true;
        QTest::newRow("Abbrechen") << false;
    }
    void aFileThatFailsOksCheckOpensTheEditorOnIt() {
        QFETCH(bool, corrected);
        ViewerWindow& w = *w_;
        whenTheEditorShows(w, [&w, corrected] {
            QCOMPARE(w.dialogs.texts(), QStringList{kLastPointMessage});
            QCOMPARE(w.points().cell(1, 3), QStringLiteral("7"));
            if (corrected) {
                w.points().setCell(1, 3, QString());
                w.editorProbe().Button3()->click();
            } else {
                w.editorProbe().Button1()->click();
            }
        });
        w.form.showFileSoon(writeFile(*dir_, "half typed.obj", kHalfTyped));
        QTRY_COMPARE(w.dialogs.texts().size(), 1);
        QTRY_VERIFY(!w.editor.isVisible());
        if (corrected) {
            expectTheTwoPointsShown();
        } else {
            QTest::qWait(50);
            QVERIFY(w.probe().Segments().empty());
            QCOMPARE(w.points().cell(1, 3), QStringLiteral("7"));  // the tables keep the file
        }
        QCOMPARE(w.dialogs.texts(), QStringList{kLastPointMessage});
    }

    // The check of a big file finds its faults behind the progress; their messages follow,
    // in the order of the rows, and then the editor on the tables.
    void aBigFileThatFailsOksCheckReportsEveryFaultInOrder() {
        ViewerWindow& w = *w_;
        QByteArray bytes = "4\r\n" + QByteArray::number(kBigPoints + 2) + "\r\n3\r\n3\r\n";
        for (int col = 1; col <= 3; ++col) {
            for (int row = 1; row <= kBigPoints; ++row) {
                const bool faulty = (col == 2 && row == 70'000) || (col == 3 && row == 5);
                bytes += faulty ? QByteArray("-") : QByteArray::number(row % 100);
                bytes += "\r\n";
            }
            bytes += "\r\n";
        }
        bytes += "1\r\n\r\n2\r\n\r\n";
        whenTheEditorShows(w, [&w] { w.editorProbe().Button1()->click(); });
        support::ProgressDialogWatcher progress(support::ProgressDialogWatcher::Answer::Wait);
        w.form.showFileSoon(writeFile(*dir_, "big faults.obj", bytes));
        QTRY_COMPARE_WITH_TIMEOUT(w.dialogs.texts().size(), 2, 60000);
        QTRY_VERIFY(!w.editor.isVisible());
        QCOMPARE(w.dialogs.texts(),
                 (QStringList{
                     QStringLiteral("Punkt5 nicht richtig eingegeben.\rBitte korrigieren!"),
                     QStringLiteral("Punkt70000 nicht richtig eingegeben.\rBitte korrigieren!")}));
        QCOMPARE(progress.shown().size(), 2);
        QCOMPARE(progress.shown().back().label, kChecking);
        QVERIFY(w.probe().Segments().empty());
    }

    void aFileDroppedOnTheWindowIsShownAsAGivenOne_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("our own object file") << kObjectFile;
        QTest::newRow("Wavefront") << kWavefront;
    }
    void aFileDroppedOnTheWindowIsShownAsAGivenOne() {
        QFETCH(QByteArray, bytes);
        ViewerWindow& w = *w_;
        Drag drag(w, {QUrl::fromLocalFile(writeFile(*dir_, "dropped.obj", bytes))});
        QVERIFY(drag.enter(w));
        QVERIFY(drag.drop(w));
        expectTheTwoPointsShown();
        QCOMPARE(w.dialogs.texts(), QStringList());
    }

    // A name that the system gave in bytes that are no UTF-8 reaches the file itself.
    void aFileWhoseNameIsNoUtf8IsShownGivenOrDropped_data() {
        QTest::addColumn<bool>("dropped");
        QTest::newRow("given") << false;
        QTest::newRow("dropped") << true;
    }
    void aFileWhoseNameIsNoUtf8IsShownGivenOrDropped() {
        QFETCH(bool, dropped);
        ViewerWindow& w = *w_;
        const support::TemporaryFolder folder;
        const QByteArray name = folder.bytes() + "/W\xFCrfel \xFF.obj";
        support::writeFileWithBytesName(name, kWavefront);
        if (dropped) {
            // As a file manager writes the address: every byte %-encoded.
            Drag drag(w, {QUrl::fromEncoded("file://" + name.toPercentEncoding("/"))});
            QVERIFY(drag.enter(w));
            QVERIFY(drag.drop(w));
        } else {
            w.form.showFileSoon(platform::fileNameFromBytes(name));
        }
        expectTheTwoPointsShown();
        QCOMPARE(w.dialogs.texts(), QStringList());
    }

    // The message names the file with the bytes that are no UTF-8 written as \xNN.
    void aMessageShowsTheBytesOfANameThatAreNoUtf8() {
        const support::TemporaryFolder folder;
        w_->form.showFileSoon(platform::fileNameFromBytes(folder.bytes() + "/W\xFCrfel.obj"));
        QTRY_COMPARE(
            w_->dialogs.texts(),
            QStringList{QStringLiteral("Datei %1/W\\xFCrfel.obj kann nicht geöffnet werden.")
                            .arg(QDir::toNativeSeparators(folder.path()))});
        QCOMPARE(w_->dialogs.shown().constLast().kind, Kind::ErrorBox);
    }

    // Two files, or something that is no local file: which one to show is not clear.
    void aDragOfNoOneLocalFileIsRefused_data() {
        QTest::addColumn<QList<QUrl>>("urls");
        const QString one = QDir::temp().filePath(QStringLiteral("one.obj"));
        QTest::newRow("two files")
            << QList<QUrl>{QUrl::fromLocalFile(one), QUrl::fromLocalFile(one + "2")};
        QTest::newRow("a web address") << QList<QUrl>{QUrl(QStringLiteral("https://x.org/a.obj"))};
    }
    void aDragOfNoOneLocalFileIsRefused() {
        QFETCH(QList<QUrl>, urls);
        ViewerWindow& w = *w_;
        Drag drag(w, urls);
        QVERIFY(!drag.enter(w));
        QTest::qWait(50);
        QVERIFY(w.dialogs.shown().isEmpty());
        QCOMPARE(w.points().rowCount(), 2);
    }
};

QTEST_MAIN(GivenFileTest)
#include "tst_givenfile.moc"
