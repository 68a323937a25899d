/*
 * Keeps a grid's texts in two stores: bulk data lies in blocks_, packed lists that start at column
 * 1, row 1, and other cells go to the map cells_. Blocks are layered newest first; a lookup takes
 * the first block that reaches the cell, then cells_, then the generated row label. A cell within
 * a block has no entry in cells_, so scans can treat the two stores apart. Block lists are shared
 * with snapshots and copied before a write. While recording is on, cell writes put the old text in
 * edit_ first; takeEdit hands that out and applyEdit swaps it in.
 */
#include "platform/text/StringGridModel.h"

#include "platform/text/Errors.h"
#include "platform/text/IntegerText.h"

#include <algorithm>
#include <iterator>
#include <new>
#include <stdexcept>

namespace platform {

StringGridModel::StringGridModel(int colCount, int rowCount, QObject* parent)
    : QObject(parent), colCount_(std::max(colCount, 1)), rowCount_(std::max(rowCount, 1)) {
    // Room for one block up front, so the first setDataCells finds its reservation already made.
    blocks_.reserve(1);
    clampCursor();
}

// Counts below 1 become 1. Texts beyond a smaller count stay in cells_ and blocks_, so growing the
// grid again brings them back.
void StringGridModel::setColCount(int count) {
    count = std::max(count, 1);
    if (count == colCount_) {
        return;
    }
    // Only the first count since the last takeEdit is kept: going 5, 6, 7 leaves 5 as the one to
    // return to.
    if (recording_ && !edit_.colCount_) {
        edit_.colCount_ = colCount_;
    }
    colCount_ = count;
    // The cursor is brought inside first, so listeners to sizeChanged read a position that fits
    // the new count.
    clampCursor();
    emit sizeChanged();
}

void StringGridModel::setRowCount(int count) {
    count = std::max(count, 1);
    if (count == rowCount_) {
        return;
    }
    if (recording_ && !edit_.rowCount_) {
        edit_.rowCount_ = rowCount_;
    }
    rowCount_ = count;
    clampCursor();
    emit sizeChanged();
}

// Finds the block that shows the cell, or -1 for row 0, column 0 and cells beyond the blocks;
// `index` is set only on success. The first match must win, as older blocks further back may still
// hold outdated texts for the same cell.
int StringGridModel::blockOf(int col, int row, qsizetype& index) const {
    if (col < 1 || row < 1) {
        return -1;
    }
    for (std::size_t k = 0; k < blocks_.size(); ++k) {
        const DataBlock& block = blocks_[k];
        if (col <= block.cols && row <= block.rows) {
            index = block.indexOf(col, row);
            return static_cast<int>(k);
        }
    }
    return -1;
}

// The rows of column `col` hidden from block k by the blocks before it. Blocks start at row 1, so
// the tallest one wide enough decides: with 3 x 10 and 5 x 4 (columns x rows) in front, column 2
// has 10 rows covered and column 4 has 4.
int StringGridModel::rowsCoveredAbove(std::size_t k, int col) const {
    int covered = 0;
    for (std::size_t j = 0; j < k; ++j) {
        if (blocks_[j].cols >= col) {
            covered = std::max(covered, blocks_[j].rows);
        }
    }
    return covered;
}

// Copy on write: a list also held by a State or by a caller of dataCells is cloned whole before
// this block changes it, so the other holders keep the old texts. Call it only when a write is
// certain, since the clone costs as much as the list.
PackedTexts& StringGridModel::ownTexts(DataBlock& block) {
    if (block.texts.use_count() != 1) {
        block.texts = std::make_shared<PackedTexts>(*block.texts);
    }
    // Every block is made as a changeable PackedTexts; const only keeps its sharers off it.
    return const_cast<PackedTexts&>(*block.texts);
}

QString StringGridModel::cell(int col, int row) const {
    if (col < 0 || row < 0) {
        return {};
    }
    qsizetype index = 0;
    if (const int k = blockOf(col, row, index); k >= 0) {
        return blocks_[static_cast<std::size_t>(k)].texts->text(index);
    }
    // An entry wins over the label even when its text is empty; that is how a label cell is shown
    // blank.
    const auto it = cells_.constFind(key(col, row));
    if (it != cells_.constEnd()) {
        return *it;
    }
    if (isLabelCell(col, row)) {
        return rowLabel(row);
    }
    return {};
}

QString StringGridModel::cellStart(int col, int row, qsizetype length) const {
    qsizetype index = 0;
    if (const int k = blockOf(col, row, index); k >= 0) {
        return blocks_[static_cast<std::size_t>(k)].texts->textStart(index, length);
    }
    return cell(col, row).left(length);  // implicitly shared: no copy of a stored text
}

void StringGridModel::setCell(int col, int row, const QString& text) {
    if (col < 0 || row < 0) {
        return;
    }
    qsizetype index = 0;
    if (const int b = blockOf(col, row, index); b >= 0) {
        DataBlock& block = blocks_[static_cast<std::size_t>(b)];
        if (block.texts->equals(index, text)) {
            return;
        }
        // The old text has to be read before set overwrites it.
        recordCell(key(col, row));
        ownTexts(block).set(index, text);
        emit cellChanged(col, row);
        return;
    }
    const quint64 k = key(col, row);
    auto it = cells_.find(k);
    // A label cell stores only what differs from its label. Typing the label itself removes the
    // entry, and an empty text is stored as an entry, because removing it would bring the label
    // back.
    if (isLabelCell(col, row)) {
        const QString label = rowLabel(row);
        const QString old = it != cells_.end() ? *it : label;
        if (old != text) {
            recordCell(k);
            it = cells_.find(k);
        }
        // This runs even if nothing visible changed: an entry that has come to equal the label,
        // say after a new prefix, is dropped here without a signal.
        if (text == label) {
            if (it != cells_.end()) {
                cells_.erase(it);
            }
        } else {
            cells_.insert(k, text);
        }
        if (old != text) {
            emit cellChanged(col, row);
        }
        return;
    }
    // Outside label cells an empty text means no entry, so clearing a cell that has none is no
    // change and sends no signal.
    if (text.isEmpty()) {
        if (it == cells_.end()) {
            return;
        }
        recordCell(k);
        cells_.remove(k);
    } else {
        if (it != cells_.end() && *it == text) {
            return;
        }
        recordCell(k);
        cells_.insert(k, text);
    }
    emit cellChanged(col, row);
}

bool StringGridModel::cellIsEmpty(int col, int row) const {
    if (col < 0 || row < 0) {
        return true;
    }
    qsizetype index = 0;
    if (const int k = blockOf(col, row, index); k >= 0) {
        return blocks_[static_cast<std::size_t>(k)].texts->isEmpty(index);
    }
    const auto it = cells_.constFind(key(col, row));
    if (it != cells_.constEnd()) {
        return it->isEmpty();
    }
    return !isLabelCell(col, row);
}

bool StringGridModel::cellEquals(int col, int row, QStringView text) const {
    qsizetype index = 0;
    if (const int k = blockOf(col, row, index); k >= 0) {
        return blocks_[static_cast<std::size_t>(k)].texts->equals(index, text);
    }
    return cell(col, row) == text;
}

std::optional<std::int32_t> StringGridModel::tryCellNumber(int col, int row) const {
    qsizetype index = 0;
    if (const int k = blockOf(col, row, index); k >= 0) {
        return blocks_[static_cast<std::size_t>(k)].texts->number(index);
    }
    return tryStrToInt(cell(col, row));
}

std::int32_t StringGridModel::cellNumber(int col, int row) const {
    qsizetype index = 0;
    if (const int k = blockOf(col, row, index); k >= 0) {
        // Reads the number from the packed form; a QString is built only for the error message.
        const PackedTexts& texts = *blocks_[static_cast<std::size_t>(k)].texts;
        if (const auto value = texts.number(index)) {
            return *value;
        }
        throw ConvertError(convertErrorMessage(texts.text(index)));
    }
    return StrToInt(cell(col, row));
}

// Lays a whole table over the data cells. The list must be non-null and run column by column,
// without column 0 and row 0: a grid of 4 columns and 11 rows takes 3 * 10 = 30 texts. Nothing
// goes to edit_, so to go back a caller needs a State taken before.
void StringGridModel::setDataCells(std::shared_ptr<const PackedTexts> texts) {
    const qint64 cols = colCount_ - 1;
    const qint64 rows = rowCount_ - 1;
    if (texts->size() != std::max<qint64>(cols, 0) * std::max<qint64>(rows, 0)) {
        throw std::invalid_argument("setDataCells: the texts do not fit the data cells");
    }
    if (texts->size() == 0) {
        return;
    }
    // May throw, so it comes before the first change.
    blocks_.reserve(blocks_.size() + 1);
    // Nothing below allocates: the table changes completely or not at all.
    for (auto it = cells_.begin(); it != cells_.end();) {
        const int c = colOf(it.key());
        const int r = rowOf(it.key());
        // Entries under the new block must go: lookups would no longer reach them, yet anyText and
        // storedCellCount would still count them.
        it = c >= 1 && c <= cols && r >= 1 && r <= rows ? cells_.erase(it) : std::next(it);
    }
    blocks_.insert(blocks_.begin(),
                   DataBlock{std::move(texts), static_cast<int>(cols), static_cast<int>(rows)});
    for (std::size_t k = 1; k < blocks_.size();) {
        // The block's last column is the one fewest blocks in front reach, so if all its rows are
        // covered there, they are covered in every column. Behind a new 5 x 100 block an old 5 x
        // 80 one goes, while a 7 x 80 one stays for columns 6 and 7.
        if (rowsCoveredAbove(k, blocks_[k].cols) >= blocks_[k].rows) {
            blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(k));  // hidden entirely
        } else {
            ++k;
        }
    }
    try {
        blocks_.reserve(blocks_.size() + 1);  // so that the next Open changes nothing it cannot end
    } catch (const std::bad_alloc&) {
        // The next setDataCells tries again before it changes anything.
    }
    emit textsReplaced();
}

// The data cells as one list, column by column. A front block of exactly the grid's size is handed
// out shared, without copying; otherwise a new list is put together from the visible parts.
std::shared_ptr<const PackedTexts> StringGridModel::dataCells() const {
    const int cols = colCount_ - 1;
    const int rows = rowCount_ - 1;
    if (!blocks_.empty() && blocks_[0].cols == cols && blocks_[0].rows == rows) {
        return blocks_[0].texts;
    }
    auto texts = std::make_shared<PackedTexts>();
    if (cols < 1 || rows < 1) {
        return texts;
    }
    texts->reserve(qsizetype{cols} * rows);
    for (int c = 1; c <= cols; ++c) {
        // Rows of this column already appended. With blocks of 3 x 10 and 5 x 20 and 25 data rows,
        // column 2 takes rows 1 to 10 from the first, 11 to 20 from the second and 21 to 25 from
        // cells_; column 4 skips the first block.
        int covered = 0;
        for (const DataBlock& block : blocks_) {
            if (block.cols < c || block.rows <= covered) {
                continue;
            }
            const int last = std::min(block.rows, rows);
            if (last > covered) {
                texts->appendRange(*block.texts, block.indexOf(c, covered + 1), last - covered);
            }
            covered = block.rows;
            if (covered >= rows) {
                break;
            }
        }
        // Cells without an entry still append an empty text, or the later ones would move out of
        // place.
        for (int r = covered + 1; r <= rows; ++r) {
            const auto it = cells_.constFind(key(c, r));
            texts->append(it != cells_.constEnd() ? QStringView(*it) : QStringView());
        }
    }
    return texts;
}

// An upper bound on the stored texts: it includes block texts hidden by newer blocks and empty
// entries that blank a label.
qsizetype StringGridModel::storedCellCount() const {
    qsizetype count = cells_.size();
    for (const DataBlock& block : blocks_) {
        count += block.texts->nonEmptyCount();
    }
    return count;
}

bool StringGridModel::blocksHoldText(int firstCol, int firstRow, int lastCol, int lastRow) const {
    for (std::size_t k = 0; k < blocks_.size(); ++k) {
        const DataBlock& block = blocks_[k];
        const int lastInBlock = std::min(lastCol, block.cols);
        for (int c = std::max(firstCol, 1); c <= lastInBlock; ++c) {
            // Starts below the rows hidden by newer blocks, whose old texts must not count. Rows
            // of one column are adjacent in the list, so a single anyText call covers the run.
            const int r0 = std::max({firstRow, 1, rowsCoveredAbove(k, c) + 1});
            const int r1 = std::min(lastRow, block.rows);
            if (r0 <= r1 && block.texts->anyText(block.indexOf(c, r0), block.indexOf(c, r1))) {
                return true;
            }
        }
    }
    return false;
}

void StringGridModel::clearInBlocks(int firstCol, int firstRow, int lastCol, int lastRow) {
    for (std::size_t k = 0; k < blocks_.size(); ++k) {
        DataBlock& block = blocks_[k];
        const int lastInBlock = std::min(lastCol, block.cols);
        for (int c = std::max(firstCol, 1); c <= lastInBlock; ++c) {
            const int r0 = std::max({firstRow, 1, rowsCoveredAbove(k, c) + 1});
            const int r1 = std::min(lastRow, block.rows);
            // Skipping runs without text also spares a shared list from being cloned for nothing.
            if (r0 > r1 || !block.texts->anyText(block.indexOf(c, r0), block.indexOf(c, r1))) {
                continue;
            }
            for (int r = r0; r <= r1; ++r) {
                const qsizetype index = block.indexOf(c, r);
                if (!block.texts->isEmpty(index)) {
                    recordCell(key(c, r));
                    ownTexts(block).set(index, QStringView());
                    emit cellChanged(c, r);
                }
            }
        }
    }
}

// Changes all generated labels at once, so it sends sizeChanged instead of a signal per row. The
// old prefix is not put in edit_.
void StringGridModel::setRowLabelPrefix(const QString& prefix) {
    labelPrefix_ = prefix;
    emit sizeChanged();
}

// Removes the entries of column 0 in these rows so that the generated labels show again. Without a
// prefix there are no labels to return to, and the texts stay.
void StringGridModel::resetRowLabels(int first, int last) {
    first = std::max(first, 1);
    if (labelPrefix_.isEmpty() || last < first) {
        return;
    }
    QList<int> rows;
    for (auto it = cells_.begin(); it != cells_.end();) {
        const int r = rowOf(it.key());
        if (colOf(it.key()) == 0 && r >= first && r <= last) {
            const bool wasLabel = *it == rowLabel(r);
            if (recording_ && !wasLabel && !edit_.recorded_.contains(it.key())) {
                edit_.recorded_.insert(it.key(), static_cast<qsizetype>(edit_.cells_.size()));
                edit_.cells_.emplace_back(it.key(), *it);
            }
            it = cells_.erase(it);
            if (!wasLabel) {
                rows.append(r);
            }
        } else {
            ++it;
        }
    }
    // Signals wait until the scan is over, because a listener that calls setCell could change
    // cells_ under the iterator.
    for (int r : rows) {
        emit cellChanged(0, r);
    }
}

bool StringGridModel::anyText(int firstCol, int firstRow, int lastCol, int lastRow) const {
    firstCol = std::max(firstCol, 0);
    firstRow = std::max(firstRow, 0);
    if (lastCol < firstCol || lastRow < firstRow) {
        return false;
    }
    if (blocksHoldText(firstCol, firstRow, lastCol, lastRow)) {
        return true;
    }
    const qint64 area = (qint64{lastCol} - firstCol + 1) * (qint64{lastRow} - firstRow + 1);
    // Takes the shorter way: 100 cells against 5000 entries are looked up one by one, a million
    // cells against 40 entries by scanning the entries.
    if (area <= cells_.size()) {
        // 64-bit counters, as an int could not step past a last column or row of INT_MAX.
        for (qint64 c = firstCol; c <= lastCol; ++c) {
            for (qint64 r = firstRow; r <= lastRow; ++r) {
                if (!cellIsEmpty(static_cast<int>(c), static_cast<int>(r))) {
                    return true;
                }
            }
        }
        return false;
    }
    // A block larger than what is stored: only stored texts and unhidden labels count.
    const bool labels = firstCol == 0 && !labelPrefix_.isEmpty() && lastRow >= 1;
    const qint64 labelRows = labels ? qint64{lastRow} - std::max(firstRow, 1) + 1 : 0;
    qint64 hiddenLabels = 0;
    for (auto it = cells_.cbegin(); it != cells_.cend(); ++it) {
        const int c = colOf(it.key());
        const int r = rowOf(it.key());
        if (c < firstCol || c > lastCol || r < firstRow || r > lastRow) {
            continue;
        }
        if (!it->isEmpty()) {
            return true;
        }
        if (isLabelCell(c, r)) {
            ++hiddenLabels;
        }
    }
    // Some label shows if fewer are blanked than there are label rows: for rows 1 to 3 with two
    // blanked, 2 < 3 gives true. Without labels this is 0 < 0, false.
    return hiddenLabels < labelRows;
}

// An empty range of columns counts as all text.
bool StringGridModel::allText(int row, int firstCol, int lastCol) const {
    firstCol = std::max(firstCol, 0);
    if (lastCol < firstCol) {
        return true;
    }
    // Besides the stored texts only one label cell can hold text.
    if (qint64{lastCol} - firstCol + 1 > storedCellCount() + 1) {
        return false;
    }
    for (qint64 c = firstCol; c <= lastCol; ++c) {
        if (cellIsEmpty(static_cast<int>(c), row)) {
            return false;
        }
    }
    return true;
}

// Clears stored texts but leaves label cells as they are, typed ones included.
void StringGridModel::clearBlock(int firstCol, int firstRow, int lastCol, int lastRow) {
    // Keys are gathered first, since removing entries would upset the running iteration.
    QList<quint64> keys;
    for (auto it = cells_.cbegin(); it != cells_.cend(); ++it) {
        const int c = colOf(it.key());
        const int r = rowOf(it.key());
        if (c >= firstCol && c <= lastCol && r >= firstRow && r <= lastRow && !isLabelCell(c, r)) {
            keys.append(it.key());
        }
    }
    for (quint64 k : keys) {
        recordCell(k);
        cells_.remove(k);
        emit cellChanged(colOf(k), rowOf(k));
    }
    clearInBlocks(firstCol, firstRow, lastCol, lastRow);
}

// Drops the texts but keeps counts, cursor and label prefix. Nothing is recorded in edit_.
void StringGridModel::clearTexts() {
    if (cells_.isEmpty() && blocks_.empty()) {
        return;
    }
    cells_ = {};
    blocks_.clear();
    emit textsCleared();
}

void StringGridModel::setCol(int col) {
    col = std::clamp(col, fixedCols(), colCount_ - 1);
    if (col == col_) {
        return;
    }
    col_ = col;
    emit cursorMoved(col_, row_);
}

void StringGridModel::setRow(int row) {
    row = std::clamp(row, fixedRows(), rowCount_ - 1);
    if (row == row_) {
        return;
    }
    row_ = row;
    emit cursorMoved(col_, row_);
}

// A cheap snapshot: cells_ is implicitly shared by Qt and the blocks share their lists. Later
// writes to a block go through ownTexts, which leaves the snapshot's list alone.
StringGridModel::State StringGridModel::state() const {
    State state;
    state.colCount_ = colCount_;
    state.rowCount_ = rowCount_;
    state.col_ = col_;
    state.row_ = row_;
    state.labelPrefix_ = labelPrefix_;
    state.cells_ = cells_;
    state.blocks_ = blocks_;
    return state;
}

void StringGridModel::restore(State&& state) {
    colCount_ = state.colCount_;
    rowCount_ = state.rowCount_;
    col_ = state.col_;
    row_ = state.row_;
    labelPrefix_ = std::move(state.labelPrefix_);
    cells_ = std::move(state.cells_);
    blocks_ = std::move(state.blocks_);
    // Signals come after all fields are set, so a listener sees the restored grid whole. The
    // cursor is taken as stored, without clamping.
    emit textsReplaced();
    emit sizeChanged();
    emit cursorMoved(col_, row_);
}

// Exchanges the grid with `other`, so a second call with the same State undoes the first. Texts
// are moved, not copied.
void StringGridModel::swapState(State& other) {
    State mine;
    mine.colCount_ = colCount_;
    mine.rowCount_ = rowCount_;
    mine.col_ = col_;
    mine.row_ = row_;
    mine.labelPrefix_ = labelPrefix_;
    mine.cells_ = std::move(cells_);
    mine.blocks_ = std::move(blocks_);
    cells_ = {};
    blocks_ = {};
    restore(std::move(other));
    // Filled only after restore has emptied `other` and sent its signals, so listeners must not
    // read `other` meanwhile.
    other = std::move(mine);
}

// Unlike the count for the live grid, this one takes empty block texts too, as each of them costs
// a slot. A list shared by several states counts in each.
qsizetype StringGridModel::storedCellCount(const State& state) {
    qsizetype count = state.cells_.size();
    for (const DataBlock& block : state.blocks_) {
        count += block.texts->size();
    }
    return count;
}

// Switching leaves edit_ alone: what was recorded stays until takeEdit.
void StringGridModel::setRecording(bool on) {
    recording_ = on;
}

void StringGridModel::recordCell(quint64 k) {
    if (!recording_ || edit_.recorded_.contains(k)) {
        return;
    }
    // Recorded before the change; one text a cell, however often it changes.
    edit_.cells_.emplace_back(k, cell(colOf(k), rowOf(k)));
    edit_.recorded_.insert(k, static_cast<qsizetype>(edit_.cells_.size()) - 1);
}

StringGridModel::Edit StringGridModel::takeEdit() {
    Edit taken = std::move(edit_);
    edit_ = Edit();
    // Its positions in cells_ would no longer match after the erase below.
    taken.recorded_ = {};
    // A cell typed and emptied again by a rule changed nothing: no step of its own.
    std::erase_if(taken.cells_, [this](const std::pair<quint64, QString>& recorded) {
        return cellEquals(colOf(recorded.first), rowOf(recorded.first), recorded.second);
    });
    // An unset count equals no int, so this drops only a recorded count that the grid has returned
    // to, as after 10, 12, 10.
    if (taken.colCount_ == colCount_) {
        taken.colCount_.reset();
    }
    if (taken.rowCount_ == rowCount_) {
        taken.rowCount_.reset();
    }
    return taken;
}

// Swaps the edit with the grid: each old value goes in and the present one takes its place in
// `edit`, so applying the same edit again reverses it. Recording is off meanwhile, or the setters
// would record the step as a new edit.
void StringGridModel::applyEdit(Edit& edit) {
    const bool wasRecording = recording_;
    recording_ = false;
    if (edit.colCount_) {
        const int now = colCount_;
        setColCount(*edit.colCount_);
        edit.colCount_ = now;
    }
    if (edit.rowCount_) {
        const int now = rowCount_;
        setRowCount(*edit.rowCount_);
        edit.rowCount_ = now;
    }
    for (auto& [k, text] : edit.cells_) {
        // The present text must be read before setCell replaces it; it is stored back only
        // afterwards, as setCell gets `text` by reference.
        QString now = cell(colOf(k), rowOf(k));
        setCell(colOf(k), rowOf(k), text);
        text = std::move(now);
    }
    recording_ = wasRecording;
    for (const auto& [k, text] : edit.cells_) {
        const int c = colOf(k);
        const int r = rowOf(k);
        // The cursor goes to the first changed cell it may stand on; changes in row 0 or column 0
        // do not move it.
        if (c >= fixedCols() && r >= fixedRows() && contains(c, r) && c >= 1 && r >= 1) {
            setCol(c);
            setRow(r);
            break;
        }
    }
}

// Pulls both coordinates in before one signal, so no listener sees a half-corrected position.
void StringGridModel::clampCursor() {
    const int c = std::clamp(col_, fixedCols(), colCount_ - 1);
    const int r = std::clamp(row_, fixedRows(), rowCount_ - 1);
    if (c != col_ || r != row_) {
        col_ = c;
        row_ = r;
        emit cursorMoved(col_, row_);
    }
}

}  // namespace platform
