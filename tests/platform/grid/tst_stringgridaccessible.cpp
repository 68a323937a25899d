/*
 * Puts a grid in a real window and asks it, through Qt's accessibility interfaces, what a screen
 * reader would ask: names, roles, headers, children, focus and selection. Each test builds its own
 * Window, changes the grid through its model, keys, mouse or scroll bar, and reads the result back
 * through the table interface. Where events matter, an AccessibilityRecorder is made before the
 * action and cleared between steps, so its reports belong to the last step alone. Two ways of
 * counting meet here: the grid takes column before row and counts the header row and label column
 * as 0, while the accessible table takes row before column and counts data cells from 0.
 */
#include "platform/grid/StringGrid.h"
#include "platform/grid/StringGridAccessible.h"
#include "tests/support/AccessibilityRecorder.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <memory>

using platform::StringGrid;
using support::AccessibilityRecorder;
using Report = AccessibilityRecorder::Report;

namespace {

// A shown, active window with a button and a grid labelled as the editor labels its tables.
struct Window {
    // Declared before the button, whose initializer already takes its address. As their parent it
    // also deletes the button and the grid, so the two raw pointers own nothing.
    QWidget window;
    QPushButton* button = new QPushButton(QStringLiteral("button"), &window);
    StringGrid* grid;

    // The grid gets one column more than there are headers, because column 0 holds the row labels.
    // The row count includes the header row: 4 gives three data rows.
    Window(const QStringList& headers, const QString& prefix, int rowCount) {
        grid = new StringGrid(static_cast<int>(headers.size()) + 1, rowCount, &window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(button);
        layout->addWidget(grid);
        // Small enough that a table of 1000 rows must scroll, yet wide enough for three data
        // columns, on which the tests of visible children rely.
        grid->setFixedSize(145, 175);
        grid->model()->setRowLabelPrefix(prefix);
        // Headers go into row 0 from column 1 on; headers[0] lands in cell (1, 0), and the corner
        // cell (0, 0) keeps no text from here.
        for (int col = 1; col <= headers.size(); ++col) {
            grid->model()->setCell(col, 0, headers[col - 1]);
        }
        window.show();
        // A widget gets the keyboard focus only in an active window, so without this the focus
        // tests would wait in vain.
        QApplication::setActiveWindow(&window);
    }
    QAccessibleInterface* accessible() const { return QAccessible::queryAccessibleInterface(grid); }
    QAccessibleTableInterface* table() const { return accessible()->tableInterface(); }
    // Takes data coordinates. The cell is used unchecked, so row and column must lie inside the
    // table; cellAt gives null outside it.
    QString name(int row, int column) const {
        return table()->cellAt(row, column)->text(QAccessible::Name);
    }
    // Keys go to the cell editor and not to the grid, since the editor is the widget that holds
    // the focus while the grid is in use.
    void key(Qt::Key key) const { QTest::keyClick(grid->cellEditor(), key); }
};

// Any count of headers other than one gives a text that matches no expected header. Callers
// compare this first, and the failed comparison ends the test before they touch headers[0].
QString headerName(const QList<QAccessibleInterface*>& headers) {
    return headers.size() == 1 ? headers[0]->text(QAccessible::Name) : QStringLiteral("(none)");
}

// Where the report is about: the data cell, or (-1, -1).
QPoint cellOf(const Report& report) {
    // Column becomes x and row becomes y, so QPoint(1, 2) means column 1 of data row 2, the
    // reverse of cellAt's order.
    return {report.column, report.row};
}

}  // namespace

// Qt Test runs each private slot as a test, except the one ending in _data, which supplies the
// rows for the test it is named after.
class TestStringGridAccessible : public QObject {
    Q_OBJECT
private slots:
    void aGridReadsAsATableWithItsHeaders_data();
    void aGridReadsAsATableWithItsHeaders();
    void childrenAreAllCellsRowByRow();
    void childrenAreTheCellsOnScreen();
    void cellsOffScreenAreDroppedOnceManyWereMade();
    void theCurrentCellIsFocusedAndReportedAsTheCursorMoves();
    void textChangesOfCellsAReaderKnowsAreReported();
    void aChangeOfSizeIsReportedAndDropsTheCellsOutside();
    void aBlockSelectedWithTheMouseIsTheSelection();
    void aTableOfTwoBillionRowsIsReadLikeASmallOne();
};

// The two tables differ in column count and in label prefix, so an answer fixed to one of them
// fails on the other.
void TestStringGridAccessible::aGridReadsAsATableWithItsHeaders_data() {
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("points") << QStringList{"X", "Y", "Z"} << QStringLiteral("P");
    QTest::newRow("lines") << QStringList{"Pa", "Pb"} << QStringLiteral("L");
}

void TestStringGridAccessible::aGridReadsAsATableWithItsHeaders() {
    QFETCH(QStringList, headers);
    QFETCH(QString, prefix);
    Window w(headers, prefix, 4);
    // Grid column 1, row 2 is data row 1, column 0; the cell is read back below as cellAt(1, 0).
    w.grid->model()->setCell(1, 2, QStringLiteral("-17"));
    w.grid->model()->setCell(2, 3, QStringLiteral("5"));

    QAccessibleInterface* accessible = w.accessible();
    QCOMPARE(accessible->role(), QAccessible::Table);
    QAccessibleTableInterface* table = w.table();
    QVERIFY(table);
    // Four grid rows less the header row. Labels and headers are no part of the table's own
    // counts.
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->columnCount(), headers.size());
    for (int column = 0; column < headers.size(); ++column) {
        QCOMPARE(table->columnDescription(column), headers[column]);
        // Headers are asked for from a cell in the middle of the data, as a reader does when it
        // lands there, and must agree with the table's own column description.
        const QList<QAccessibleInterface*> header =
            table->cellAt(1, column)->tableCellInterface()->columnHeaderCells();
        QCOMPARE(headerName(header), headers[column]);
        QCOMPARE(header[0]->role(), QAccessible::ColumnHeader);
    }
    for (int row = 0; row < 3; ++row) {
        // Labels count from 1 while data rows count from 0: row 0 reads P1.
        const QString label = prefix + QString::number(row + 1);
        QCOMPARE(table->rowDescription(row), label);
        const QList<QAccessibleInterface*> header =
            table->cellAt(row, 1)->tableCellInterface()->rowHeaderCells();
        QCOMPARE(headerName(header), label);
        QCOMPARE(header[0]->role(), QAccessible::RowHeader);
    }
    QAccessibleInterface* cell = table->cellAt(1, 0);
    QCOMPARE(cell->role(), QAccessible::Cell);
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("-17"));
    QCOMPARE(cell->parent(), accessible);
    QCOMPARE(cell->tableCellInterface()->table(), accessible);
    QCOMPARE(cell->tableCellInterface()->rowIndex(), 1);
    QCOMPARE(cell->tableCellInterface()->columnIndex(), 0);
    QCOMPARE(w.name(2, 1), QStringLiteral("5"));
    // A cell that was never filled still exists and reads as an empty name; only a position
    // outside the table gives null, as the next three checks show.
    QCOMPARE(w.name(0, 0), QString());
    // Row 3 is one past the last of three data rows. Indexes too large or negative give null and
    // are not moved to the nearest cell.
    QVERIFY(!table->cellAt(3, 0));
    QVERIFY(!table->cellAt(0, static_cast<int>(headers.size())));
    QVERIFY(!table->cellAt(-1, 0));

    // Where the cell is drawn, as the reader shows it and finds it under the pointer.
    const QRect drawn = w.grid->cellRect(1, 2);
    // cellRect takes grid coordinates and answers relative to the viewport, whereas accessibility
    // works in screen coordinates, hence the mapping. childAt must then lead from the middle of
    // that rectangle back to the same cell object.
    QCOMPARE(cell->rect(), QRect(w.grid->viewport()->mapToGlobal(drawn.topLeft()), drawn.size()));
    QCOMPARE(accessible->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
}

void TestStringGridAccessible::childrenAreAllCellsRowByRow() {
    Window w({"X", "Y", "Z"}, QStringLiteral("P"), 3);
    QAccessibleInterface* accessible = w.accessible();
    // Unlike the table's counts, the children include headers and labels: four columns by three
    // rows. A child's index is grid row * 4 + grid column, so data cell (1, 2), at grid row 2 and
    // column 3, is child 2 * 4 + 3 = 11.
    QCOMPARE(accessible->childCount(), 4 * 3);
    QCOMPARE(accessible->child(0)->role(), QAccessible::ColumnHeader);
    QCOMPARE(accessible->child(1)->text(QAccessible::Name), QStringLiteral("X"));
    QCOMPARE(accessible->child(4)->text(QAccessible::Name), QStringLiteral("P1"));
    QCOMPARE(accessible->child(5), w.table()->cellAt(0, 0));  // the same cell, made once
    QCOMPARE(accessible->child(11), w.table()->cellAt(1, 2));
    QCOMPARE(accessible->indexOfChild(w.table()->cellAt(1, 2)), 11);
    QVERIFY(!accessible->child(12));
    QVERIFY(!accessible->child(-1));
    // A header cell is no data cell: it has no place among the rows and columns.
    QVERIFY(!accessible->child(4)->tableCellInterface());

    // By row and column alone this foreign cell would be child 5 of the first grid. The answer -1
    // shows that the cell's owner counts too.
    Window other({"Pa", "Pb"}, QStringLiteral("L"), 2);
    QCOMPARE(accessible->indexOfChild(other.table()->cellAt(0, 0)), -1);
}

// In a table longer than the grid: the header row and the rows in view, each with its label,
// and they follow the scrolling. Every other cell is read by row and column.
void TestStringGridAccessible::childrenAreTheCellsOnScreen() {
    Window w({"X", "Y", "Z"}, QStringLiteral("P"), 1000);
    QAccessibleInterface* accessible = w.accessible();
    const int rows = w.grid->rowsInView();
    // Keeps the test meaningful whatever the style's row height: several rows must show, but far
    // fewer than the 999 there are.
    QVERIFY(rows >= 5 && rows < 20);
    QCOMPARE(w.grid->colsInView(), 3);
    // With six rows in view, for example, there are 4 * 7 = 28 children, and child 4 * 6 = 24 is
    // the label P6.
    QCOMPARE(accessible->childCount(), 4 * (1 + rows));
    QCOMPARE(accessible->child(3)->text(QAccessible::Name), QStringLiteral("Z"));
    QCOMPARE(accessible->child(4 * rows)->text(QAccessible::Name), QStringLiteral("P%1").arg(rows));
    QVERIFY(!accessible->child(4 * (1 + rows)));
    // Data row number "rows" is the first one below the view. It can be read by row and column,
    // but it is not a child and so has no index.
    QCOMPARE(accessible->indexOfChild(w.table()->cellAt(rows, 0)), -1);
    for (int i = 0; i < accessible->childCount(); ++i) {
        QVERIFY(!accessible->child(i)->state().offscreen);
        // child and indexOfChild must undo each other for each visible cell, or a reader walking
        // the children would lose its place.
        QCOMPARE(accessible->indexOfChild(accessible->child(i)), i);
    }

    // Grid row 500 becomes the top row, which is data row 499 with the label P500. The header row
    // stays in place as the first four children.
    w.grid->verticalScrollBar()->setValue(500);
    QCOMPARE(accessible->childCount(), 4 * (1 + w.grid->rowsInView()));
    QCOMPARE(accessible->child(1)->text(QAccessible::Name), QStringLiteral("X"));
    QCOMPARE(accessible->child(4)->text(QAccessible::Name), QStringLiteral("P500"));
    QCOMPARE(accessible->child(5), w.table()->cellAt(499, 0));
    // The indexes count from the top of the view: the first row shown starts at child 4, and data
    // column 2 is the fourth cell in it, so 4 + 3 = 7.
    QCOMPARE(accessible->indexOfChild(w.table()->cellAt(499, 2)), 7);
    QCOMPARE(accessible->indexOfChild(w.table()->cellAt(0, 0)), -1);
    QCOMPARE(w.name(998, 2), QString());
    QCOMPARE(w.table()->rowDescription(998), QStringLiteral("P999"));
}

// A reader that walks a long table cell by cell leaves behind no more than a bounded number
// of cells, the last it asked for among them; those on screen and the cursor's stay the same
// objects.
void TestStringGridAccessible::cellsOffScreenAreDroppedOnceManyWereMade() {
    Window w({"X", "Y", "Z"}, QStringLiteral("P"), 1'000'000);
    w.grid->model()->setCell(2, 3000, QStringLiteral("-17"));
    w.grid->setFocus();
    QAccessibleTableInterface* table = w.table();
    // Ids are kept in place of pointers, because a dropped cell is deleted and its pointer would
    // dangle, while looking up its id simply gives null.
    const QAccessible::Id onScreen = QAccessible::uniqueId(table->cellAt(1, 1));
    // Needs the focus set above; a grid without it has no focus child. The cursor is at data cell
    // (0, 0), not the cell whose id was taken before.
    const QAccessible::Id cursor = QAccessible::uniqueId(w.accessible()->focusChild());
    w.grid->verticalScrollBar()->setValue(2000);  // both scroll away
    const QAccessible::Id nowOnScreen = QAccessible::uniqueId(table->cellAt(2001, 1));
    const auto valid = [](QAccessible::Id id) {
        return QAccessible::accessibleInterface(id) != nullptr;
    };
    QList<QAccessible::Id> walked;
    // Walks 5000 rows far from both the cursor and the view, changing column from row to row, so
    // nothing but the limit on kept cells decides which of them survive.
    for (int row = 100'000; row < 105'000; ++row) {
        walked.append(QAccessible::uniqueId(table->cellAt(row, row % 3)));
        // No events have been processed since the walk began, so 1501 cells are alive at once.
        // Dropping any of them here would leave a reader with dangling pointers in the middle of a
        // request.
        if (row == 101'500) {
            // One request made more than are kept; all stay while it runs.
            QVERIFY(std::all_of(walked.begin(), walked.end(), valid));
        }
        if (row > 101'500 && row % 100 == 0) {
            QCoreApplication::processEvents();  // between a reader's requests
        }
    }
    // The last pass inside the loop came at row 104'900; this one lets the grid drop what the 99
    // rows after it added.
    QCoreApplication::processEvents();
    const auto kept = std::count_if(walked.begin(), walked.end(), valid);
    QVERIFY(kept <= platform::StringGridAccessible::kMaxKeptCells);
    // The oldest cell is gone and the newest is kept. Of the cells outside the walk, the one in
    // view and the cursor's remain, although the cursor has scrolled away; the one that merely
    // used to be in view does not.
    QVERIFY(!QAccessible::accessibleInterface(walked.first()));
    QVERIFY(QAccessible::accessibleInterface(walked.last()));
    QVERIFY(QAccessible::accessibleInterface(nowOnScreen));
    QVERIFY(QAccessible::accessibleInterface(cursor));
    QVERIFY(!QAccessible::accessibleInterface(onScreen));
    QCOMPARE(w.name(2999, 1), QStringLiteral("-17"));  // made again when asked for
    // 100'000 % 3 is 1, so this is the first cell walked, dropped by now. Asking again makes it
    // anew and does not fail.
    QCOMPARE(w.table()->cellAt(100'000, 1)->text(QAccessible::Name), QString());
}

void TestStringGridAccessible::theCurrentCellIsFocusedAndReportedAsTheCursorMoves() {
    Window w({"X", "Y", "Z"}, QStringLiteral("P"), 4);
    AccessibilityRecorder recorder;
    QAccessibleTableInterface* table = w.table();
    QVERIFY(!w.accessible()->focusChild());
    QVERIFY(!table->cellAt(0, 0)->state().focused);

    w.grid->setFocus();
    // Waits, as focus may arrive later through the event loop. Two reports are due: the editor's
    // and the cell's.
    QTRY_COMPARE(recorder.reports(QAccessible::Focus).size(), 2);
    // The cell editor is reported first, by Qt; the cell last, so a reader settles on it.
    QCOMPARE(recorder.reports(QAccessible::Focus).last().role, QAccessible::Cell);
    QCOMPARE(cellOf(recorder.reports(QAccessible::Focus).last()), QPoint(0, 0));
    QCOMPARE(w.accessible()->focusChild(), table->cellAt(0, 0));
    QVERIFY(table->cellAt(0, 0)->state().focused);

    recorder.clear();
    // Starting at column 0, row 0, Tab goes one column right and the arrows move by rows, so four
    // keys must give exactly four reports, in order and without repeats.
    w.key(Qt::Key_Tab);
    w.key(Qt::Key_Down);
    w.key(Qt::Key_Down);
    w.key(Qt::Key_Up);
    QList<QPoint> focused;
    for (const Report& report : recorder.reports(QAccessible::Focus)) {
        focused.append(cellOf(report));
    }
    QCOMPARE(focused, (QList<QPoint>{{1, 0}, {1, 1}, {1, 2}, {1, 1}}));
    QVERIFY(table->cellAt(1, 1)->state().focused);
    QVERIFY(!table->cellAt(0, 0)->state().focused);

    // A cursor moved while the focus is elsewhere is no news: the focus is not there.
    w.button->setFocus();
    recorder.clear();
    // Grid row 3 is data row 2, and the cursor is still in data column 1. Cell (2, 1) is therefore
    // the current one, yet must not claim the focus.
    w.grid->model()->setRow(3);
    QCOMPARE(recorder.reports(QAccessible::Focus).size(), 0);
    QVERIFY(!w.accessible()->focusChild());
    QVERIFY(!table->cellAt(2, 1)->state().focused);
}

void TestStringGridAccessible::textChangesOfCellsAReaderKnowsAreReported() {
    Window w({"X", "Y", "Z"}, QStringLiteral("P"), 4);
    AccessibilityRecorder recorder;
    w.grid->setFocus();
    QTRY_COMPARE(recorder.reports(QAccessible::Focus).size(), 2);  // so the reader knows it
    // Each keystroke is reported with the text so far, even a text such as "7-" that is no
    // finished number.
    QTest::keyClick(w.grid->cellEditor(), Qt::Key_7);
    QTest::keyClick(w.grid->cellEditor(), Qt::Key_Minus);
    QList<QString> names;
    for (const Report& report : recorder.reports(QAccessible::NameChanged)) {
        QCOMPARE(cellOf(report), QPoint(0, 0));
        names.append(report.name);
    }
    QCOMPARE(names, (QList<QString>{"7", "7-"}));

    // A cell no reader has asked for is not made to tell of its change.
    recorder.clear();
    w.grid->model()->setCell(3, 3, QStringLiteral("9"));
    QCOMPARE(recorder.reports(QAccessible::NameChanged).size(), 0);

    // A whole table set at once: each cell the reader knows reads anew.
    QVERIFY(w.table()->cellAt(1, 1));
    recorder.clear();
    auto texts = std::make_shared<platform::PackedTexts>();
    // Three columns of three rows: column 0 gets 1, 2 and nothing, column 1 gets 3, 4 and nothing.
    // Cell (1, 1) thus reads 4, and (0, 0) changes from 7- to 1.
    for (const char* text : {"1", "2", "", "3", "4", "", "5", "6", ""}) {  // column by column
        texts->append(QString::fromLatin1(text));
    }
    w.grid->model()->setDataCells(texts);
    QCOMPARE(w.name(1, 1), QStringLiteral("4"));
    QList<QPoint> changed;
    for (const Report& report : recorder.reports(QAccessible::NameChanged)) {
        changed.append(cellOf(report));
        QCOMPARE(report.name, w.name(report.row, report.column));
    }
    // The order of the reports is left open, so they are sorted by row and then column before the
    // comparison. Duplicates would survive the sort and fail it.
    std::sort(changed.begin(), changed.end(),
              [](QPoint a, QPoint b) { return std::pair(a.y(), a.x()) < std::pair(b.y(), b.x()); });
    QCOMPARE(changed, (QList<QPoint>{{0, 0}, {1, 1}}));
}

void TestStringGridAccessible::aChangeOfSizeIsReportedAndDropsTheCellsOutside() {
    Window w({"X", "Y", "Z"}, QStringLiteral("P"), 4);
    AccessibilityRecorder recorder;
    QAccessibleTableInterface* table = w.table();
    const QAccessible::Id lastRow = QAccessible::uniqueId(table->cellAt(2, 0));
    const QAccessible::Id firstRow = QAccessible::uniqueId(table->cellAt(0, 0));

    // Seven grid rows are six data rows, so rows 3 to 5 are new. Going down to three grid rows
    // leaves data rows 0 and 1 and removes 2 to 5, the ranges expected below.
    w.grid->model()->setRowCount(7);
    QCOMPARE(table->rowCount(), 6);
    QCOMPARE(table->rowDescription(5), QStringLiteral("P6"));
    w.grid->model()->setRowCount(3);
    QCOMPARE(table->rowCount(), 2);
    // The cell of a removed row must be gone as soon as the row count has changed; this test
    // processes no events in between. The cell of a remaining row keeps its id.
    QVERIFY(!QAccessible::accessibleInterface(lastRow));
    QVERIFY(QAccessible::accessibleInterface(firstRow));

    QList<QList<int>> changes;
    for (const Report& report : recorder.reports(QAccessible::TableModelChanged)) {
        changes.append({report.tableChange, report.first, report.last});
    }
    QCOMPARE(changes, (QList<QList<int>>{{QAccessibleTableModelChangeEvent::RowsInserted, 3, 5},
                                         {QAccessibleTableModelChangeEvent::RowsRemoved, 2, 5}}));
}

void TestStringGridAccessible::aBlockSelectedWithTheMouseIsTheSelection() {
    Window w({"X", "Y", "Z"}, QStringLiteral("P"), 5);
    QAccessibleTableInterface* table = w.table();
    QCOMPARE(table->selectedCellCount(), 0);  // the cursor alone is no selection

    QWidget* viewport = w.grid->viewport();
    // The drag runs from data cell (1, 0) to (2, 2): two rows by three columns, six cells.
    QTest::mousePress(viewport, Qt::LeftButton, {}, w.grid->cellRect(1, 2).center());
    QTest::mouseMove(viewport, w.grid->cellRect(3, 3).center());
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, w.grid->cellRect(3, 3).center());

    QCOMPARE(table->selectedCellCount(), 6);
    QCOMPARE(table->selectedCells().size(), 6);
    // A row counts as selected only when the block covers all its columns, which holds for rows 1
    // and 2. No column is covered over all four data rows, so the list of columns is empty.
    QCOMPARE(table->selectedRows(), (QList<int>{1, 2}));
    QCOMPARE(table->selectedRowCount(), 2);
    QVERIFY(table->isRowSelected(2));
    QVERIFY(!table->isRowSelected(0));
    QCOMPARE(table->selectedColumns(), QList<int>());
    QVERIFY(!table->isColumnSelected(0));
    QVERIFY(table->cellAt(2, 2)->state().selected);
    QVERIFY(table->cellAt(1, 0)->tableCellInterface()->isSelected());
    QVERIFY(!table->cellAt(0, 0)->state().selected);
}

// Every question costs the same in a table of any length, up to the largest row count.
void TestStringGridAccessible::aTableOfTwoBillionRowsIsReadLikeASmallOne() {
    // The largest int. Less the header row there are 2147483646 data rows, the last with index
    // kRows - 2 and, as labels count from 1, the label P2147483646.
    constexpr int kRows = std::numeric_limits<int>::max();
    Window w({"X", "Y", "Z"}, QStringLiteral("P"), 2);
    AccessibilityRecorder recorder;
    w.grid->setFocus();
    // Grown from one data row after the grid has the focus, so the cell already made for the
    // cursor lives through the change.
    w.grid->model()->setRowCount(kRows);
    w.grid->model()->setCell(3, kRows - 1, QStringLiteral("-200"));

    QAccessibleTableInterface* table = w.table();
    QCOMPARE(table->rowCount(), kRows - 1);
    QCOMPARE(w.name(kRows - 2, 2), QStringLiteral("-200"));
    QCOMPARE(table->rowDescription(kRows - 2), QStringLiteral("P2147483646"));
    // The children are what shows, a screenful, however long the table.
    QCOMPARE(w.accessible()->childCount(), 4 * (1 + w.grid->rowsInView()));
    QCOMPARE(w.accessible()->indexOfChild(table->cellAt(kRows - 2, 2)), -1);

    // Ctrl+End goes to the last row but stays in column 0. That cell is empty; the -200 stands in
    // column 2 of the same row.
    QTest::keyClick(w.grid->cellEditor(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(cellOf(recorder.reports(QAccessible::Focus).last()), QPoint(0, kRows - 2));
    QCOMPARE(recorder.reports(QAccessible::Focus).last().name, QString());

    // A block from the first row to the last over all columns: its lists stop short.
    QWidget* viewport = w.grid->viewport();
    QScrollBar* bar = w.grid->verticalScrollBar();
    bar->setValue(bar->minimum());
    QTest::mouseClick(viewport, Qt::LeftButton, {}, w.grid->cellRect(1, 1).center());
    // Scroll first, then ask for the rectangle: cellRect answers for the current scroll position,
    // and the Shift click must hit the last row where it is now drawn.
    bar->setValue(bar->maximum());
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier,
                      w.grid->cellRect(3, kRows - 1).center());
    // The true count is 2147483646 * 3 = 6442450938, more than an int holds, so the answer stops
    // at the largest int.
    QCOMPARE(table->selectedCellCount(), kRows);
    QCOMPARE(table->selectedCells().size(), platform::StringGridAccessible::kMaxListedCells);
    QCOMPARE(table->selectedRowCount(), kRows - 1);
    QCOMPARE(table->selectedRows().size(), platform::StringGridAccessible::kMaxListedCells);
    QCOMPARE(table->selectedColumns(), (QList<int>{0, 1, 2}));
    // The last row lies beyond the end of the shortened list, so this must be answered from the
    // bounds of the block and not by searching the list.
    QVERIFY(table->isRowSelected(kRows - 2));
    QVERIFY(table->isColumnSelected(2));
    QVERIFY(table->cellAt(kRows - 2, 2)->state().selected);
}

// Supplies main with a QApplication, which widgets need. The moc output is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestStringGridAccessible)
#include "tst_stringgridaccessible.moc"
