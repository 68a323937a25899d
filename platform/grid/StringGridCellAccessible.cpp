/*
 * Answers a reader's questions about one cell by reading the grid and its model afresh, storing
 * nothing but the position, a guarded grid pointer and a function that finds other cells. Nearly
 * every answer starts from isValid, since a reader may hold the cell after the table has shrunk or
 * the grid has gone. Whether the position lies in the fixed rows or columns then decides the role,
 * the states and whether the table-cell interface is offered.
 */
#include "platform/grid/StringGridCellAccessible.h"

#include "platform/grid/StringGrid.h"
#include "platform/text/StringGridModel.h"

#include <QWidget>
#include <QWindow>

namespace platform {

QRect selectedDataBlock(const StringGrid& grid) {
    const StringGridModel& model = *grid.model();
    const QRect block = grid.selection().intersected(QRect(model.fixedCols(), model.fixedRows(),
                                                           model.colCount() - model.fixedCols(),
                                                           model.rowCount() - model.fixedRows()));
    if (qint64{block.width()} * block.height() < 2) {
        return {};
    }
    return block;
}

StringGridCellAccessible::StringGridCellAccessible(StringGrid* grid, int col, int row,
                                                   CellOfTable cellOfTable)
    : grid_(grid), col_(col), row_(row), cellOfTable_(cellOfTable) {}

bool StringGridCellAccessible::isValid() const {
    // The QPointer turns null when the grid is destroyed, so it must be tested before the model is
    // reached.
    return grid_ && grid_->model()->contains(col_, row_);
}

// Dereferences the grid unchecked, so callers must test isValid first.
bool StringGridCellAccessible::isDataCell() const {
    const StringGridModel& model = *grid_->model();
    return col_ >= model.fixedCols() && row_ >= model.fixedRows();
}

QWindow* StringGridCellAccessible::window() const {
    // The handle belongs to the top-level window and is null until that window has a native one.
    return grid_ ? grid_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* StringGridCellAccessible::parent() const {
    return table();
}

QAccessibleInterface* StringGridCellAccessible::table() const {
    return grid_ ? QAccessible::queryAccessibleInterface(grid_) : nullptr;
}

QString StringGridCellAccessible::text(QAccessible::Text type) const {
    // Only the name carries the text; other kinds, such as Value or Description, come back empty.
    if (type != QAccessible::Name || !isValid()) {
        return {};
    }
    return grid_->model()->cell(col_, row_);
}

QRect StringGridCellAccessible::rect() const {
    if (!isValid()) {
        return {};
    }
    const QRect inView = grid_->cellRect(col_, row_);
    // A null rectangle from the grid means the cell isn't in view, and it must not be mapped to a
    // screen position. state() reads the same result as offscreen.
    if (inView.isNull()) {
        return {};
    }
    return {grid_->viewport()->mapToGlobal(inView.topLeft()), inView.size()};
}

QAccessible::Role StringGridCellAccessible::role() const {
    if (!isValid()) {
        return QAccessible::Cell;
    }
    const StringGridModel& model = *grid_->model();
    // Rows are tested first, so a corner cell in both a fixed row and a fixed column is a column
    // header.
    if (row_ < model.fixedRows()) {
        return QAccessible::ColumnHeader;
    }
    if (col_ < model.fixedCols()) {
        return QAccessible::RowHeader;
    }
    return QAccessible::Cell;
}

QAccessible::State StringGridCellAccessible::state() const {
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    state.invisible = !grid_->isVisible();
    state.offscreen = grid_->cellRect(col_, row_).isNull();
    // Header cells stop here and never report focus or selection.
    if (!isDataCell()) {
        state.readOnly = true;
        return state;
    }
    const StringGridModel& model = *grid_->model();
    state.focusable = true;
    state.selectable = true;
    state.editable = true;
    state.focused = grid_->hasFocus() && model.col() == col_ && model.row() == row_;
    state.selected = isSelected();
    return state;
}

void* StringGridCellAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableCellInterface && isValid() && isDataCell()) {
        return static_cast<QAccessibleTableCellInterface*>(this);
    }
    return nullptr;
}

bool StringGridCellAccessible::isSelected() const {
    return isValid() && selectedDataBlock(*grid_).contains(col_, row_);
}

QList<QAccessibleInterface*> StringGridCellAccessible::columnHeaderCells() const {
    // The header is fetched through the function given at construction, not created here, so this
    // cell doesn't own it. A null result becomes an empty list, not a list holding nullptr.
    QAccessibleInterface* header =
        isValid() && grid_->model()->fixedRows() > 0 ? cellOfTable_(grid_, col_, 0) : nullptr;
    if (!header) {
        return {};
    }
    return {header};
}

QList<QAccessibleInterface*> StringGridCellAccessible::rowHeaderCells() const {
    QAccessibleInterface* header =
        isValid() && grid_->model()->fixedCols() > 0 ? cellOfTable_(grid_, 0, row_) : nullptr;
    if (!header) {
        return {};
    }
    return {header};
}

int StringGridCellAccessible::columnIndex() const {
    // Data numbering: grid column 3 with one fixed column gives 2. A header column gives a
    // negative number too, so -1 alone doesn't prove the cell invalid.
    return isValid() ? col_ - grid_->model()->fixedCols() : -1;
}

int StringGridCellAccessible::rowIndex() const {
    return isValid() ? row_ - grid_->model()->fixedRows() : -1;
}

}  // namespace platform
