/*
 * Answers Qt's accessibility queries from the grid's model and viewport, and sends events when the
 * grid reports a change. Every cell handed out goes through gridCell, which keeps one registered
 * interface per cell in a hash and stamps it with a rising counter. When the hash grows too large,
 * a queued call removes the stalest cells that are neither on screen nor under the cursor. Two
 * numberings meet here: the grid's own, with header rows and columns, and the reader's table,
 * which counts data cells from 0, so the fixed counts are added or subtracted wherever they cross.
 */
#include "platform/grid/StringGridAccessible.h"

#include "platform/grid/StringGrid.h"
#include "platform/grid/StringGridCellAccessible.h"
#include "platform/text/StringGridModel.h"

#include <QAccessibleEvent>

#include <algorithm>
#include <limits>
#include <vector>

namespace platform {

namespace {

constexpr qint64 kMaxInt = std::numeric_limits<int>::max();

// Packs the column into the upper 32 bits and the row into the lower: column 2, row 5 gives
// 0x0000000200000005. Going through quint32 keeps a negative row from sign-extending over the
// column half. Code that unpacks a key must use the same order.
quint64 key(int col, int row) {
    return (quint64{static_cast<quint32>(col)} << 32) | static_cast<quint32>(row);
}

// Caps only the upper end, so callers must pass a value that is not below the range of int.
int clampToInt(qint64 value) {
    return static_cast<int>(std::min(value, kMaxInt));
}

// Returning nullptr tells Qt that this factory doesn't handle the class, so it goes on looking
// elsewhere. Ownership of the new interface passes to Qt.
QAccessibleInterface* makeInterface(const QString& className, QObject* object) {
    if (className != QLatin1String(StringGrid::staticMetaObject.className())) {
        return nullptr;
    }
    auto* grid = qobject_cast<StringGrid*>(object);
    return grid ? new StringGridAccessible(grid) : nullptr;
}

}  // namespace

// The sizes at creation are the baseline that reportSizeChanged compares with later.
StringGridAccessible::StringGridAccessible(StringGrid* grid)
    : QAccessibleWidget(grid, QAccessible::Table),
      knownCols_(grid->model()->colCount()),
      knownRows_(grid->model()->rowCount()) {}

// The cells are registered with QAccessible under their ids and have no QObject whose end would
// remove them, so the table must delete them itself.
StringGridAccessible::~StringGridAccessible() {
    for (const Kept& cell : std::as_const(cells_)) {
        QAccessible::deleteAccessibleInterface(cell.id);
    }
}

void StringGridAccessible::installFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(&makeInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

StringGrid* StringGridAccessible::grid() const {
    return static_cast<StringGrid*>(widget());
}

// The query creates the interface if the grid has none yet. The cast gives nullptr when there is
// no interface or it is of another class, so callers must check.
StringGridAccessible* StringGridAccessible::of(StringGrid* grid) {
    return dynamic_cast<StringGridAccessible*>(QAccessible::queryAccessibleInterface(grid));
}

// Finds the kept cell or makes and registers a new one; either way it gets the newest stamp, which
// is what protects it from the next clean-up. The cache stays the owner, so callers must not
// delete the result.
StringGridCellAccessible* StringGridAccessible::gridCell(int col, int row) const {
    if (!grid()->model()->contains(col, row)) {
        return nullptr;
    }
    const quint64 k = key(col, row);
    if (const auto it = cells_.find(k); it != cells_.end()) {
        // Qt may no longer know the id; then the code falls through, and the insert below replaces
        // the stale entry under the same key.
        if (QAccessibleInterface* made = QAccessible::accessibleInterface(it->id)) {
            it->asked = ++asked_;
            return static_cast<StringGridCellAccessible*>(made);
        }
    }
    auto* cell = new StringGridCellAccessible(grid(), col, row);
    cells_.insert(k, Kept{QAccessible::registerAccessibleInterface(cell), ++asked_});
    if (cells_.size() > kMaxKeptCells) {
        // Removal is only queued here, since deleting at once could invalidate cells already
        // collected by a caller such as selectedCells.
        dropCellsSoon();
    }
    return cell;
}

// The flag folds any number of requests into one queued call until that call has run.
void StringGridAccessible::dropCellsSoon() const {
    if (dropPending_) {
        return;
    }
    dropPending_ = true;
    StringGrid* const grid = this->grid();
    // With the grid as context, Qt discards the call if the grid is destroyed first. The table is
    // looked up again when the call runs, because capturing this would dangle if the interface had
    // been deleted meanwhile.
    QMetaObject::invokeMethod(
        grid,
        [grid] {
            if (StringGridAccessible* table = of(grid)) {
                table->dropCellsOffScreen();
            }
        },
        Qt::QueuedConnection);
}

void StringGridAccessible::dropCellsOffScreen() {
    // Cleared before the early return below; otherwise no later overflow could queue another
    // clean-up.
    dropPending_ = false;
    const OnScreen rows = rowsOnScreen();
    const OnScreen cols = colsOnScreen();
    const StringGridModel& model = *grid()->model();
    const auto mayGo = [&](quint64 k) {
        const auto col = static_cast<int>(static_cast<quint32>(k >> 32));
        const auto row = static_cast<int>(static_cast<quint32>(k));
        const bool onScreen = rows.indexOf(row) >= 0 && cols.indexOf(col) >= 0;
        return !onScreen && !(col == model.col() && row == model.row());
    };
    // Collects the stamps of removable cells only, so cells on screen and the cursor's don't use
    // up the quota.
    std::vector<quint64> asked;
    for (auto it = cells_.cbegin(); it != cells_.cend(); ++it) {
        if (mayGo(it.key())) {
            asked.push_back(it->asked);
        }
    }
    const std::size_t keep = kMaxKeptCells / 2;
    if (asked.size() <= keep) {
        return;
    }
    const auto firstKept = asked.end() - static_cast<std::ptrdiff_t>(keep);
    // Partitions without a full sort: *firstKept becomes the smallest stamp among the newest
    // `keep`. Stamps are unique because the counter rises on each request, so with 1100 removable
    // cells exactly 600 are older and go, and 500 stay. The early return above guarantees that
    // firstKept lies inside the vector.
    std::nth_element(asked.begin(), firstKept, asked.end());
    for (auto it = cells_.begin(); it != cells_.end();) {
        if (it->asked < *firstKept && mayGo(it.key())) {
            QAccessible::deleteAccessibleInterface(it->id);
            it = cells_.erase(it);
        } else {
            ++it;
        }
    }
}

// ---- What the grid reports ---------------------------------------------------------------

void StringGridAccessible::reportCurrentCellFocused(StringGrid* grid) {
    if (!QAccessible::isActive()) {
        return;
    }
    if (StringGridAccessible* table = of(grid)) {
        const StringGridModel& model = *grid->model();
        if (StringGridCellAccessible* cell = table->gridCell(model.col(), model.row())) {
            QAccessibleEvent event(cell, QAccessible::Focus);
            QAccessible::updateAccessibility(&event);
        }
    }
}

void StringGridAccessible::reportCellTextChanged(StringGrid* grid, int col, int row) {
    if (!QAccessible::isActive()) {
        return;
    }
    // A cell no reader has asked for needs no news; so a cleared block costs nothing here.
    if (StringGridAccessible* table = of(grid); table && table->cells_.contains(key(col, row))) {
        table->sendNameChanged(table->gridCell(col, row));
    }
}

void StringGridAccessible::reportAllTextsChanged(StringGrid* grid) {
    if (!QAccessible::isActive()) {
        return;
    }
    // Walks only the cells already made. A key whose cell has since left the table yields nullptr
    // from gridCell, which sendNameChanged ignores.
    if (StringGridAccessible* table = of(grid)) {
        // A copy: a reader answering the news may ask for more cells.
        const QList<quint64> made = table->cells_.keys();
        for (const quint64 k : made) {
            const auto col = static_cast<int>(static_cast<quint32>(k >> 32));
            const auto row = static_cast<int>(static_cast<quint32>(k));
            table->sendNameChanged(table->gridCell(col, row));
        }
    }
}

// Tells readers which data rows and columns came or went, judged by the counts last reported. A
// table interface first created by this call already holds the new counts and has no cells, so it
// sends nothing.
void StringGridAccessible::reportSizeChanged(StringGrid* grid) {
    if (!QAccessible::isActive()) {
        return;
    }
    StringGridAccessible* table = of(grid);
    if (!table) {
        return;
    }
    // Done before any event goes out, so that a reader reacting to one finds no kept cell beyond
    // the new edges.
    table->dropCellsOutside();
    const StringGridModel& model = *grid->model();
    const int rows = model.rowCount();
    const int cols = model.colCount();
    if (rows == table->knownRows_ && cols == table->knownCols_) {
        // The row labels changed their prefix.
        reportAllTextsChanged(grid);
        return;
    }
    const auto report = [&](bool byRows, int before, int after) {
        if (before == after) {
            return;
        }
        using Change = QAccessibleTableModelChangeEvent;
        // Changes are reported as happening at the end of the table, in data numbering. With one
        // fixed row, growing from 5 to 8 rows gives first = 5 - 1 = 4 and last = 8 - 1 - 1 = 6,
        // the three new data rows. The max with 0 keeps the indices from going negative when a
        // count is no larger than the fixed part.
        const int fixed = byRows ? model.fixedRows() : model.fixedCols();
        const bool grew = after > before;
        Change event(grid, byRows ? (grew ? Change::RowsInserted : Change::RowsRemoved)
                                  : (grew ? Change::ColumnsInserted : Change::ColumnsRemoved));
        const int first = std::max(0, std::min(before, after) - fixed);
        const int last = std::max(0, std::max(before, after) - 1 - fixed);
        if (byRows) {
            event.setFirstRow(first);
            event.setLastRow(last);
        } else {
            event.setFirstColumn(first);
            event.setLastColumn(last);
        }
        QAccessible::updateAccessibility(&event);
    };
    // Both counts are stored before the first event is sent, so a nested size report compares with
    // the new size and doesn't announce the same change twice.
    const int rowsBefore = std::exchange(table->knownRows_, rows);
    const int colsBefore = std::exchange(table->knownCols_, cols);
    report(true, rowsBefore, rows);
    report(false, colsBefore, cols);
}

void StringGridAccessible::sendNameChanged(StringGridCellAccessible* cell) const {
    if (cell) {
        QAccessibleEvent event(cell, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

// Unlike the queued clean-up, this deletes at once and ignores screen and stamps: position outside
// the model is the only test. The id is used before erase, which destroys the entry and returns
// the next one.
void StringGridAccessible::dropCellsOutside() {
    const StringGridModel& model = *grid()->model();
    for (auto it = cells_.begin(); it != cells_.end();) {
        const auto col = static_cast<int>(static_cast<quint32>(it.key() >> 32));
        const auto row = static_cast<int>(static_cast<quint32>(it.key()));
        if (model.contains(col, row)) {
            ++it;
        } else {
            QAccessible::deleteAccessibleInterface(it->id);
            it = cells_.erase(it);
        }
    }
}

// ---- Children: the cells on screen, row by row --------------------------------------------

int StringGridAccessible::OnScreen::indexOf(int n) const {
    if (n < fixed) {
        return n;
    }
    return n >= first && n - first < count ? fixed + (n - first) : -1;
}

StringGridAccessible::OnScreen StringGridAccessible::rowsOnScreen() const {
    const StringGrid& g = *grid();
    // A viewport without height shows no header either, so the fixed rows count only when there is
    // some.
    const int fixed = g.viewport()->height() > 0 ? g.model()->fixedRows() : 0;
    return {fixed, g.topRow(), g.rowsInView()};
}

StringGridAccessible::OnScreen StringGridAccessible::colsOnScreen() const {
    const StringGrid& g = *grid();
    const int fixed = g.viewport()->width() > 0 ? g.model()->fixedCols() : 0;
    return {fixed, g.leftCol(), g.colsInView()};
}

int StringGridAccessible::childCount() const {
    return rowsOnScreen().size() * colsOnScreen().size();
}

// Children are numbered row by row: with 4 columns on screen, index 9 is row place 9 / 4 = 2 and
// column place 9 % 4 = 1. The range check also rejects every index when no column shows, which
// keeps the divisions from dividing by zero.
QAccessibleInterface* StringGridAccessible::child(int index) const {
    const OnScreen cols = colsOnScreen();
    const OnScreen rows = rowsOnScreen();
    if (index < 0 || index >= rows.size() * cols.size()) {
        return nullptr;
    }
    return gridCell(cols.at(index % cols.size()), rows.at(index / cols.size()));
}

// Uses the same row-by-row numbering as child(), so the two must change together. A cell of
// another grid, outside the table or scrolled out of view gives -1.
int StringGridAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* cell = dynamic_cast<const StringGridCellAccessible*>(child);
    if (!cell || cell->grid() != grid() || !cell->isValid()) {
        return -1;
    }
    const OnScreen cols = colsOnScreen();
    const int row = rowsOnScreen().indexOf(cell->gridRow());
    const int col = cols.indexOf(cell->gridCol());
    return row < 0 || col < 0 ? -1 : row * cols.size() + col;
}

// Takes screen coordinates. Points outside the viewport are refused first, and a negative column
// from the grid means that no cell lies there.
QAccessibleInterface* StringGridAccessible::childAt(int x, int y) const {
    const QWidget* viewport = grid()->viewport();
    const QPoint local = viewport->mapFromGlobal(QPoint(x, y));
    if (!viewport->rect().contains(local)) {
        return nullptr;
    }
    const QPoint cell = grid()->cellAt(local);
    return cell.x() < 0 ? nullptr : gridCell(cell.x(), cell.y());
}

QAccessibleInterface* StringGridAccessible::focusChild() const {
    if (!grid()->hasFocus()) {
        return nullptr;
    }
    const StringGridModel& model = *grid()->model();
    return gridCell(model.col(), model.row());
}

void* StringGridAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface) {
        // The caller gets a void* and reads it as the table interface, so the cast must select
        // that base; a plain this could point at the wrong part of the object.
        return static_cast<QAccessibleTableInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

// ---- The table of data cells -------------------------------------------------------------

int StringGridAccessible::columnCount() const {
    const StringGridModel& model = *grid()->model();
    return model.colCount() - model.fixedCols();
}

int StringGridAccessible::rowCount() const {
    const StringGridModel& model = *grid()->model();
    return model.rowCount() - model.fixedRows();
}

// Takes row before column, while gridCell takes column before row. With one fixed row and column,
// data cell (0, 0) is grid cell (1, 1).
QAccessibleInterface* StringGridAccessible::cellAt(int row, int column) const {
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) {
        return nullptr;
    }
    const StringGridModel& model = *grid()->model();
    return gridCell(column + model.fixedCols(), row + model.fixedRows());
}

QString StringGridAccessible::columnDescription(int column) const {
    const StringGridModel& model = *grid()->model();
    if (column < 0 || column >= columnCount() || model.fixedRows() == 0) {
        return {};
    }
    // The description comes from grid row 0, even if more than one row is fixed.
    return model.cell(column + model.fixedCols(), 0);
}

QString StringGridAccessible::rowDescription(int row) const {
    const StringGridModel& model = *grid()->model();
    if (row < 0 || row >= rowCount() || model.fixedCols() == 0) {
        return {};
    }
    return model.cell(0, row + model.fixedRows());
}

QRect StringGridAccessible::selectedBlock(const StringGrid& grid) {
    const StringGridModel& model = *grid.model();
    // Clips the header part off the selection. The product is computed in 64 bits because a block
    // of many rows and columns can exceed int.
    const QRect block = grid.selection().intersected(QRect(model.fixedCols(), model.fixedRows(),
                                                           model.colCount() - model.fixedCols(),
                                                           model.rowCount() - model.fixedRows()));
    if (qint64{block.width()} * block.height() < 2) {
        return {};
    }
    return block;
}

int StringGridAccessible::selectedCellCount() const {
    const QRect block = selectedBlock(*grid());
    return block.isEmpty() ? 0 : clampToInt(qint64{block.width()} * block.height());
}

// Lists row by row up to the limit: a block 300 columns wide gives three full rows and 100 cells
// of the fourth. selectedCellCount still tells the block's size, so the two can differ.
QList<QAccessibleInterface*> StringGridAccessible::selectedCells() const {
    const QRect block = selectedBlock(*grid());
    QList<QAccessibleInterface*> cells;
    for (int row = block.top(); !block.isEmpty() && row <= block.bottom(); ++row) {
        for (int col = block.left(); col <= block.right(); ++col) {
            if (cells.size() == kMaxListedCells) {
                return cells;
            }
            cells.append(gridCell(col, row));
        }
    }
    return cells;
}

// A column counts as selected only when the block covers all data rows; the row functions apply
// the same test across the columns.
int StringGridAccessible::selectedColumnCount() const {
    const QRect block = selectedBlock(*grid());
    return !block.isEmpty() && block.height() == rowCount() ? block.width() : 0;
}

int StringGridAccessible::selectedRowCount() const {
    const QRect block = selectedBlock(*grid());
    return !block.isEmpty() && block.width() == columnCount() ? block.height() : 0;
}

QList<int> StringGridAccessible::selectedColumns() const {
    QList<int> columns;
    const QRect block = selectedBlock(*grid());
    if (!block.isEmpty() && block.height() == rowCount()) {
        const int fixed = grid()->model()->fixedCols();
        for (int col = block.left(); col <= block.right(); ++col) {
            columns.append(col - fixed);
        }
    }
    return columns;
}

QList<int> StringGridAccessible::selectedRows() const {
    QList<int> rows;
    const QRect block = selectedBlock(*grid());
    if (!block.isEmpty() && block.width() == columnCount()) {
        const int fixed = grid()->model()->fixedRows();
        // Stops the list at kMaxListedCells rows: a block from row 1 to 5000 is listed up to row
        // 1000, while selectedRowCount gives 5000.
        const int last = std::min(block.bottom(), block.top() + kMaxListedCells - 1);
        for (int row = block.top(); row <= last; ++row) {
            rows.append(row - fixed);
        }
    }
    return rows;
}

bool StringGridAccessible::isColumnSelected(int column) const {
    const QRect block = selectedBlock(*grid());
    const int fixed = grid()->model()->fixedCols();
    // The block is in grid numbering and the argument in data numbering, so the fixed columns are
    // taken off both edges.
    return !block.isEmpty() && block.height() == rowCount() && column >= block.left() - fixed &&
           column <= block.right() - fixed;
}

bool StringGridAccessible::isRowSelected(int row) const {
    const QRect block = selectedBlock(*grid());
    const int fixed = grid()->model()->fixedRows();
    return !block.isEmpty() && block.width() == columnCount() && row >= block.top() - fixed &&
           row <= block.bottom() - fixed;
}

}  // namespace platform
