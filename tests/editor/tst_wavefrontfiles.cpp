// Wavefront files through the real editor: Open by its tool button, compared with the object
// file our own Save then writes; Save with the second filter, and Open of what it wrote.

#include "editor/Editor.h"
#include "tests/SourceFolder.h"
#include "tests/support/EditorFormProbe.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <array>
#include <vector>

using platform::StringGridModel;
using support::EditorFormProbe;
using support::ScriptedDialogs;
using Kind = ScriptedDialogs::Kind;

namespace {

using Points = std::vector<std::array<int, 3>>;
using Lines = std::vector<std::array<int, 2>>;

// Our own object file of these entered rows, each table with its empty input row, as the
// format lays it out: the counts, then every column of each table.
QByteArray objectFile(const Points& points, const Lines& lines) {
    QByteArray bytes;
    const auto line = [&](const QByteArray& text) { bytes += text + "\r\n"; };
    line("4");
    line(QByteArray::number(points.size() + 2));
    line("3");
    line(QByteArray::number(lines.size() + 2));
    for (std::size_t axis = 0; axis < 3; ++axis) {
        for (const auto& p : points) {
            line(QByteArray::number(p[axis]));
        }
        line("");
    }
    for (std::size_t end = 0; end < 2; ++end) {
        for (const auto& l : lines) {
            line(QByteArray::number(l[end]));
        }
        line("");
    }
    return bytes;
}

// Everything of a table that a test can see, hidden texts included.
QStringList snapshot(const StringGridModel& t) {
    QStringList s{QString::number(t.colCount()), QString::number(t.rowCount()),
                  QString::number(t.col()), QString::number(t.row())};
    for (int c = 0; c < 5; ++c) {
        for (int r = 0; r < 9; ++r) {
            s.append(t.cell(c, r));
        }
    }
    return s;
}

// The editor with a dialog double and a folder for files.
struct Editor {
    ScriptedDialogs dialogs;
    TEditorForm form;
    QTemporaryDir dir;

    EditorFormProbe probe() { return EditorFormProbe(form); }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    void open(const QString& name) {
        dialogs.fileAnswers = {name};
        QTest::mouseClick(probe().Open(), Qt::LeftButton);
    }
    // Save's dialog answered with the file and the filter: 0 our own format, 1 Wavefront.
    void save(const QString& name, int filter) {
        dialogs.fileAnswers = {name};
        dialogs.saveFilterAnswers = {filter};
        QTest::mouseClick(probe().Save(), Qt::LeftButton);
    }
    // What Save in our own format writes of the tables now.
    QByteArray savedAsObjectFile() {
        const QString name = path("as-object-file.obj");
        save(name, 0);
        return support::readFile(name);
    }
};

}  // namespace

class TestWavefrontFiles : public QObject {
    Q_OBJECT
private slots:
    void openGivesTheTablesOfTheObjectFile_data();
    void openGivesTheTablesOfTheObjectFile();
    void aFaultNamesItsLineAndChangesNothing_data();
    void aFaultNamesItsLineAndChangesNothing();
    void saveWithTheSecondFilterWritesWavefrontThatOpensAgain();
    void aWavefrontSaveThatCannotCreateItsFileReportsAndKeepsTheOldOne();
};

void TestWavefrontFiles::openGivesTheTablesOfTheObjectFile_data() {
    QTest::addColumn<QByteArray>("wavefront");
    QTest::addColumn<QByteArray>("objectFile");
    const QByteArray triangle = "v 0 0 0\nv 10 0 0\nv 0 10 0\n";
    const Points trianglePoints{{0, 0, 0}, {10, 0, 0}, {0, 10, 0}};
    QTest::newRow("faces i/t/n") << triangle + "vt 0 0\nvn 0 0 1\nf 1/1/1 2/1/1 3/1/1\n"
                                 << objectFile(trianglePoints, {{1, 2}, {2, 3}, {3, 1}});
    QTest::newRow("CR LF, a comment first, a polyline counted back")
        << QByteArray(
               "# by hand\r\no thing\r\nv -200 5 200\r\nv 1 2 3\r\nv 7 8 9\r\nl -3 -2 -1\r\n")
        << objectFile({{-200, 5, 200}, {1, 2, 3}, {7, 8, 9}}, {{1, 2}, {2, 3}});
    QTest::newRow("fractions scaled, equal points merged")
        << QByteArray("g a\nv 0 0 0\nv 2 1 0.5\nv 1 0.5 0.25\nv 2.0 1 0.5\nf 1 4 3\n")
        << objectFile({{-200, -100, -50}, {200, 100, 50}, {0, 0, 0}}, {{1, 2}, {2, 3}, {3, 1}});
    QTest::newRow("points alone") << QByteArray("v 1 2 3\n") << objectFile({{1, 2, 3}}, {});
    QTest::newRow("first line with a trailing blank")
        << QByteArray("7 \nv 1 2 3\nv 4 5 6\nl 1 2\n")
        << objectFile({{1, 2, 3}, {4, 5, 6}}, {{1, 2}});
}

// The tables hold exactly what our own file of the same points and lines gives: saved in our
// format they are that file, byte for byte.
void TestWavefrontFiles::openGivesTheTablesOfTheObjectFile() {
    QFETCH(QByteArray, wavefront);
    QFETCH(QByteArray, objectFile);
    Editor e;
    support::writeFile(e.path("wavefront.obj"), wavefront);
    e.open(e.path("wavefront.obj"));
    QCOMPARE(e.dialogs.texts(), QStringList());
    QCOMPARE(e.savedAsObjectFile(), objectFile);

    // Labels, cursor and all: the tables of a fresh Open of that file.
    TEditorForm fresh;
    support::writeFile(e.path("object.obj"), objectFile);
    e.dialogs.fileAnswers = {e.path("object.obj")};
    QTest::mouseClick(EditorFormProbe(fresh).Open(), Qt::LeftButton);
    QCOMPARE(snapshot(e.probe().points()), snapshot(EditorFormProbe(fresh).points()));
    QCOMPARE(snapshot(e.probe().lines()), snapshot(EditorFormProbe(fresh).lines()));
    QCOMPARE(e.dialogs.texts(), QStringList());
}

void TestWavefrontFiles::aFaultNamesItsLineAndChangesNothing_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("two coordinates") << QByteArray("# x\nv 1 2 3\nv 1 2\n")
                                     << "Zeile 3: Der Punkt hat weniger als drei Koordinaten.";
    QTest::newRow("index 0 after CR LF")
        << QByteArray("v 1 2 3\r\n\r\nl 1 0\r\n") << "Zeile 3: Der Punktindex 0 ist ungültig.";
    QTest::newRow("index beyond, before the first point line")
        << QByteArray("o x\nf 1 2 3\nv 1 2 3\n")
        << "Zeile 2: Der Punktindex 1 verweist auf keinen Punkt (bisher gelesen: 0)";
    QTest::newRow("decimal comma")
        << QByteArray("v 1,5 2 3\n") << "Zeile 1: '1,5' ist keine gültige Koordinate.";
    // No point statement line: our own format after all, whose first line does not convert.
    QTest::newRow("no point line") << QByteArray("# comment\nl 1 2\n  v 1 2 3\n")
                                   << "'# comment' ist kein gültiger Integerwert.";
}

void TestWavefrontFiles::aFaultNamesItsLineAndChangesNothing() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    Editor e;
    e.open(sourceFolder() + "/examples/house.obj");
    e.probe().points().setCell(2, 8, QStringLiteral("typed"));
    e.probe().points().setCol(3);
    const QStringList points = snapshot(e.probe().points());
    const QStringList lines = snapshot(e.probe().lines());
    support::writeFile(e.path("damaged.obj"), bytes);
    e.dialogs.clear();
    e.open(e.path("damaged.obj"));
    QCOMPARE(e.dialogs.texts(), QStringList{message});
    QCOMPARE(e.dialogs.shown().constLast().kind, Kind::ErrorBox);
    QCOMPARE(snapshot(e.probe().points()), points);
    QCOMPARE(snapshot(e.probe().lines()), lines);
}

void TestWavefrontFiles::saveWithTheSecondFilterWritesWavefrontThatOpensAgain() {
    Editor e;
    StringGridModel& points = e.probe().points();
    StringGridModel& lines = e.probe().lines();
    // P2 is incomplete and left out, so P3 becomes the file's second point; L2 names P2 and
    // goes with it; the half-typed input rows are no rows of the object.
    const char* pointCells[][3] = {
        {"10", "20", "30"}, {"-", "0", "5"}, {"-200", "0", "200"}, {"7", "", ""}};
    points.setRowCount(5);
    for (int row = 1; row <= 4; ++row) {
        for (int col = 1; col <= 3; ++col) {
            points.setCell(col, row, QString::fromLatin1(pointCells[row - 1][col - 1]));
        }
    }
    const char* lineCells[][2] = {{"1", "3"}, {"2", "3"}, {"3", "1"}, {"1", ""}};
    lines.setRowCount(5);
    for (int row = 1; row <= 4; ++row) {
        for (int col = 1; col <= 2; ++col) {
            lines.setCell(col, row, QString::fromLatin1(lineCells[row - 1][col - 1]));
        }
    }

    QTest::mouseClick(e.probe().Save(), Qt::LeftButton);  // cancelled: nothing written
    const platform::FileDialogOptions options = e.dialogs.shown()[0].options;
    QCOMPARE(options.filter,
             QStringLiteral("Objectdata (*.obj)|*.obj|Wavefront OBJ (*.obj)|*.obj"));
    QCOMPARE(options.defaultExtension, QStringLiteral("obj"));
    QVERIFY(options.confirmOverwrite);

    const QString name = e.path("other program.obj");
    support::writeFile(name, "old");
    e.save(name, 1);
    QCOMPARE(support::readFile(name),
             QByteArray("# 3D Gralon V1.0\nv 10 20 30\nv -200 0 200\nl 1 2\nl 2 1\n"));

    // The tables keep what was typed. Open of the file gives the complete rows, L3 going as
    // a repeat of L1 the other way round; that object makes the same trip unchanged.
    QCOMPARE(points.cell(1, 4), QStringLiteral("7"));
    e.open(name);
    const QByteArray opened = objectFile({{10, 20, 30}, {-200, 0, 200}}, {{1, 2}});
    QCOMPARE(e.savedAsObjectFile(), opened);
    e.save(e.path("again.obj"), 1);
    QCOMPARE(support::readFile(e.path("again.obj")),
             QByteArray("# 3D Gralon V1.0\nv 10 20 30\nv -200 0 200\nl 1 2\n"));
    e.open(e.path("again.obj"));
    QCOMPARE(e.savedAsObjectFile(), opened);
    QCOMPARE(e.dialogs.texts(), QStringList());
}

void TestWavefrontFiles::aWavefrontSaveThatCannotCreateItsFileReportsAndKeepsTheOldOne() {
    Editor e;
    e.probe().points().setRowCount(3);
    for (int col = 1; col <= 3; ++col) {
        e.probe().points().setCell(col, 1, QStringLiteral("1"));
    }
    const QString missingFolder = e.path("no/such/folder.obj");
    e.save(missingFolder, 1);
    QCOMPARE(e.dialogs.texts(), QStringList{QStringLiteral("Datei %1 kann nicht erstellt werden.")
                                                .arg(QDir::toNativeSeparators(missingFolder))});
    QCOMPARE(e.dialogs.shown().constLast().kind, Kind::ErrorBox);

    // A folder in the file's place is no file to replace.
    QVERIFY(QDir(e.dir.path()).mkdir(QStringLiteral("folder.obj")));
    e.dialogs.clear();
    e.save(e.path("folder.obj"), 1);
    QCOMPARE(e.dialogs.texts(),
             QStringList{QStringLiteral("Datei %1 kann nicht erstellt werden.")
                             .arg(QDir::toNativeSeparators(e.path("folder.obj")))});
    QVERIFY(QFileInfo(e.path("folder.obj")).isDir());
}

QTEST_MAIN(TestWavefrontFiles)
#include "tst_wavefrontfiles.moc"
