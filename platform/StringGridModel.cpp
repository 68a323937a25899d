/*
 * Keeps a sparse table of texts keyed by column and row, a cursor inside it, and signals for what
 * changed. A read takes the stored text first and falls back to a computed row label in column 0,
 * so a label is blanked by storing an empty text and shown again by erasing the entry. Size
 * changes touch only the counts and the cursor, which clampCursor pulls back into range. The bulk
 * operations finish walking the hash before they emit, because a slot may write cells and
 * invalidate the iterator.
 */
#include "platform/StringGridModel.h"

#include <algorithm>

namespace platform {

StringGridModel::StringGridModel(int colCount, int rowCount, QObject* parent)
    : QObject(parent), colCount_(std::max(colCount, 1)), rowCount_(std::max(rowCount, 1)) {
    // The members start the cursor at (1, 1), which lies outside a table of one column or one row;
    // that coordinate becomes 0 here.
    clampCursor();
}

void StringGridModel::setColCount(int count) {
    count = std::max(count, 1);
    if (count == colCount_) {
        return;
    }
    colCount_ = count;
    // Runs after the count is stored, since the limits derive from it. A cursorMoved therefore
    // comes before sizeChanged, and its receiver already reads the new count.
    clampCursor();
    emit sizeChanged();
}

void StringGridModel::setRowCount(int count) {
    count = std::max(count, 1);
    if (count == rowCount_) {
        return;
    }
    rowCount_ = count;
    clampCursor();
    emit sizeChanged();
}

QString StringGridModel::cell(int col, int row) const {
    if (col < 0 || row < 0) {
        return {};
    }
    const auto it = cells_.constFind(key(col, row));
    // An entry wins even when its text is empty: that is how a row label is hidden.
    if (it != cells_.constEnd()) {
        return *it;
    }
    if (isLabelCell(col, row)) {
        return rowLabel(row);
    }
    return {};
}

void StringGridModel::setCell(int col, int row, const QString& text) {
    if (col < 0 || row < 0) {
        return;
    }
    const quint64 k = key(col, row);
    auto it = cells_.find(k);
    if (isLabelCell(col, row)) {
        const QString label = rowLabel(row);
        // What the cell showed before, taken before the hash changes. Without an entry that was
        // the label, so writing an empty text here is a real change and gets stored.
        const QString old = it != cells_.end() ? *it : label;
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
    if (text.isEmpty()) {
        if (it == cells_.end()) {
            return;
        }
        cells_.erase(it);
    } else {
        if (it != cells_.end() && *it == text) {
            return;
        }
        cells_.insert(k, text);
    }
    emit cellChanged(col, row);
}

void StringGridModel::setRowLabelPrefix(const QString& prefix) {
    labelPrefix_ = prefix;
    // Every label may now read differently, so one sizeChanged stands in for a cellChanged per
    // row. Stored overrides stay.
    emit sizeChanged();
}

void StringGridModel::resetRowLabels(int first, int last) {
    first = std::max(first, 1);
    if (labelPrefix_.isEmpty() || last < first) {
        return;
    }
    QList<int> rows;
    for (auto it = cells_.begin(); it != cells_.end();) {
        const int r = rowOf(it.key());
        if (colOf(it.key()) == 0 && r >= first && r <= last) {
            // An override can equal the label after a prefix change: "B3" stored under prefix "A"
            // is the label of row 3 once the prefix is "B". Erasing it changes nothing visible, so
            // that row is not reported.
            const bool wasLabel = *it == rowLabel(r);
            it = cells_.erase(it);
            if (!wasLabel) {
                rows.append(r);
            }
        } else {
            ++it;
        }
    }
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
    // Computed in 64 bits, because the product of two int ranges can exceed an int. The smaller of
    // block and store is then walked.
    const qint64 area = (qint64{lastCol} - firstCol + 1) * (qint64{lastRow} - firstRow + 1);
    if (area <= cells_.size()) {
        // 64-bit counters let the loop end even when the last index is the largest int.
        for (qint64 c = firstCol; c <= lastCol; ++c) {
            for (qint64 r = firstRow; r <= lastRow; ++r) {
                if (!cell(static_cast<int>(c), static_cast<int>(r)).isEmpty()) {
                    return true;
                }
            }
        }
        return false;
    }
    // A block larger than what is stored: only stored texts and unhidden labels count.
    const bool labels = firstCol == 0 && !labelPrefix_.isEmpty() && lastRow >= 1;
    // Row 0 has no label, so rows 0 to 5 give 5 label rows.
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
    // Each empty entry found hides one label. With 5 label rows and 4 hidden, one label still
    // shows and the block has text; without labels this is 0 < 0, hence false.
    return hiddenLabels < labelRows;
}

bool StringGridModel::allText(int row, int firstCol, int lastCol) const {
    firstCol = std::max(firstCol, 0);
    if (lastCol < firstCol) {
        return true;
    }
    // Besides the stored texts only one label cell can hold text.
    if (qint64{lastCol} - firstCol + 1 > cells_.size() + 1) {
        return false;
    }
    for (qint64 c = firstCol; c <= lastCol; ++c) {
        if (cell(static_cast<int>(c), row).isEmpty()) {
            return false;
        }
    }
    return true;
}

void StringGridModel::clearBlock(int firstCol, int firstRow, int lastCol, int lastRow) {
    QList<quint64> keys;
    for (auto it = cells_.cbegin(); it != cells_.cend(); ++it) {
        const int c = colOf(it.key());
        const int r = rowOf(it.key());
        if (c >= firstCol && c <= lastCol && r >= firstRow && r <= lastRow && !isLabelCell(c, r)) {
            keys.append(it.key());
        }
    }
    for (quint64 k : keys) {
        cells_.remove(k);
        emit cellChanged(colOf(k), rowOf(k));
    }
}

void StringGridModel::clearTexts() {
    if (cells_.isEmpty()) {
        return;
    }
    cells_ = {};
    emit textsCleared();
}

void StringGridModel::setCol(int col) {
    // The bounds are never reversed, as std::clamp requires: 1 column gives 0..0, 5 columns give
    // 1..4.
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

StringGridModel::State StringGridModel::state() const {
    State state;
    state.colCount_ = colCount_;
    state.rowCount_ = rowCount_;
    state.col_ = col_;
    state.row_ = row_;
    state.labelPrefix_ = labelPrefix_;
    state.cells_ = cells_;
    return state;
}

void StringGridModel::restore(const State& state) {
    colCount_ = state.colCount_;
    rowCount_ = state.rowCount_;
    col_ = state.col_;
    row_ = state.row_;
    labelPrefix_ = state.labelPrefix_;
    cells_ = state.cells_;
    // Emitted only when all members are back, so slots see a consistent table. Neither signal is
    // conditional, even if the state equals the present one.
    emit sizeChanged();
    emit cursorMoved(col_, row_);
}

// Handles growth as well as shrinking: going from 1 column to 5 moves the cursor from column 0 to
// 1, off the new header. Both coordinates are set before the single signal.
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
