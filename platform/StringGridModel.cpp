#include "platform/StringGridModel.h"

#include <algorithm>

namespace platform {

StringGridModel::StringGridModel(int colCount, int rowCount, QObject* parent)
    : QObject(parent), colCount_(std::max(colCount, 1)), rowCount_(std::max(rowCount, 1)) {
    clampCursor();
}

void StringGridModel::setColCount(int count) {
    count = std::max(count, 1);
    if (count == colCount_) {
        return;
    }
    colCount_ = count;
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
    if (it != cells_.constEnd()) {
        return *it;
    }
    if (col == 0 && row >= 1 && !labelPrefix_.isEmpty()) {
        return labelPrefix_ + QString::number(row);
    }
    return {};
}

void StringGridModel::setCell(int col, int row, const QString& text) {
    if (col < 0 || row < 0) {
        return;
    }
    const quint64 k = key(col, row);
    if (text.isEmpty()) {
        if (cells_.remove(k) == 0) {
            return;
        }
    } else {
        auto it = cells_.find(k);
        if (it != cells_.end() && *it == text) {
            return;
        }
        cells_.insert(k, text);
    }
    emit cellChanged(col, row);
}

void StringGridModel::setRowLabelPrefix(const QString& prefix) {
    labelPrefix_ = prefix;
    emit sizeChanged();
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
