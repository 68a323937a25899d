/*
 * Opens the message boxes and the file dialog of platform::QtDialogs and checks what they show or
 * return. A dialog call keeps control until its window closes, so each test first queues a
 * zero-delay timer. Its handler runs in the dialog's own event loop, takes the active modal
 * widget, reads or fills it and closes it. What the handler saw comes back through a local
 * captured by reference, or as the call's result, and is compared once the call has returned.
 */
#include "platform/QtDialogs.h"
#include "platform/text/FileNames.h"
#include "tests/support/FileBytes.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>

namespace {

// The text a message-box label shows, as the user reads it.
QString shownText(const QLabel* label) {
    // With AutoText the label itself guesses from the text, so the same guess is repeated here. A
    // message holding "<b>5</b>" that was left to AutoText would yield a bare 5 and fail the
    // comparison.
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    if (!rich) {
        return label->text();
    }
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

}  // namespace

class QtDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // The number selects the call in the test's switch; 3 is the row that reaches the default
    // branch.
    void messagesAreShownAsTheyAreWritten_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("warning box") << 0;
        QTest::newRow("warning dialog, OK") << 1;
        QTest::newRow("warning dialog, Ja/Nein") << 2;
        QTest::newRow("error box") << 3;
    }
    // A cell text or a file name inside a message may look like markup; it is still text.
    void messagesAreShownAsTheyAreWritten() {
        QFETCH(int, kind);
        const QString message = QStringLiteral("'<b>5</b>' ist kein gültiger Integerwert.");
        QString shown;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(label != nullptr);
            shown = shownText(label);
            // Any button will do, even for Ja/Nein, because the answer is not looked at; the click
            // is what lets the blocked call return.
            box->buttons().constFirst()->click();
        });
        platform::QtDialogs dialogs;
        switch (kind) {
            case 0:
                dialogs.warningBox(message);
                break;
            case 1:
                dialogs.warningOk(message);
                break;
            case 2:
                dialogs.warningYesNo(message);
                break;
            default:
                dialogs.errorBox(QStringLiteral("Gralon"), message);
                break;
        }
        QCOMPARE(shown, message);
    }

    // Qt's dialog lists no file whose name is not UTF-8; typed as a message shows it, or
    // pasted as Qt spells it, the name still gives that very file.
    void aFileNamedInBytesThatAreNoUtf8IsChosenByItsName_data() {
        QTest::addColumn<QString>("typed");
        // The doubled backslash makes this the four typed characters \xFF, while the next row
        // holds the single replacement character U+FFFD. Both have to lead to the one byte 0xFF on
        // disk.
        QTest::newRow("as a message shows it") << QStringLiteral("a\\xFFb.obj");
        QTest::newRow("as Qt spells it") << QStringLiteral("a\uFFFDb.obj");
    }
    void aFileNamedInBytesThatAreNoUtf8IsChosenByItsName() {
        QFETCH(QString, typed);
        const support::TemporaryFolder folder;
        // The literal is split because a hex escape takes in every hex digit that follows: written
        // in one piece, the b would become part of the escape.
        support::writeFileWithBytesName(folder.bytes() +
                                            "/a\xFF"
                                            "b.obj",
                                        "v 1 2 3\n");
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name != nullptr);
            name->setText(typed);
            QTest::keyClick(name, Qt::Key_Return);
        });
        platform::FileDialogOptions options;
        options.filter = QStringLiteral("Objektdaten (*.obj)|*.obj");
        options.defaultExtension = QStringLiteral("obj");
        // The typed name carries no path, so it is looked up in this folder.
        options.initialDirectory = folder.path();
        const std::optional<QString> chosen = platform::QtDialogs().openFileName(options);
        QVERIFY(chosen.has_value());
        // Compared as bytes, since the 0xFF in the name has no valid UTF-8 reading.
        QCOMPARE(platform::fileNameBytes(*chosen), folder.bytes() +
                                                       "/a\xFF"
                                                       "b.obj");
    }

    // A whole file line quoted in a message is shown by its two ends only, so the box
    // stays quick to open and fits on the screen.
    void aHugeMessageShowsItsTwoEnds() {
        // A and Z mark the two ends of the 1,000,002 characters, so the checks below can tell that
        // both survive the cut.
        const QString line = QStringLiteral("A") + QString(1'000'000, u'x') + QStringLiteral("Z");
        const QString message = QStringLiteral("'%1' ist kein gültiger Integerwert.").arg(line);
        QString shown;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            shown = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
            box->buttons().constFirst()->click();
        });
        platform::QtDialogs().errorBox(QStringLiteral("Gralon"), message);
        QVERIFY(shown.size() < 1000);
        QVERIFY(shown.startsWith(QStringLiteral("'Axxx")));
        QVERIFY(shown.endsWith(QStringLiteral("xxZ' ist kein gültiger Integerwert.")));
    }
};

// The generated main creates the QApplication that widgets need. The moc file is included because
// the Q_OBJECT class is declared in this source file, not in a header.
QTEST_MAIN(QtDialogsTest)
#include "tst_qtdialogs.moc"
