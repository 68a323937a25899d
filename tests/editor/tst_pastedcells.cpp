/*
 * Sends paste, copy and typing events to the cell editor of a real form, then checks the table
 * models, the clipboard and the dialogs that came up. Each test creates its ScriptedDialogs before
 * the form, so the double is in place for the form's whole life. The clipboard is shared by the
 * whole process, so every paste is preceded by a setText or a copy in the same test.
 * setThreePoints gives the block tests a known table, and rowsOf turns a table into short strings,
 * so one comparison covers values, row count and the empty input row.
 */
#include "editor/Editor.h"
#include "platform/grid/StringGrid.h"
#include "tests/support/EditorFormProbe.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScriptedDialogs.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using platform::StringGrid;
using platform::StringGridModel;
using support::EditorFormProbe;
using support::ScriptedDialogs;

// The object file has one line per cell, so a line break in a cell would shift every
// following cell on Save. A paste takes a text's lines as rows, its tabs or semicolons as
// cells, and checks every cell as typing it would; a typed line break is discarded by the key
// filter like every other character that is no digit or '-'.
class TestPastedCells : public QObject {
    Q_OBJECT
private slots:
    void pasteKeysPasteLinesAsRows_data();
    void pasteKeysPasteLinesAsRows();
    void aBlockIsPastedOrRefusedWhole_data();
    void aBlockIsPastedOrRefusedWhole();
    void aPastedBlockIsOneStepToUndo();
    void copyGivesTheBlockBackAsTabbedLines();
    void typedLineBreaksAreDiscarded_data();
    void typedLineBreaksAreDiscarded();
};

void TestPastedCells::pasteKeysPasteLinesAsRows_data() {
    QTest::addColumn<QKeyCombination>("keys");
    // The bindings of Paste depend on the platform, so the rows are made from what Qt reports
    // here. binding[0] is the first key combination of the sequence.
    for (const QKeySequence& binding : QKeySequence::keyBindings(QKeySequence::Paste)) {
        QTest::newRow(qPrintable(binding.toString())) << binding[0];
    }
}

void TestPastedCells::pasteKeysPasteLinesAsRows() {
    QFETCH(QKeyCombination, keys);
    ScriptedDialogs dialogs;
    TEditorForm f;
    f.show();
    QApplication::setActiveWindow(&f);
    QLineEdit* cell = EditorFormProbe(f).StringGrid1()->cellEditor();
    // Text still being typed when the paste comes: the cell must end up as 10, not as 1210.
    QTest::keyClicks(cell, "12");
    QGuiApplication::clipboard()->setText(QStringLiteral("10\r\n20"));
    QTest::keyClick(cell, keys.key(), keys.keyboardModifiers());
    StringGridModel& points = *EditorFormProbe(f).StringGrid1()->model();
    // Two rows of one cell each, and the input row after them.
    QCOMPARE(points.cell(1, 1), QStringLiteral("10"));
    QCOMPARE(points.cell(1, 2), QStringLiteral("20"));
    // The heading, the two pasted rows and the input row. An empty table has 2 rows, so the paste
    // added two.
    QCOMPARE(points.rowCount(), 4);
    QCOMPARE(points.cell(0, 3), QStringLiteral("P3"));
    // The editor still stands on the first pasted cell and shows its new value, not the 12 typed
    // before.
    QCOMPARE(cell->text(), QStringLiteral("10"));

    // Save and Open give the cells back, and nothing after them moved.
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("pasted.obj"));
    // The first answer goes to Save, the second to Open.
    dialogs.fileAnswers = {name, name};
    QTest::mouseClick(EditorFormProbe(f).Save(), Qt::LeftButton);
    // After the four counts, X holds 10, 20 and the empty input cell, Y and Z three empty cells
    // each, and the two line columns one each. A line break kept inside a cell would add a line
    // and push the rest down.
    QCOMPARE(support::readFile(name),
             QByteArray("4\r\n4\r\n3\r\n2\r\n10\r\n20\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"));
    // Emptied so that the 10 checked below can only have come from the file.
    points.setCell(1, 1, QString());
    QTest::mouseClick(EditorFormProbe(f).Open(), Qt::LeftButton);
    QCOMPARE(dialogs.texts(), QStringList());
    QCOMPARE(points.rowCount(), 4);
    QCOMPARE(points.cell(1, 1), QStringLiteral("10"));
    QCOMPARE(points.cell(1, 2), QStringLiteral("20"));
    QCOMPARE(points.cell(2, 1), QString());
}

void TestPastedCells::typedLineBreaksAreDiscarded_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");  // a key's text, or an input method's commit (no key)
    QTest::newRow("Ctrl+J") << Qt::Key_J << Qt::KeyboardModifiers(Qt::ControlModifier)
                            << QStringLiteral("\n");
    QTest::newRow("Ctrl+M") << Qt::Key_M << Qt::KeyboardModifiers(Qt::ControlModifier)
                            << QStringLiteral("\r");
    // One event carrying several characters: a filter that looked only at the key, or only at the
    // first character, would let the line break through.
    QTest::newRow("one key, 2 CR LF 3")
        << Qt::Key_unknown << Qt::KeyboardModifiers() << QStringLiteral("2\r\n3");
    // Key 0 tells the test to send the text as an input method's commit, which reaches the cell
    // without a key press.
    QTest::newRow("input method, 2 LF 3")
        << Qt::Key(0) << Qt::KeyboardModifiers() << QStringLiteral("2\n3");
}

void TestPastedCells::typedLineBreaksAreDiscarded() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    ScriptedDialogs dialogs;
    TEditorForm f;
    f.show();
    QLineEdit* cell = EditorFormProbe(f).StringGrid1()->cellEditor();
    QTest::keyClicks(cell, "1");
    if (key == 0) {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(cell, &commit);
    } else {
        QTest::sendKeyEvent(QTest::Click, cell, key, text, modifiers);
    }
    // What is left is the typed 1 and the digits of the text: "2\r\n3" gives 123, while Ctrl+J and
    // Ctrl+M leave 1.
    QString expected = QStringLiteral("1") + text;
    expected.remove(u'\r').remove(u'\n');
    // No key leaves the cell here, so the model has to follow the editor while the text is being
    // typed.
    QCOMPARE(EditorFormProbe(f).StringGrid1()->model()->cell(1, 1), expected);
    QCOMPARE(dialogs.texts(), QStringList());
}

namespace {

// Each data row of a table, its cells joined by commas.
QStringList rowsOf(const StringGridModel& table) {
    QStringList rows;
    for (int r = 1; r < table.rowCount(); ++r) {
        QStringList cells;
        for (int c = 1; c < table.colCount(); ++c) {
            cells << table.cell(c, r);
        }
        rows << cells.join(u',');
    }
    return rows;
}

// P1 = (1, 1, 1) to P3 = (3, 3, 3) and L1 = (1, 2), as if typed, the input rows empty.
void setThreePoints(TEditorForm& f) {
    StringGridModel& points = EditorFormProbe(f).points();
    // The heading, three points and the input row. The count is set first, so that the cells
    // written below lie inside the table.
    points.setRowCount(5);
    for (int r = 1; r <= 3; ++r) {
        for (int c = 1; c <= 3; ++c) {
            points.setCell(c, r, QString::number(r));
        }
    }
    StringGridModel& lines = EditorFormProbe(f).lines();
    lines.setRowCount(3);
    lines.setCell(1, 1, QStringLiteral("1"));
    lines.setCell(2, 1, QStringLiteral("2"));
}

// What a refused paste into the points must leave behind: the table of setThreePoints, unchanged.
const QStringList kThreePoints{"1,1,1", "2,2,2", "3,3,3", ",,"};

}  // namespace

void TestPastedCells::aBlockIsPastedOrRefusedWhole_data() {
    QTest::addColumn<bool>("intoLines");
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");   // empty: pasted
    QTest::addColumn<QStringList>("rows");  // of the table pasted into, afterwards
    const QString none;
    // Rows 4 to 6 are filled and row 7 becomes the input row. Both kinds of line end are mixed,
    // and the last one must not start a further row.
    QTest::newRow("tabs, three rows from the input row grow the table")
        << false << QPoint(1, 4) << "1\t2\t3\n-4\t5\t6\r\n7\t8\t-200\n"
        << none << QStringList{"1,1,1", "2,2,2", "3,3,3", "1,2,3", "-4,5,6", "7,8,-200", ",,"};
    QTest::newRow("semicolon CSV, quoted and with blanks")
        << false << QPoint(1, 4) << "\"10\"; 20 ;30\r\n"
        << none << QStringList{"1,1,1", "2,2,2", "3,3,3", "10,20,30", ",,"};
    // 9 goes to Y of P2 and 8 to Y of P3. The cells beside them keep their values, and the input
    // row is not reached.
    QTest::newRow("into the middle, no growth")
        << false << QPoint(2, 2) << "9\n8" << none << QStringList{"1,1,1", "2,9,2", "3,8,3", ",,"};
    // Two trailing tabs make cells 4 and 5, which lie outside the table. They are dropped because
    // they are empty; a value there refuses the paste, as in the case of a column too many.
    QTest::newRow("empty cells beyond the last column")
        << false << QPoint(1, 4) << "1\t2\t3\t\t" << none
        << QStringList{"1,1,1", "2,2,2", "3,3,3", "1,2,3", ",,"};
    QTest::newRow("lines naming entered points")
        << true << QPoint(1, 2) << "2\t3\n3\t1" << none << QStringList{"1,2", "2,3", "3,1", ","};
    // The fault is in the second pasted line, so the row named is 4 + 1 = 5. The first line is
    // valid by itself, but must not be entered either.
    QTest::newRow("one value out of range")
        << false << QPoint(1, 4) << "1\t2\t3\n4\t201\t6"
        << "In Zeile P5, Spalte Y: Nur Werte von -200 bis 200 möglich\rEs wurde nichts eingefügt."
        << kThreePoints;
    QTest::newRow("a letter")
        << false << QPoint(1, 4) << "1\tx\t3"
        << "In Zeile P4, Spalte Y: Nur ganze Zahlen wie 12 oder -5 können eingefügt werden\r"
           "Es wurde nichts eingefügt."
        << kThreePoints;
    QTest::newRow("a leading zero, as typing would empty it")
        << false << QPoint(3, 1) << "07"
        << "In Zeile P1, Spalte Z: Nur ganze Zahlen wie 12 oder -5 können eingefügt werden\r"
           "Es wurde nichts eingefügt."
        << kThreePoints;
    QTest::newRow("a column too many")
        << false << QPoint(1, 4) << "1;2;3;4"
        << "In Zeile P4, Spalte 4: Die Tabelle hat hier keine Spalte mehr\r"
           "Es wurde nichts eingefügt."
        << kThreePoints;
    // Only P1 to P3 are entered. Line L2 = (1, 2) would be valid, L3 = (3, 4) names a missing
    // point, and so neither is entered.
    QTest::newRow("a point not entered")
        << true << QPoint(1, 2) << "1\t2\n3\t4"
        << "In Zeile L3, Spalte Pb: Der Punkt den Sie für die Linienverbindung eingegeben "
           "haben\rwurde in der Tabelle Punkt Koordinaten noch nicht eingegeben!\r"
           "Es wurde nichts eingefügt."
        << QStringList{"1,2", ","};
    QTest::newRow("point 0")
        << true << QPoint(2, 2) << "0"
        << "In Zeile L2, Spalte Pb: Einen Punkt 0 oder - gibt es nicht.\r"
           "Es können nur Punkte von 1-999 definiert worden sein\rEs wurde nichts eingefügt."
        << QStringList{"1,2", ","};
}

void TestPastedCells::aBlockIsPastedOrRefusedWhole() {
    QFETCH(bool, intoLines);
    QFETCH(QPoint, start);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QStringList, rows);
    ScriptedDialogs dialogs;
    TEditorForm f;
    f.show();
    QApplication::setActiveWindow(&f);
    setThreePoints(f);
    StringGrid* grid =
        intoLines ? EditorFormProbe(f).StringGrid2() : EditorFormProbe(f).StringGrid1();
    grid->setFocus();
    // The cursor cell is the top left corner of the paste, so it has to be set before the key is
    // sent.
    grid->model()->setCol(start.x());
    grid->model()->setRow(start.y());
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(grid->cellEditor(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(rowsOf(*grid->model()), rows);
    // A refusal gives one message for the whole block, and a paste that succeeds gives none.
    QCOMPARE(dialogs.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty()) {
        QCOMPARE(dialogs.shown().constFirst().kind, ScriptedDialogs::Kind::WarningBox);
    }
    // Whatever was pasted, no cell holds a line break.
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
        for (int c = 0; c < grid->model()->colCount(); ++c) {
            QVERIFY(!grid->model()->cell(c, r).contains(u'\n'));
            QVERIFY(!grid->model()->cell(c, r).contains(u'\r'));
        }
    }
}

void TestPastedCells::aPastedBlockIsOneStepToUndo() {
    ScriptedDialogs dialogs;
    TEditorForm f;
    f.show();
    QApplication::setActiveWindow(&f);
    // 200 points, as a spreadsheet gives them: one line each, the last with its line end.
    QString block;
    for (int i = 1; i <= 200; ++i) {
        // All values stay within -200 to 200: X runs from -99 to 100, Y from 0 to -100, Z from 0
        // to 6. The division rounds toward zero, so the first Y is -1 / 2 = 0.
        block += QStringLiteral("%1\t%2\t%3\r\n").arg(i - 100).arg(-i / 2).arg(i % 7);
    }
    QGuiApplication::clipboard()->setText(block);
    QLineEdit* cell = EditorFormProbe(f).StringGrid1()->cellEditor();
    QTest::keyClick(cell, Qt::Key_V, Qt::ControlModifier);
    StringGridModel& points = EditorFormProbe(f).points();
    // 200 points, the heading and the input row. The line end after the last point adds no row.
    QCOMPARE(points.rowCount(), 202);
    QCOMPARE(points.cell(0, 201), QStringLiteral("P201"));
    // Index 199 is row 200, as rowsOf starts at row 1: 200 - 100 = 100, -200 / 2 = -100 and 200 %
    // 7 = 4.
    QCOMPARE(rowsOf(points).at(199), QStringLiteral("100,-100,4"));
    QCOMPARE(dialogs.texts(), QStringList());
    QTest::keyClick(cell, Qt::Key_Z, Qt::ControlModifier);
    // One Ctrl+Z takes back all 600 cells and the 200 added rows, down to the heading and the
    // input row.
    QCOMPARE(points.rowCount(), 2);
    QCOMPARE(rowsOf(points), QStringList{",,"});
    QTest::keyClick(cell, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(points.rowCount(), 202);
    QCOMPARE(rowsOf(points).at(0), QStringLiteral("-99,0,1"));
}

void TestPastedCells::copyGivesTheBlockBackAsTabbedLines() {
    ScriptedDialogs dialogs;
    TEditorForm f;
    f.show();
    QApplication::setActiveWindow(&f);
    setThreePoints(f);
    StringGrid* grid = EditorFormProbe(f).StringGrid1();
    StringGridModel& points = EditorFormProbe(f).points();
    // A value unlike its neighbours shows whether the copy keeps the columns in their places.
    points.setCell(2, 2, QStringLiteral("-5"));
    // P1's X to P2's Z, by a click and a Shift click.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(1, 1).center());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      grid->cellRect(3, 2).center());
    QTest::keyClick(grid->cellEditor(), Qt::Key_C, Qt::ControlModifier);
    // Tabs between cells and a line feed between rows, with none after the last.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1\t1\t1\n2\t-5\t2"));
    // Pasted into the input row, it gives the same rows again.
    points.setCol(1);
    points.setRow(4);
    QTest::keyClick(grid->cellEditor(), Qt::Key_V, Qt::ControlModifier);
    // The two rows land on rows 4 and 5, and a new input row follows them.
    QCOMPARE(rowsOf(points), (QStringList{"1,1,1", "2,-5,2", "3,3,3", "1,1,1", "2,-5,2", ",,"}));
    // Without a block, the current cell alone.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(2, 3).center());
    QTest::keyClick(grid->cellEditor(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("3"));
    QCOMPARE(dialogs.texts(), QStringList());
}

QTEST_MAIN(TestPastedCells)
#include "tst_pastedcells.moc"
