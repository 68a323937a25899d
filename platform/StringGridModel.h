#pragma once

// A grid of text cells by (column, row) with one fixed header column and row and a
// cursor that always stands on a data cell. Texts are stored sparsely: changing a count
// neither creates nor erases texts, so cells outside the size keep their texts hidden and
// show them again when the size grows back, and memory follows the cells written.

#include <QHash>
#include <QObject>
#include <QString>

namespace platform {

class StringGridModel : public QObject {
    Q_OBJECT
public:
    StringGridModel(int colCount, int rowCount, QObject* parent = nullptr);

    int colCount() const { return colCount_; }
    int rowCount() const { return rowCount_; }
    // A count of 0 or less becomes 1. The cursor moves into the new size if it fell outside.
    void setColCount(int count);
    void setRowCount(int count);

    // Header column and row; they shrink only when a count leaves no data cell.
    int fixedCols() const { return colCount_ > 1 ? 1 : 0; }
    int fixedRows() const { return rowCount_ > 1 ? 1 : 0; }

    bool contains(int col, int row) const {
        return col >= 0 && row >= 0 && col < colCount_ && row < rowCount_;
    }

    // The stored text of any cell, inside the size or hidden outside it.
    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString& text);

    // Column 0 of data row r reads as prefix + r until another text is written there, so
    // labelling any number of rows costs nothing. Writing the label itself back (or
    // resetRowLabels) drops the override again.
    void setRowLabelPrefix(const QString& prefix);
    QString rowLabelPrefix() const { return labelPrefix_; }
    QString rowLabel(int row) const { return labelPrefix_ + QString::number(row); }
    // Column 0 of rows first..last reads as its label again; costs the cells stored.
    void resetRowLabels(int first, int last);

    // Whether any cell of the block holds text; costs at most the block or the cells stored.
    bool anyText(int firstCol, int firstRow, int lastCol, int lastRow) const;
    // Whether every cell firstCol..lastCol of `row` holds text; same cost bound.
    bool allText(int row, int firstCol, int lastCol) const;
    // Empties every cell of the block, hidden ones included, except row labels (reset those
    // with resetRowLabels or setCell); costs the cells stored.
    void clearBlock(int firstCol, int firstRow, int lastCol, int lastRow);
    // Empties every cell, header row and hidden cells included, and every row label reads as
    // its label again; frees what was stored. Reported once, by textsCleared.
    void clearTexts();

    // The cursor (current cell).
    int col() const { return col_; }
    int row() const { return row_; }
    // Moving to the present value does nothing; otherwise the other coordinate stays.
    void setCol(int col);
    void setRow(int row);

    // Number of texts stored, hidden ones included.
    qsizetype storedCellCount() const { return cells_.size(); }

    // Sizes, cursor and every text, so that a step that fails half-way (out of memory) can
    // put the table back. Taking one costs nothing until the table changes, then at most a
    // copy of what it held; restoring takes no memory.
    class State {
        friend class StringGridModel;
        int colCount_ = 1;
        int rowCount_ = 1;
        int col_ = 0;
        int row_ = 0;
        QString labelPrefix_;
        QHash<quint64, QString> cells_;
    };
    State state() const;
    // Reported as a change of size and a cursor move.
    void restore(const State& state);

signals:
    void cellChanged(int col, int row);
    void sizeChanged();
    void cursorMoved(int col, int row);
    void textsCleared();

private:
    static quint64 key(int col, int row) {
        return (static_cast<quint64>(static_cast<quint32>(col)) << 32) | static_cast<quint32>(row);
    }
    static int colOf(quint64 k) { return static_cast<int>(static_cast<quint32>(k >> 32)); }
    static int rowOf(quint64 k) { return static_cast<int>(static_cast<quint32>(k)); }
    bool isLabelCell(int col, int row) const {
        return col == 0 && row >= 1 && !labelPrefix_.isEmpty();
    }
    void clampCursor();

    int colCount_;
    int rowCount_;
    int col_ = 1;
    int row_ = 1;
    QString labelPrefix_;
    // Only non-empty texts, except an empty text that hides a row label.
    QHash<quint64, QString> cells_;
};

}  // namespace platform
