#pragma once

// What a screen reader learns of a StringGrid: a table whose rows and columns are the data
// rows and columns, with the header row as column headers ("X", "Pa") and the label column as
// row headers ("P1", "L1"); a cell's name is its text. The table answers for any cell by row
// and column, but its children are only the cells on screen, headers included, row by row:
// a reader that asks for all children of a table of millions of rows gets a screenful.
//
// Cells are made only when asked for. Those on screen and the cursor's are kept; once more
// than kMaxKeptCells are kept, the others but the half of them last asked for are dropped
// when the event loop next runs (never while a request is answered, so what it hands out
// stays valid; and a reader's next question on a cell it was just given finds it) and made
// again if asked for. So the cells cost a bounded amount of memory over the whole run.
//
// The grid reports through the static functions below; each does nothing while no reader
// listens (QAccessible::isActive).

#include <QAccessibleWidget>
#include <QHash>

namespace platform {

class StringGrid;
class StringGridCellAccessible;

class StringGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    // Lists of selected cells and rows stop at this many: a block may span millions of rows.
    static constexpr int kMaxListedCells = 1000;
    // At most this many cells are kept beyond those on screen and the cursor's, once the
    // event loop has run.
    static constexpr int kMaxKeptCells = 1000;

    explicit StringGridAccessible(StringGrid* grid);
    ~StringGridAccessible() override;

    // Makes StringGrid's accessible interface this class; once per program, later calls do
    // nothing.
    static void installFactory();

    static void reportCurrentCellFocused(StringGrid* grid);
    static void reportCellTextChanged(StringGrid* grid, int col, int row);
    // Any cell may read otherwise (a whole table set or cleared at once).
    static void reportAllTextsChanged(StringGrid* grid);
    static void reportSizeChanged(StringGrid* grid);

    // The cell by the grid's own (column, row), header row and column included; nullptr
    // outside the table.
    StringGridCellAccessible* gridCell(int col, int row) const;
    StringGrid* grid() const;

    // The selected block of data cells in the grid's coordinates; empty unless a block of two
    // or more cells is selected (one cell alone is just the cursor).
    static QRect selectedBlock(const StringGrid& grid);

    // QAccessibleInterface
    QAccessible::Role role() const override { return QAccessible::Table; }
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTableInterface: rows and columns of data cells, counted from 0.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    // Only the user selects, with the mouse.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // The grid reports its changes itself (reportSizeChanged).
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    // The rows (or columns) on screen by the grid's numbers: the header row, if it shows,
    // then `count` from `first`.
    struct OnScreen {
        int fixed = 0;
        int first = 0;
        int count = 0;
        int size() const { return fixed + count; }
        int at(int i) const { return i < fixed ? i : first + (i - fixed); }
        // Its place in the list, or -1.
        int indexOf(int n) const;
    };
    OnScreen rowsOnScreen() const;
    OnScreen colsOnScreen() const;

    static StringGridAccessible* of(StringGrid* grid);
    void sendNameChanged(StringGridCellAccessible* cell) const;
    void dropCellsOutside();
    void dropCellsSoon() const;
    void dropCellsOffScreen();

    struct Kept {
        QAccessible::Id id;
        // When it was last asked for, counted in cells asked for.
        quint64 asked;
    };
    // Cells made and kept, by the grid's (column, row).
    mutable QHash<quint64, Kept> cells_;
    mutable quint64 asked_ = 0;
    mutable bool dropPending_ = false;
    int knownCols_;
    int knownRows_;
};

}  // namespace platform
