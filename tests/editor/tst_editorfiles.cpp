/*
 * Tests New, Open and Save of the editor form by clicking its buttons and reading the tables and
 * files afterwards. Scripted dialogs stand in for the file and message boxes: a test queues the
 * answers, clicks, and then compares what was shown; one test uses real file dialogs instead, to
 * see where the confirming Enter goes. Since a click runs the whole action before it returns,
 * answers, timers and progress watchers have to be set up first. Results are checked as table
 * snapshots, as single cells or as the exact bytes of a file.
 */
#include "editor/Editor.h"
#include "platform/QtDialogs.h"
#include "platform/grid/StringGrid.h"
#include "tests/SourceFolder.h"
#include "tests/support/EditorFormProbe.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ProgressDialogWatcher.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using platform::StringGridModel;
using support::EditorFormProbe;
using support::ProgressDialogWatcher;
using support::ScriptedDialogs;
using Kind = ScriptedDialogs::Kind;
using Answer = ProgressDialogWatcher::Answer;

namespace {

const QString kQuestion = QStringLiteral(
    "In den Zellen befinden sich noch Daten.\r"
    "Sind Sie sicher dass Sie ein neues Objekt eingeben möchten?");

// The first four lines are the columns and rows of the point table and of the line table: 4 by 4
// and 3 by 3, headers and input row counted. The cells follow column by column, a line each: X
// with 10, -10 and the empty input row, then Y and Z, then both ends of the one line. An empty
// line is an empty cell and must not be dropped.
const QByteArray kExample =
    "4\r\n4\r\n3\r\n3\r\n10\r\n-10\r\n\r\n20\r\n0\r\n\r\n30\r\n5\r\n\r\n1\r\n\r\n2\r\n\r\n";

StringGridModel& points(TEditorForm& f) {
    return EditorFormProbe(f).points();
}
StringGridModel& lines(TEditorForm& f) {
    return EditorFormProbe(f).lines();
}

QStringList snapshot(const StringGridModel& t) {
    QStringList s{QString::number(t.colCount()), QString::number(t.rowCount()),
                  QString::number(t.col()), QString::number(t.row())};
    // A fixed area, larger than the small tables here, so that texts stored outside the visible
    // rows and columns are compared as well. Rows from 8 on are not.
    for (int c = 0; c < 6; ++c) {
        for (int r = 0; r < 8; ++r) {
            s.append(t.cell(c, r));
        }
    }
    return s;
}

QString examplesDir() {
    return QDir::cleanPath(sourceFolder() + "/examples");
}

// The real file dialogs, confirmed by real keys; messages are only recorded.
class RealFileDialogs : public platform::QtDialogs {
public:
    // The object registers its own address for as long as it lives, which is why it must not be
    // copied. The message boxes are overridden because a real one would wait for a click and block
    // the test.
    RealFileDialogs() { platform::setDialogs(this); }
    ~RealFileDialogs() override { platform::setDialogs(nullptr); }
    RealFileDialogs(const RealFileDialogs&) = delete;
    RealFileDialogs& operator=(const RealFileDialogs&) = delete;

    void warningBox(const QString& text) override { messages.append(text); }
    bool warningYesNo(const QString& text) override {
        messages.append(text);
        return false;
    }
    void warningOk(const QString& text) override { messages.append(text); }
    void errorBox(const QString&, const QString& text) override { messages.append(text); }

    QStringList messages;
};

// Types the name into the file dialog about to open and presses Enter there; the release
// comes after the dialog has closed, where the focus is then.
void confirmTheFileDialogWithEnter(const QString& name) {
    // The timer fires in the event loop of the modal dialog, since the click that opens the dialog
    // does not return before it closes; the timer therefore has to be started before the click.
    QTimer::singleShot(0, [name] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr);
        // The object name of the name field in Qt's own file dialog; a native dialog has no such
        // child.
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(edit != nullptr);
        edit->setText(name);
        QTest::keyPress(edit, Qt::Key_Return);
    });
}

}  // namespace

// Each test makes its dialogs before its form, so the form is destroyed while they still exist.
// QtTest pairs a slot whose name ends in _data with the test of that name and runs the test once
// for each row.
class TestEditorFiles : public QObject {
    Q_OBJECT
private slots:
    void newDoesNothingWhenEveryDataCellIsEmpty();
    void newAsksAndStartsAfreshOnlyOnYes();
    void newAlsoErasesTheTextsThatANarrowerFileHid();
    void openReadsAFileChosenInTheOpenDialog();
    void aFailedOpenReportsAndChangesNothing_data();
    void aFailedOpenReportsAndChangesNothing();
    void openBehindTheProgressDialog_data();
    void openBehindTheProgressDialog();
    void saveWritesTheTablesToTheChosenFile();
    void saveBehindTheProgressDialog_data();
    void saveBehindTheProgressDialog();
    void theEnterThatConfirmsAFileDialogIsNoKeyOfTheTable();
    void aCellOfMillionsOfCharactersStaysWholeThroughClicksAndSave();
};

void TestEditorFiles::newDoesNothingWhenEveryDataCellIsEmpty() {
    ScriptedDialogs dialogs;
    TEditorForm f;
    points(f).setRowCount(5);  // entered rows, each emptied by hand later
    lines(f).setRowCount(3);
    // A label is not a data cell, so neither this nor the additional rows make New ask. It then
    // leaves the tables unchanged, even their row counts.
    points(f).setCell(0, 2, QStringLiteral("P2"));
    const QStringList before = snapshot(points(f));
    QTest::mouseClick(EditorFormProbe(f).New(), Qt::LeftButton);
    QVERIFY(dialogs.shown().isEmpty());
    QCOMPARE(snapshot(points(f)), before);
    QCOMPARE(lines(f).rowCount(), 3);
}

void TestEditorFiles::newAsksAndStartsAfreshOnlyOnYes() {
    ScriptedDialogs dialogs;
    TEditorForm f;
    points(f).setRowCount(4);
    // A fifth column, which a fresh table does not have, so that New has to restore the number of
    // columns too.
    points(f).setColCount(5);
    points(f).setCell(2, 3, QStringLiteral("7"));  // a half-typed input row
    points(f).setCol(4);
    points(f).setRow(3);
    lines(f).setRowCount(3);
    lines(f).setCell(1, 1, QStringLiteral("1"));
    const QStringList before = snapshot(points(f));

    // Answered No: the question comes and the tables stay as they are, cursor included.
    dialogs.yesNoAnswers = {false};
    QTest::mouseClick(EditorFormProbe(f).New(), Qt::LeftButton);
    QCOMPARE(dialogs.texts(), QStringList{kQuestion});
    QCOMPARE(dialogs.shown()[0].kind, Kind::WarningYesNo);
    QCOMPARE(snapshot(points(f)), before);

    dialogs.clear();
    dialogs.yesNoAnswers = {true};
    QTest::mouseClick(EditorFormProbe(f).New(), Qt::LeftButton);
    QCOMPARE(dialogs.texts(), QStringList{kQuestion});
    QCOMPARE(QSize(points(f).colCount(), points(f).rowCount()), QSize(4, 2));
    QCOMPARE(QSize(lines(f).colCount(), lines(f).rowCount()), QSize(3, 2));
    QCOMPARE(points(f).row(), 1);
    QCOMPARE(lines(f).row(), 1);
    // The area of the former 5 columns and 4 rows, most of it now outside the table.
    QVERIFY(!points(f).anyText(1, 1, 4, 3));
    QVERIFY(!lines(f).anyText(1, 1, 2, 2));
    QCOMPARE((QStringList{points(f).cell(1, 0), points(f).cell(2, 0), points(f).cell(3, 0),
                          points(f).cell(0, 1), lines(f).cell(1, 0), lines(f).cell(2, 0),
                          lines(f).cell(0, 1)}),
             (QStringList{"X", "Y", "Z", "P1", "Pa", "Pb", "L1"}));
    points(f).setRowCount(4);  // the input row's text was erased, not hidden
    QCOMPARE(points(f).cell(2, 3), QString());
}

void TestEditorFiles::newAlsoErasesTheTextsThatANarrowerFileHid() {
    ScriptedDialogs dialogs;
    TEditorForm f;
    f.show();
    QLineEdit* cell = EditorFormProbe(f).StringGrid1()->cellEditor();
    // Return moves from X to Y to Z, and after Z it completes the row, which adds the row for the
    // next point: 3 rows.
    for (const char* value : {"10", "20", "30"}) {
        QTest::keyClicks(cell, value);
        QTest::keyClick(cell, Qt::Key_Return);
    }
    QCOMPARE(points(f).rowCount(), 3);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("narrow.obj"));
    // 2 columns and 3 rows for points, so one data column with 5 and an empty input row; 3 by 2
    // for lines, so two empty cells.
    support::writeFile(name, "2\r\n3\r\n3\r\n2\r\n5\r\n\r\n\r\n\r\n");  // X only; Y and Z hidden
    dialogs.fileAnswers = {name};
    QTest::mouseClick(EditorFormProbe(f).Open(), Qt::LeftButton);
    QCOMPARE(points(f).colCount(), 2);

    dialogs.yesNoAnswers = {true};
    QTest::mouseClick(EditorFormProbe(f).New(), Qt::LeftButton);
    QCOMPARE(dialogs.texts(), QStringList{kQuestion});
    QCOMPARE(QSize(points(f).colCount(), points(f).rowCount()), QSize(4, 2));
    QCOMPARE((QStringList{points(f).cell(1, 1), points(f).cell(2, 1), points(f).cell(3, 1)}),
             (QStringList{"", "", ""}));
    points(f).setRowCount(3);  // nor does a row that grows back show anything
    QVERIFY(!points(f).anyText(1, 1, 3, 2));
    QCOMPARE(points(f).storedCellCount(), 3);  // "X", "Y" and "Z" alone
}

void TestEditorFiles::openReadsAFileChosenInTheOpenDialog() {
    ScriptedDialogs dialogs;
    TEditorForm f;
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("two points.obj"));
    support::writeFile(name, kExample);

    QTest::mouseClick(EditorFormProbe(f).Open(), Qt::LeftButton);  // cancelled: nothing happens
    QCOMPARE(dialogs.shown().size(), 1);
    const platform::FileDialogOptions first = dialogs.shown()[0].options;
    QCOMPARE(first.filter, QStringLiteral("Objektdaten (*.obj)|*.obj"));
    QCOMPARE(first.defaultExtension, QStringLiteral("obj"));
    QCOMPARE(first.initialDirectory, examplesDir());
    QVERIFY(!first.confirmOverwrite);
    QCOMPARE(points(f).rowCount(), 2);

    dialogs.fileAnswers = {name};
    QTest::mouseClick(EditorFormProbe(f).Open(), Qt::LeftButton);
    QCOMPARE(dialogs.shown().size(), 2);
    QCOMPARE(points(f).rowCount(), 4);
    QCOMPARE(lines(f).rowCount(), 3);
    QCOMPARE(points(f).cell(1, 2), QStringLiteral("-10"));
    QCOMPARE(points(f).cell(0, 3), QStringLiteral("P3"));
    QCOMPARE(lines(f).cell(2, 1), QStringLiteral("2"));
    // The cell editor shows the text of the current cell, so it has to be refreshed when a file
    // replaces the tables.
    QCOMPARE(EditorFormProbe(f).StringGrid1()->cellEditor()->text(), QStringLiteral("10"));

    dialogs.fileAnswers = {examplesDir() + "/cube.obj"};
    QTest::mouseClick(EditorFormProbe(f).Open(), Qt::LeftButton);
    // The dialog starts in the folder of the file opened before, no longer in the examples.
    QCOMPARE(dialogs.shown()[2].options.initialDirectory, dir.path());
    QCOMPARE(points(f).rowCount(), 10);
    QCOMPARE(lines(f).rowCount(), 14);
    QCOMPARE(dialogs.texts(), QStringList());
}

void TestEditorFiles::aFailedOpenReportsAndChangesNothing_data() {
    QTest::addColumn<bool>("progressShown");
    QTest::newRow("short") << false;
    QTest::newRow("behind the progress dialog") << true;
}

void TestEditorFiles::aFailedOpenReportsAndChangesNothing() {
    QFETCH(bool, progressShown);
    ScriptedDialogs dialogs;
    TEditorForm f;
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.obj"));
    const QString shortFile = dir.filePath(QStringLiteral("short.obj"));
    const QString missing = dir.filePath(QStringLiteral("missing.obj"));
    support::writeFile(good, kExample);
    // Four size lines and no cells. The first cell would be entry 4 of the list, counted from 0,
    // hence the 4 in the message.
    support::writeFile(shortFile, "4\r\n3\r\n3\r\n2\r\n");
    dialogs.fileAnswers = {good, shortFile, missing, dir.path()};
    QTest::mouseClick(EditorFormProbe(f).Open(), Qt::LeftButton);
    // Away from the first column, so that the snapshots would show a cursor that a failed open had
    // moved.
    points(f).setCol(3);
    const QStringList pointsBefore = snapshot(points(f));
    const QStringList linesBefore = snapshot(lines(f));
    // A delay of 0 brings the progress dialog up at once; otherwise the normal delay is kept, and
    // reading the short file ends before it.
    const ProgressDialogWatcher progress(
        Answer::Wait, progressShown ? std::chrono::milliseconds(0) : platform::progressDelay());
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(EditorFormProbe(f).Open(), Qt::LeftButton);
        QCOMPARE(snapshot(points(f)), pointsBefore);
        QCOMPARE(snapshot(lines(f)), linesBefore);
    }
    const QString native = QDir::toNativeSeparators(missing);
    QCOMPARE(dialogs.texts(),
             (QStringList{QStringLiteral("Der Index der Liste überschreitet das Maximum (4)"),
                          QStringLiteral("Datei %1 kann nicht geöffnet werden.").arg(native),
                          QStringLiteral("Datei %1 kann nicht geöffnet werden.")
                              .arg(QDir::toNativeSeparators(dir.path()))}));
    QCOMPARE(dialogs.shown().constLast().kind, Kind::ErrorBox);
    // Only the short file gets as far as reading.
    QCOMPARE(progress.shown().size(), progressShown ? 1 : 0);
}

void TestEditorFiles::openBehindTheProgressDialog_data() {
    QTest::addColumn<bool>("cancel");
    QTest::newRow("Abbrechen") << true;
    QTest::newRow("to its end") << false;
}

// With its progress shown, "Abbrechen" leaves the tables as they were; to its end, Open gives
// what it gives unseen.
void TestEditorFiles::openBehindTheProgressDialog() {
    QFETCH(bool, cancel);
    ScriptedDialogs dialogs;
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.obj"));
    const QString cube = examplesDir() + "/cube.obj";
    support::writeFile(first, kExample);
    dialogs.fileAnswers = {cube, first, cube};
    TEditorForm unseen;
    QTest::mouseClick(EditorFormProbe(unseen).Open(), Qt::LeftButton);
    TEditorForm f;
    QTest::mouseClick(EditorFormProbe(f).Open(), Qt::LeftButton);
    const QStringList pointsBefore = snapshot(points(f));
    const QStringList linesBefore = snapshot(lines(f));
    {
        // Lives for the second open of this form alone, so the opens before it run without a
        // watcher.
        const ProgressDialogWatcher progress(cancel ? Answer::Cancel : Answer::Wait);
        QTest::mouseClick(EditorFormProbe(f).Open(), Qt::LeftButton);
        QCOMPARE(progress.shown().size(), 1);
        QCOMPARE(progress.shown().front().label, QStringLiteral("Die Objektdatei wird gelesen …"));
    }
    QCOMPARE(snapshot(points(f)), cancel ? pointsBefore : snapshot(points(unseen)));
    QCOMPARE(snapshot(lines(f)), cancel ? linesBefore : snapshot(lines(unseen)));
    // Fixed numbers as well, since two forms that went wrong alike would still match. The example
    // has 4 rows, the cube 8 points and thus 10.
    QCOMPARE(points(f).rowCount(), cancel ? 4 : 10);
    QCOMPARE(dialogs.texts(), QStringList());
}

void TestEditorFiles::saveWritesTheTablesToTheChosenFile() {
    ScriptedDialogs dialogs;
    TEditorForm f;
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("saved.obj"));
    // Present beforehand, so that the cancelled save can be told from one that writes.
    support::writeFile(name, "old");
    points(f).setRowCount(4);
    lines(f).setRowCount(3);
    const char* cells[][3] = {{"10", "20", "30"}, {"-10", "0", "5"}};
    // Fills the tables with the content of kExample; the last row stays empty as the input row and
    // appears in the file as empty lines.
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) {
            points(f).setCell(c + 1, r + 1, QString::fromLatin1(cells[r][c]));
        }
    }
    lines(f).setCell(1, 1, QStringLiteral("1"));
    lines(f).setCell(2, 1, QStringLiteral("2"));

    QTest::mouseClick(EditorFormProbe(f).Save(), Qt::LeftButton);  // cancelled: nothing written
    QCOMPARE(support::readFile(name), QByteArray("old"));
    const platform::FileDialogOptions options = dialogs.shown()[0].options;
    QCOMPARE(options.filter,
             QStringLiteral("Objectdata (*.obj)|*.obj|Wavefront OBJ (*.obj)|*.obj"));
    QCOMPARE(options.defaultExtension, QStringLiteral("obj"));
    QVERIFY(options.confirmOverwrite);

    // The second name lies in a folder that does not exist, so creating the file fails.
    dialogs.fileAnswers = {name, dir.filePath(QStringLiteral("no/such/folder.obj"))};
    QTest::mouseClick(EditorFormProbe(f).Save(), Qt::LeftButton);
    QCOMPARE(support::readFile(name), kExample);
    QCOMPARE(dialogs.shown()[1].kind, Kind::SaveFile);
    QTest::mouseClick(EditorFormProbe(f).Save(), Qt::LeftButton);
    QCOMPARE(dialogs.shown()[2].options.initialDirectory, dir.path());
    QCOMPARE(dialogs.texts(),
             QStringList{QStringLiteral("Datei %1 kann nicht erstellt werden.")
                             .arg(QDir::toNativeSeparators(dir.filePath("no/such/folder.obj")))});
}

void TestEditorFiles::saveBehindTheProgressDialog_data() {
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QByteArray>("written");
    // The Wavefront form of kExample: a v line for each point, across the columns, and an l line
    // with the two point numbers. Lines end in LF and the empty input rows are left out.
    const QByteArray wavefront = "# 3D Gralon V1.0\nv 10 20 30\nv -10 0 5\nl 1 2\n";
    QTest::newRow("Abbrechen") << true << 0 << kExample;
    QTest::newRow("to its end") << false << 0 << kExample;
    QTest::newRow("Wavefront, Abbrechen") << true << 1 << wavefront;
    QTest::newRow("Wavefront, to its end") << false << 1 << wavefront;
}

// With its progress shown, "Abbrechen" leaves the file as it was and nothing half-written
// beside it; to its end, Save writes what it writes unseen.
void TestEditorFiles::saveBehindTheProgressDialog() {
    QFETCH(bool, cancel);
    QFETCH(int, filter);
    QFETCH(QByteArray, written);
    ScriptedDialogs dialogs;
    TEditorForm f;
    QTemporaryDir dir;
    const QString opened = dir.filePath(QStringLiteral("opened.obj"));
    const QString saved = dir.filePath(QStringLiteral("saved.obj"));
    support::writeFile(opened, kExample);
    support::writeFile(saved, "old");
    dialogs.fileAnswers = {opened, saved};
    // The index into the filter list of the save dialog: 0 for the program's own format, 1 for
    // Wavefront.
    dialogs.saveFilterAnswers = {filter};
    QTest::mouseClick(EditorFormProbe(f).Open(), Qt::LeftButton);
    {
        const ProgressDialogWatcher progress(cancel ? Answer::Cancel : Answer::Wait);
        QTest::mouseClick(EditorFormProbe(f).Save(), Qt::LeftButton);
        QCOMPARE(progress.shown().size(), 1);
        QCOMPARE(progress.shown().front().label,
                 QStringLiteral("Die Objektdatei wird geschrieben …"));
    }
    QCOMPARE(support::readFile(saved), cancel ? QByteArray("old") : written);
    // Hidden files are listed too, so that a temporary file left beside the target would be found.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("opened.obj"), QStringLiteral("saved.obj")}));
    QCOMPARE(dialogs.texts(), QStringList());
}

// Open and Save leave the tables as the file has them: the release of the Enter that
// confirmed the file dialog reaches the table, but its press did not, so no rule runs.
void TestEditorFiles::theEnterThatConfirmsAFileDialogIsNoKeyOfTheTable() {
    RealFileDialogs dialogs;
    TEditorForm f;
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QLineEdit* cell = EditorFormProbe(f).StringGrid1()->cellEditor();
    QTemporaryDir dir;
    const QString opened = dir.filePath(QStringLiteral("wide.obj"));
    // X is 500, beyond the allowed 200, so the entry rules would clear the cell if they ran at the
    // release.
    support::writeFile(opened, "4\r\n3\r\n3\r\n2\r\n500\r\n\r\n10\r\n\r\n10\r\n\r\n\r\n\r\n");

    confirmTheFileDialogWithEnter(opened);
    QTest::mouseClick(EditorFormProbe(f).Open(), Qt::LeftButton);
    // The dialog got the press alone, so the test sends the release to the widget where it would
    // arrive.
    QTest::keyRelease(cell, Qt::Key_Return);
    QCOMPARE(points(f).cell(1, 1), QStringLiteral("500"));

    // A point typed into the input row but not confirmed is saved so, and stays so.
    QTest::keyClick(cell, Qt::Key_Down);
    // The cursor is now in the input row, row 2. Point 1 2 3 is complete there, so a Return taken
    // as a key of the table would add a row; the count below stays 3 instead.
    QTest::keyClicks(cell, "1");
    QTest::keyClick(cell, Qt::Key_Tab);
    QTest::keyClicks(cell, "2");
    QTest::keyClick(cell, Qt::Key_Tab);
    QTest::keyClicks(cell, "3");
    const QString saved = dir.filePath(QStringLiteral("saved.obj"));
    confirmTheFileDialogWithEnter(saved);
    QTest::mouseClick(EditorFormProbe(f).Save(), Qt::LeftButton);
    QTest::keyRelease(cell, Qt::Key_Return);
    QCOMPARE(points(f).rowCount(), 3);
    // Column by column: 500 and 1, 10 and 2, 10 and 3, then the two empty cells of the line table.
    QCOMPARE(support::readFile(saved),
             QByteArray("4\r\n3\r\n3\r\n2\r\n500\r\n1\r\n10\r\n2\r\n10\r\n3\r\n\r\n\r\n"));
    QCOMPARE(dialogs.messages, QStringList());
}

// The table shows such a cell by its start and the cell editor stands in for it, but Copy
// takes its whole text and Save writes it byte for byte after clicks all over both tables.
void TestEditorFiles::aCellOfMillionsOfCharactersStaysWholeThroughClicksAndSave() {
    ScriptedDialogs dialogs;
    TEditorForm f;
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QByteArray big;  // whose value is 0 for the entry rules, which run at the key's release
    while (big.size() < 5'000'000) {
        big += "abcdef0123456789";
    }
    big.truncate(5'000'000);
    // A table of 2 points where X of the second, cell (1, 2), holds the long text; the other cells
    // are small numbers and the empty input rows.
    const QByteArray file = "4\r\n4\r\n3\r\n3\r\n1\r\n" + big +
                            "\r\n\r\n2\r\n0\r\n\r\n3\r\n0\r\n\r\n1\r\n\r\n1\r\n\r\n";
    QTemporaryDir dir;
    const QString opened = dir.filePath(QStringLiteral("big cell.obj"));
    const QString saved = dir.filePath(QStringLiteral("saved.obj"));
    support::writeFile(opened, file);
    dialogs.fileAnswers = {opened, saved};
    QTest::mouseClick(EditorFormProbe(f).Open(), Qt::LeftButton);
    QCOMPARE(points(f).cell(1, 2).size(), big.size());

    platform::StringGrid* grid1 = EditorFormProbe(f).StringGrid1();
    platform::StringGrid* grid2 = EditorFormProbe(f).StringGrid2();
    // Column and row of each click. The path enters and leaves the long cell several times, also
    // by way of the other table, and ends on it because the copy below takes the current cell.
    const QList<std::pair<platform::StringGrid*, QPoint>> clicks = {
        {grid1, {2, 1}}, {grid1, {1, 2}}, {grid1, {3, 2}}, {grid1, {1, 2}},
        {grid2, {1, 1}}, {grid1, {1, 1}}, {grid1, {1, 2}}};
    for (const auto& [grid, cell] : clicks) {
        // The mouse events of a scrolling widget go to its viewport, and comparing the cursor
        // afterwards shows that the click hit its cell.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->cellRect(cell.x(), cell.y()).center());
        QCOMPARE(QPoint(grid->model()->col(), grid->model()->row()), cell);
    }
    QVERIFY(grid1->cellEditor()->text().size() < 1000);
    QTest::keySequence(grid1->cellEditor(), QKeySequence::Copy);  // the window's copy
    QVERIFY(QGuiApplication::clipboard()->text() == QString::fromLatin1(big));
    QTest::mouseClick(EditorFormProbe(f).Save(), Qt::LeftButton);
    QCOMPARE(dialogs.texts(), QStringList());
    QVERIFY(support::readFile(saved) == file);
}

// A class with Q_OBJECT in a .cpp file needs the moc output included here, after the class.
QTEST_MAIN(TestEditorFiles)
#include "tst_editorfiles.moc"
