#pragma once

// One cell of a StringGrid for a screen reader, by the grid's (column, row): a column header
// in the header row, a row header in the label column, else a data cell, whose name is its
// text. It reads the grid each time it is asked, so it stays right as the table changes; it
// is invalid once its cell lies outside the table or the grid is gone.

#include <QAccessibleInterface>
#include <QPointer>
#include <QRect>

namespace platform {

class StringGrid;

// The block of data cells a reader is told is selected: the grid's selection when it holds
// two cells or more, else none.
QRect selectedDataBlock(const StringGrid& grid);

class StringGridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // The table's interface of a cell, as the table keeps them; a header cell is found by it.
    using CellOfTable = QAccessibleInterface* (*)(StringGrid* grid, int col, int row);

    StringGridCellAccessible(StringGrid* grid, int col, int row, CellOfTable cellOfTable);

    int gridCol() const { return col_; }
    int gridRow() const { return row_; }
    StringGrid* grid() const { return grid_; }

    // QAccessibleInterface
    bool isValid() const override;
    // None: a cell is no object of its own, and the grid's object belongs to the table.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text type) const override;
    // Cells change only as typed, under the entry rules.
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTableCellInterface, for data cells only.
    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    int columnIndex() const override;
    int rowIndex() const override;
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

private:
    bool isDataCell() const;

    QPointer<StringGrid> grid_;
    int col_;
    int row_;
    CellOfTable cellOfTable_;
};

}  // namespace platform
