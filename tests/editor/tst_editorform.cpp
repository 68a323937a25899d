/*
 * Drives the TEditorForm dialog the way a user would, with keystrokes to the cell editors of its
 * two grids and clicks on its buttons, then checks the grid models, the cursor, the dialog result
 * and the message texts. Cells are addressed as (column, row): row 0 holds the column titles,
 * column 0 the row labels, and the last row is the input row still to be filled. Each test builds
 * its own form, so no table contents carry over between tests. Where a test creates a
 * ScriptedDialogs, it does so before the form and reads the messages from it; the last test lets
 * real message boxes open and answers them from a timer.
 */
#include "editor/Editor.h"
#include "platform/EdgedToolBar.h"
#include "platform/grid/StringGrid.h"
#include "tests/support/EditorFormProbe.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <utility>

using platform::StringGrid;
using platform::StringGridModel;
using support::EditorFormProbe;
using support::ScriptedDialogs;

namespace {

const QString kRange = QStringLiteral("Nur Werte von -200 bis 200 möglich");
// Compared as a whole, so the carriage return between the two lines is part of the expected text.
const QString kMissing = QStringLiteral(
    "Der Punkt den Sie für die Linienverbindung eingegeben haben\r"
    "wurde in der Tabelle Punkt Koordinaten noch nicht eingegeben!");
const QString kNoPoints = QStringLiteral("Es wurden noch keine Punkte eingegeben");

// The probe is a temporary that is gone on return, so the reference has to lead to the form's own
// model and may be used only while the form lives.
StringGridModel& points(TEditorForm& f) {
    return EditorFormProbe(f).points();
}
StringGridModel& lines(TEditorForm& f) {
    return EditorFormProbe(f).lines();
}
// x is the column and y the row: QPoint(2, 1) is the second data column of the first data row.
QPoint cursor(const StringGridModel& m) {
    return {m.col(), m.row()};
}

// Each character is pressed and released in turn, which matters because some entry rules act on
// the release. The text goes to the cell the cursor is on, so place the cursor first.
void type(StringGrid* grid, const char* text) {
    QTest::keyClicks(grid->cellEditor(), text);
}
void key(StringGrid* grid, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(grid->cellEditor(), k, mods);
}

// P1 = (50, 10, 10), P2 = (20, 20, 20) and L1 = (1, 2), with empty input rows: Ok accepts.
void setObject(TEditorForm& f) {
    // Four rows are the titles, P1, P2 and the empty input row. setCell writes straight to the
    // model, so the entry rules for typed keys do not run here.
    points(f).setRowCount(4);
    const char* coordinates[][3] = {{"50", "10", "10"}, {"20", "20", "20"}};
    for (int row = 1; row <= 2; ++row) {
        for (int col = 1; col <= 3; ++col) {
            // Data cells start at 1 and the array at 0: cell (1, 2) takes coordinates[1][0], which
            // is "20".
            points(f).setCell(col, row, QString::fromLatin1(coordinates[row - 1][col - 1]));
        }
    }
    // Titles, L1 and an empty input row; L1 refers to points 1 and 2, which were filled in above.
    lines(f).setRowCount(3);
    lines(f).setCell(1, 1, QStringLiteral("1"));
    lines(f).setCell(2, 1, QStringLiteral("2"));
}

// Answers the real message boxes: each is closed with its first button on the tick after it
// opened; `whileOpen` runs once, while the next box is open, as input arriving then would.
class MessageBoxAnswers : public QObject {
public:
    // Box texts in the order they were opened, one entry for each box however many ticks it stays
    // open.
    QStringList texts;
    std::function<void()> whileOpen;

    // The key or click that raises a message box does not return until the box is closed, so the
    // answer has to come from a timer that fires inside the box's own event loop. A box is noted
    // on the first tick that sees it and clicked on the following one.
    MessageBoxAnswers() {
        connect(&timer_, &QTimer::timeout, this, [this] {
            // The cast gives null both when no modal window is open and when the modal window is
            // something other than a message box; such ticks do nothing.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                return;
            }
            if (box != current_) {
                current_ = box;
                texts.append(box->text());
                if (whileOpen) {
                    // The callback is queued, so it runs from the box's event loop after this slot
                    // has returned. The exchange empties whileOpen at once, so a second box does
                    // not run it again.
                    QTimer::singleShot(0, this, std::exchange(whileOpen, nullptr));
                }
                return;
            }
            box->buttons().constFirst()->click();
        });
        timer_.start(10);
    }

private:
    QTimer timer_;
    // The box noted last. A QPointer turns null when its box is destroyed, so a later box that
    // happens to get the same address still counts as new.
    QPointer<QMessageBox> current_;
};

// Types the three coordinates of the point table's input row and confirms them.
void enterPoint(TEditorForm& f, const char* x, const char* y, const char* z) {
    // Expects the cursor in column 1 of the input row. While there is room, the final Return adds
    // a row and puts the cursor in its first column, so calls can follow one another directly.
    type(EditorFormProbe(f).StringGrid1(), x);
    key(EditorFormProbe(f).StringGrid1(), Qt::Key_Tab);
    type(EditorFormProbe(f).StringGrid1(), y);
    key(EditorFormProbe(f).StringGrid1(), Qt::Key_Tab);
    type(EditorFormProbe(f).StringGrid1(), z);
    key(EditorFormProbe(f).StringGrid1(), Qt::Key_Return);
}

}  // namespace

class TestEditorForm : public QObject {
    Q_OBJECT
private slots:
    void startsWithItsComponentsAndEmptyTables();
    void aScreenReaderFindsTheToolButtonsAndTheTables();
    void typingFollowsTheKeyFilterAndTheEntryRules();
    void tabAndArrowsRunTheRulesOnTheCellMovedTo();
    void enterAddsRowsFromAnyColumnAndMovesRightInAnIncompleteRow();
    void enterNeverPressesOk();
    void theNineHundredNinetyNinthPointIsTheLast();
    void okClosesOnlyWhenTheCheckPasses();
    void theKeyOfOkClicksAtOnce();
    void nothingStartsWhileAMessageOfTheRulesIsOpen();
};

void TestEditorForm::startsWithItsComponentsAndEmptyTables() {
    TEditorForm f;
    QCOMPARE(f.objectName(), QStringLiteral("EditorForm"));
    QCOMPARE(f.windowTitle(), QStringLiteral("3D Editor"));
    QVERIFY(!f.windowIcon().isNull());
    QCOMPARE(f.size(), QSize(349, 347));
    QCOMPARE(f.font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(f.font().pointSize(), 8);
    QCOMPARE(EditorFormProbe(f).ToolBar1()->geometry(), QRect(0, 0, 349, 29));
    QCOMPARE(EditorFormProbe(f).ToolBar1()->edges(), Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
    for (QToolButton* b :
         {EditorFormProbe(f).New(), EditorFormProbe(f).Open(), EditorFormProbe(f).Save()}) {
        QCOMPARE(b->parentWidget(), EditorFormProbe(f).ToolBar1());
        QVERIFY(!b->icon().isNull());
    }
    QCOMPARE(EditorFormProbe(f).New()->toolTip(), QStringLiteral("Neues Objekt erzeugen"));
    QCOMPARE(EditorFormProbe(f).Open()->toolTip(), QStringLiteral("Objekt laden"));
    QCOMPARE(EditorFormProbe(f).Save()->toolTip(), QStringLiteral("Objekt Speichern als"));
    QCOMPARE(EditorFormProbe(f).GroupBox1()->title(), QStringLiteral("Punkt Koordinaten"));
    QCOMPARE(EditorFormProbe(f).GroupBox2()->title(), QStringLiteral("Linien"));
    QCOMPARE(EditorFormProbe(f).StringGrid1()->parentWidget(), EditorFormProbe(f).GroupBox1());
    QCOMPARE(EditorFormProbe(f).StringGrid2()->geometry(), QRect(8, 16, 114, 175));
    QCOMPARE(EditorFormProbe(f).Button3()->text(), QStringLiteral("&Ok"));
    QVERIFY(EditorFormProbe(f).Button3()->isDefault());
    QCOMPARE(EditorFormProbe(f).Button1()->text(), QStringLiteral("Abbrechen"));

    const StringGridModel& p = points(f);
    // Four columns are the row label plus X, Y and Z; two rows are the titles plus the input row
    // P1.
    QCOMPARE(QSize(p.colCount(), p.rowCount()), QSize(4, 2));
    QCOMPARE((QStringList{p.cell(1, 0), p.cell(2, 0), p.cell(3, 0), p.cell(0, 1)}),
             (QStringList{"X", "Y", "Z", "P1"}));
    const StringGridModel& l = lines(f);
    QCOMPARE(QSize(l.colCount(), l.rowCount()), QSize(3, 2));
    QCOMPARE((QStringList{l.cell(1, 0), l.cell(2, 0), l.cell(0, 1)}),
             (QStringList{"Pa", "Pb", "L1"}));
    QCOMPARE(cursor(p), QPoint(1, 1));
    QCOMPARE(cursor(l), QPoint(1, 1));

    // Tab order: point table, line table, Ok, Abbrechen.
    f.show();
    QCOMPARE(EditorFormProbe(f).New()->geometry(),
             QRect(0, 2, 25, 23));  // where they are once the bar is shown
    QCOMPARE(EditorFormProbe(f).Open()->geometry(), QRect(25, 2, 24, 23));
    QCOMPARE(EditorFormProbe(f).Save()->geometry(), QRect(49, 2, 24, 23));
    // focusWidget() reports a widget only in the active window, so the form is made active before
    // the focus checks.
    QApplication::setActiveWindow(&f);
    QCOMPARE(QApplication::focusWidget(), EditorFormProbe(f).StringGrid1()->cellEditor());
    // Jumps to the last column, so that a single Tab has no cell left to go to in this table.
    EditorFormProbe(f).StringGrid1()->model()->setCol(3);
    key(EditorFormProbe(f).StringGrid1(), Qt::Key_Tab);  // P1 is the last row: Tab leaves the table
    QCOMPARE(QApplication::focusWidget(), EditorFormProbe(f).StringGrid2()->cellEditor());
    EditorFormProbe(f).StringGrid2()->model()->setCol(2);
    key(EditorFormProbe(f).StringGrid2(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), EditorFormProbe(f).Button3());
    QTest::keyClick(EditorFormProbe(f).Button3(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), EditorFormProbe(f).Button1());
}

void TestEditorForm::aScreenReaderFindsTheToolButtonsAndTheTables() {
    TEditorForm f;
    const auto accessible = [](QObject* object) {
        return QAccessible::queryAccessibleInterface(object);
    };
    // Picture buttons: a name to speak, the hint as their description (the tooltip).
    const std::pair<QToolButton*, QString> buttons[] = {{EditorFormProbe(f).New(), "Neu"},
                                                        {EditorFormProbe(f).Open(), "Öffnen"},
                                                        {EditorFormProbe(f).Save(), "Speichern"}};
    for (const auto& [button, name] : buttons) {
        QCOMPARE(accessible(button)->role(), QAccessible::Button);
        QCOMPARE(accessible(button)->text(QAccessible::Name), name);
        QCOMPARE(accessible(button)->text(QAccessible::Description), button->toolTip());
    }

    f.show();
    QApplication::setActiveWindow(&f);
    const struct {
        StringGrid* grid;
        QStringList headers;
        QString label;
    } tables[] = {{EditorFormProbe(f).StringGrid1(), {"X", "Y", "Z"}, "P"},
                  {EditorFormProbe(f).StringGrid2(), {"Pa", "Pb"}, "L"}};
    for (const auto& t : tables) {
        QAccessibleTableInterface* table = accessible(t.grid)->tableInterface();
        QVERIFY(table);
        // The accessible table counts data cells only: the model's two rows are read as one, and
        // the titles and labels come back as column and row descriptions.
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(table->columnCount(), t.headers.size());
        for (int column = 0; column < t.headers.size(); ++column) {
            QCOMPARE(table->columnDescription(column), t.headers[column]);
        }
        QCOMPARE(table->rowDescription(0), t.label + "1");
    }
    // The table grows as points are entered, its cells read as typed.
    QAccessibleTableInterface* pointTable =
        accessible(EditorFormProbe(f).StringGrid1())->tableInterface();
    enterPoint(f, "12", "-7", "30");
    QCOMPARE(pointTable->rowCount(), 2);
    QCOMPARE(pointTable->rowDescription(1), QStringLiteral("P2"));
    // cellAt takes the row first and counts from 0, unlike the model: cellAt(0, 1) is Y of P1,
    // which the model calls cell(2, 1).
    QCOMPARE(pointTable->cellAt(0, 1)->text(QAccessible::Name), QStringLiteral("-7"));
    // The Return in enterPoint moved the cursor on to X of P2.
    QVERIFY(pointTable->cellAt(1, 0)->state().focused);
}

void TestEditorForm::typingFollowsTheKeyFilterAndTheEntryRules() {
    ScriptedDialogs dialogs;
    TEditorForm f;
    f.show();
    // Letters and the space are refused. After "1" the minus gives "1-", which is cut back to "1",
    // and the final 2 makes "12".
    type(EditorFormProbe(f).StringGrid1(), "a1 b-x2");
    QCOMPARE(points(f).cell(1, 1), QStringLiteral("12"));  // "1-" lost its '-' on release
    // keyClicks takes plain characters, so the umlaut is sent as event text with an unknown key
    // code.
    QTest::sendKeyEvent(QTest::Click, EditorFormProbe(f).StringGrid1()->cellEditor(),
                        Qt::Key_unknown, QStringLiteral("ö"), Qt::NoModifier);
    QCOMPARE(points(f).cell(1, 1), QStringLiteral("12"));
    key(EditorFormProbe(f).StringGrid1(), Qt::Key_Backspace);
    QCOMPARE(points(f).cell(1, 1), QStringLiteral("1"));
    key(EditorFormProbe(f).StringGrid1(), Qt::Key_Backspace);
    type(EditorFormProbe(f).StringGrid1(), "-");
    QCOMPARE(points(f).cell(1, 1), QStringLiteral("-"));
    // A minus may stand alone at the start, but a second one is refused.
    type(EditorFormProbe(f).StringGrid1(), "-");
    QCOMPARE(points(f).cell(1, 1), QStringLiteral("-"));
    key(EditorFormProbe(f).StringGrid1(), Qt::Key_Backspace);
    // The whole entry is emptied, not just its zero: had only the 0 been dropped, the 7 would have
    // remained.
    type(EditorFormProbe(f).StringGrid1(), "07");
    QCOMPARE(points(f).cell(1, 1), QString());
    type(EditorFormProbe(f).StringGrid1(), "-0");
    QCOMPARE(points(f).cell(1, 1), QString());
    // "20" is within range and "201" is not, so the cell is emptied on the third digit. The single
    // message below also shows that "07" and "-0" were emptied without one.
    type(EditorFormProbe(f).StringGrid1(), "201");
    QCOMPARE(points(f).cell(1, 1), QString());
    QCOMPARE(dialogs.texts(), QStringList{kRange});

    dialogs.clear();
    // No point exists yet, so no line end can be entered. Typing and the move to the right
    // together give exactly one message.
    type(EditorFormProbe(f).StringGrid2(), "1");
    QCOMPARE(lines(f).cell(1, 1), QString());
    key(EditorFormProbe(f).StringGrid2(), Qt::Key_Right);
    QCOMPARE(dialogs.texts(), QStringList{kNoPoints});
}

void TestEditorForm::tabAndArrowsRunTheRulesOnTheCellMovedTo() {
    ScriptedDialogs dialogs;
    TEditorForm f;
    f.show();
    // Writing to the model raises no message; the value is checked only when Tab brings the cursor
    // to the cell.
    points(f).setCell(2, 1, QStringLiteral("500"));  // as a file may hold it
    key(EditorFormProbe(f).StringGrid1(), Qt::Key_Tab);
    QCOMPARE(cursor(points(f)), QPoint(2, 1));
    QCOMPARE(points(f).cell(2, 1), QString());
    QCOMPARE(dialogs.texts(), QStringList{kRange});

    dialogs.clear();
    // Five rows are the titles, P1 to P3 and the input row, so 9 names a point that does not
    // exist.
    points(f).setRowCount(5);  // three entered points
    lines(f).setCell(1, 1, QStringLiteral("9"));
    // Starts in Pb so that Left arrives on the bad value in Pa.
    lines(f).setCol(2);
    key(EditorFormProbe(f).StringGrid2(), Qt::Key_Left);
    QCOMPARE(cursor(lines(f)), QPoint(1, 1));
    QCOMPARE(lines(f).cell(1, 1), QString());
    QCOMPARE(dialogs.texts(), QStringList{kMissing});

    dialogs.clear();
    // Down arrives on "3-", which loses its trailing minus and then names the existing P3. Up
    // arrives on "-2", which is left as it is, without a message.
    lines(f).setCell(1, 1, QStringLiteral("-2"));
    lines(f).setRowCount(3);
    lines(f).setCell(1, 2, QStringLiteral("3-"));
    key(EditorFormProbe(f).StringGrid2(), Qt::Key_Down);
    QCOMPARE(lines(f).cell(1, 2), QStringLiteral("3"));
    key(EditorFormProbe(f).StringGrid2(), Qt::Key_Up);
    QCOMPARE(lines(f).cell(1, 1), QStringLiteral("-2"));
    QVERIFY(dialogs.texts().isEmpty());
}

void TestEditorForm::enterAddsRowsFromAnyColumnAndMovesRightInAnIncompleteRow() {
    ScriptedDialogs dialogs;
    TEditorForm f;
    f.show();
    type(EditorFormProbe(f).StringGrid1(), "10");
    key(EditorFormProbe(f).StringGrid1(), Qt::Key_Return);  // incomplete: on to Y
    QCOMPARE(cursor(points(f)), QPoint(2, 1));
    type(EditorFormProbe(f).StringGrid1(), "20");
    key(EditorFormProbe(f).StringGrid1(), Qt::Key_Tab);
    type(EditorFormProbe(f).StringGrid1(), "30");
    // Steps back from Z to Y, so that Enter is pressed in the middle of a row that is already
    // complete (10, 20, 30).
    key(EditorFormProbe(f).StringGrid1(), Qt::Key_Backtab, Qt::ShiftModifier);
    key(EditorFormProbe(f).StringGrid1(), Qt::Key_Enter);  // from Y, by the keypad's Enter
    QCOMPARE(points(f).rowCount(), 3);
    QCOMPARE(cursor(points(f)), QPoint(1, 2));
    QCOMPARE(points(f).cell(0, 2), QStringLiteral("P2"));
    // The editor is a widget placed over the current cell, so it has to move along with the
    // cursor.
    QCOMPARE(EditorFormProbe(f).StringGrid1()->cellEditor()->geometry(),
             EditorFormProbe(f).StringGrid1()->cellRect(1, 2));

    enterPoint(f, "-150", "0", "5");
    QCOMPARE(points(f).rowCount(), 4);
    QCOMPARE(points(f).cell(1, 2), QStringLiteral("-150"));

    // Enter in a complete row above the input row changes nothing.
    key(EditorFormProbe(f).StringGrid1(), Qt::Key_Up);
    key(EditorFormProbe(f).StringGrid1(), Qt::Key_Return);
    QCOMPARE(cursor(points(f)), QPoint(1, 2));
    QCOMPARE(points(f).rowCount(), 4);

    // Lines: Pa, Enter moves to Pb; Pb, Enter adds L2.
    type(EditorFormProbe(f).StringGrid2(), "1");
    key(EditorFormProbe(f).StringGrid2(), Qt::Key_Return);
    type(EditorFormProbe(f).StringGrid2(), "2");
    key(EditorFormProbe(f).StringGrid2(), Qt::Key_Return);
    QCOMPARE(lines(f).rowCount(), 3);
    QCOMPARE(lines(f).cell(0, 2), QStringLiteral("L2"));
    QCOMPARE(cursor(lines(f)), QPoint(1, 2));
    // Only P1 and P2 are entered; row 3 of the point table is its empty input row, so 3 is
    // refused.
    type(EditorFormProbe(f).StringGrid2(), "3");
    QCOMPARE(lines(f).cell(1, 2), QString());
    QCOMPARE(dialogs.texts(), QStringList{kMissing});
}

void TestEditorForm::enterNeverPressesOk() {
    ScriptedDialogs dialogs;
    TEditorForm f;
    // open() shows the dialog modally but returns at once, so the test can go on typing.
    f.open();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    // Both tables in good order: Ok would close the dialog.
    key(EditorFormProbe(f).StringGrid1(), Qt::Key_Return);
    key(EditorFormProbe(f).StringGrid2(), Qt::Key_Enter);
    QVERIFY(f.isVisible());
    // 0 is also the value of QDialog::Rejected, so the visibility check is what shows that the
    // dialog has not been closed.
    QCOMPARE(f.result(), 0);
    // With a half-typed point Ok would complain; Enter in the table only moves on.
    type(EditorFormProbe(f).StringGrid1(), "5");
    key(EditorFormProbe(f).StringGrid1(), Qt::Key_Return);
    QVERIFY(f.isVisible());
    QVERIFY(dialogs.texts().isEmpty());
    QCOMPARE(cursor(points(f)), QPoint(2, 1));
    f.reject();
}

void TestEditorForm::theNineHundredNinetyNinthPointIsTheLast() {
    ScriptedDialogs dialogs;
    TEditorForm f;
    f.show();
    StringGridModel& p = points(f);
    // Row 0 holds the titles, rows 1 to 998 count as points and row 999 is the input row.
    p.setRowCount(1000);  // 998 entered points
    p.setRow(999);
    // Fills row 999, the last point allowed; the new input row is row 1000, which makes 1001 rows.
    enterPoint(f, "1", "2", "3");
    QCOMPARE(p.rowCount(), 1001);
    QCOMPARE(cursor(p), QPoint(1, 1000));
    QVERIFY(dialogs.texts().isEmpty());

    // This point is typed into row 1000 and refused on Return: no row is added, the cursor goes
    // back to X, the three cells are emptied and one message appears.
    enterPoint(f, "4", "5", "6");
    QCOMPARE(p.rowCount(), 1001);
    QCOMPARE(cursor(p), QPoint(1, 1000));
    QVERIFY(!p.anyText(1, 1000, 3, 1000));
    QCOMPARE(dialogs.texts().size(), 1);
    QVERIFY(dialogs.texts()[0].startsWith(
        QStringLiteral("Es können nur maximal 999 Punkte eingegeben werden!\r")));
    // The editor holds its own text, so it is checked separately from the emptied model cells.
    QCOMPARE(EditorFormProbe(f).StringGrid1()->cellEditor()->text(), QString());
}

void TestEditorForm::okClosesOnlyWhenTheCheckPasses() {
    ScriptedDialogs dialogs;
    TEditorForm f;
    QList<QStringList> messagesSeen;
    int answer = -1;
    // Faults: the dialog stays open after all messages; Abbrechen then cancels.
    points(f).setCell(2, 1, QStringLiteral("1"));
    lines(f).setCell(1, 1, QStringLiteral("1"));
    // exec() blocks until the dialog closes, so the clicks are queued beforehand and run inside
    // its event loop.
    QTimer::singleShot(0, &f, [&] {
        QTest::mouseClick(EditorFormProbe(f).Button3(), Qt::LeftButton);
        messagesSeen.append(dialogs.texts());
        QVERIFY(f.isVisible());
        QTest::mouseClick(EditorFormProbe(f).Button1(), Qt::LeftButton);
    });
    answer = f.exec();
    QCOMPARE(answer, int(QDialog::Rejected));
    // One entry means the queued clicks ran once. Its two messages come in table order, points
    // before lines.
    QCOMPARE(messagesSeen.size(), 1);
    QCOMPARE(messagesSeen[0].size(), 2);
    QVERIFY(messagesSeen[0][0].startsWith(QStringLiteral("Punkt1 wurde")));
    QVERIFY(messagesSeen[0][1].startsWith(QStringLiteral("Linie1 wurde")));

    // Shown again, the tables are as they were left; once in order, Ok accepts.
    QCOMPARE(points(f).cell(2, 1), QStringLiteral("1"));
    dialogs.clear();
    QTimer::singleShot(0, &f, [&] {
        // Emptying the two cells leaves both input rows blank, which the check accepts.
        points(f).setCell(2, 1, QString());
        lines(f).setCell(1, 1, QString());
        QTest::mouseClick(EditorFormProbe(f).Button3(), Qt::LeftButton);
    });
    answer = f.exec();
    QCOMPARE(answer, int(QDialog::Accepted));
    QVERIFY(dialogs.texts().isEmpty());

    // The close box cancels without a check.
    points(f).setCell(1, 1, QStringLiteral("1"));
    QTimer::singleShot(0, &f, [&] { f.close(); });
    QCOMPARE(f.exec(), int(QDialog::Rejected));
    QVERIFY(dialogs.texts().isEmpty());
}

// Alt+O acts when pressed, as a click would; a key typed right after it comes too late to run
// the entry rules first.
void TestEditorForm::theKeyOfOkClicksAtOnce() {
    ScriptedDialogs dialogs;
    TEditorForm f;
    setObject(f);
    f.show();
    // Shortcuts are delivered only in the active window, so the test waits for that before
    // pressing Alt+O.
    QVERIFY(QTest::qWaitForWindowActive(&f));
    key(EditorFormProbe(f).StringGrid1(), Qt::Key_End);
    // Sent to the cell editor, where the focus is, and not to the button: the mnemonic in "&Ok"
    // has to work while a cell is being edited.
    QTest::keyClick(EditorFormProbe(f).StringGrid1()->cellEditor(), Qt::Key_O, Qt::AltModifier);
    QVERIFY(!f.isVisible());
    QCOMPARE(f.result(), int(QDialog::Accepted));
    QVERIFY(dialogs.shown().isEmpty());
}

// While a message of the entry rules is open, a click that arrives late (as Qt's delayed
// mnemonic click did) and keys sent to the window are dropped, as the modal box drops them.
void TestEditorForm::nothingStartsWhileAMessageOfTheRulesIsOpen() {
    TEditorForm f;  // real message boxes
    setObject(f);
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    MessageBoxAnswers boxes;
    // Set before the typing below, since that call returns only after the box has been closed.
    boxes.whileOpen = [&] {
        // click() calls the button directly and is not held back by the modal box as a mouse event
        // would be, so the form has to ignore it by itself.
        EditorFormProbe(f).Button3()->click();
        key(EditorFormProbe(f).StringGrid2(), Qt::Key_2);
    };
    // Puts the caret behind the "50" in X of P1, so that the typed 0 gives 500, which is out of
    // range.
    key(EditorFormProbe(f).StringGrid1(), Qt::Key_End);
    type(EditorFormProbe(f).StringGrid1(), "0");  // "500"
    QCOMPARE(boxes.texts, QStringList{kRange});
    QVERIFY(f.isVisible());
    QCOMPARE(f.result(), 0);
    QCOMPARE(points(f).cell(1, 1), QString());
    // L1 still starts at point 1, so the 2 sent while the box was open did not arrive.
    QCOMPARE(lines(f).cell(1, 1), QStringLiteral("1"));

    // Once the box is closed, Ok works again.
    points(f).setCell(1, 1, QStringLiteral("50"));
    EditorFormProbe(f).Button3()->click();
    QVERIFY(!f.isVisible());
    QCOMPARE(f.result(), int(QDialog::Accepted));
}

// The generated include has to come after the class, because a Q_OBJECT class defined in a source
// file needs its meta-object code in the same unit.
QTEST_MAIN(TestEditorForm)
#include "tst_editorform.moc"
