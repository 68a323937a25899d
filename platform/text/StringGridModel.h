#pragma once

// A grid of text cells by (column, row) with one fixed header column and row and a
// cursor that always stands on a data cell. Changing a count neither creates nor erases
// texts, so cells outside the size keep their texts hidden and show them again when the
// size grows back.
//
// Texts written one by one are stored sparsely, so memory follows the cells written. The
// data cells of a whole table set at once (setDataCells, as a file is opened) are kept as
// one block of packed texts, a few bytes a cell; a later block lies over the earlier ones,
// whose cells outside it stay, hidden or not.

#include "platform/text/PackedTexts.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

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
    // cell(col, row).left(length), building no more of a long text: for what shows of it.
    QString cellStart(int col, int row, qsizetype length) const;
    void setCell(int col, int row, const QString& text);

    // Reads of a cell's stored text that build no string: whether it is empty, whether it
    // is `text`, and its strict whole-number value (IntegerText's rules): none, or
    // ConvertError with the cell's text, when it is not one.
    bool cellIsEmpty(int col, int row) const;
    bool cellEquals(int col, int row, QStringView text) const;
    std::optional<std::int32_t> tryCellNumber(int col, int row) const;
    std::int32_t cellNumber(int col, int row) const;

    // The data cells within the current size, columns 1..C-1 of rows 1..R-1, column by
    // column. Setting them takes `texts` (exactly that many) as one block, shared and never
    // changed in place: a cell written later makes the table's own copy first. Texts outside
    // the size stay, hidden. Reported once, by textsReplaced.
    void setDataCells(std::shared_ptr<const PackedTexts> texts);
    // Shares the block when it is exactly the data cells; else a copy.
    std::shared_ptr<const PackedTexts> dataCells() const;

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

    // Number of texts stored, hidden ones included; where a later block covers part of an
    // earlier one, the earlier one's covered texts still count until the table lets it go.
    qsizetype storedCellCount() const;

    // Sizes, cursor and every text, so that a step that fails half-way (out of memory) can
    // put the table back. Taking one costs nothing until the table changes, then at most a
    // copy of what it held; restoring takes no memory.
private:
    struct DataBlock;

public:
    class State {
        friend class StringGridModel;
        int colCount_ = 1;
        int rowCount_ = 1;
        int col_ = 0;
        int row_ = 0;
        QString labelPrefix_;
        QHash<quint64, QString> cells_;
        // Shared with the table: a block the table changes later is copied first.
        std::vector<DataBlock> blocks_;
    };
    State state() const;
    // Reported as a change of size and a cursor move. Takes the state over, so that it
    // needs no memory.
    void restore(State&& state);
    // Puts `other` in place and gives back in it what the table held, both taken over, not
    // copied: undoing a whole-table change and redoing it.
    void swapState(State& other);
    // How many texts a state holds, for a bound on what a history keeps.
    static qsizetype storedCellCount(const State& state);

    // Undo of single changes: while recording, every change of a cell's text (hidden cells and
    // row labels included) or of a count keeps what it replaced, each cell and count the first
    // time it changes. Whole-table operations (setDataCells, clearTexts, restore) are not
    // recorded; a history keeps a State for those.
    class Edit {
        friend class StringGridModel;
        std::optional<int> colCount_;
        std::optional<int> rowCount_;
        // In the order the cells first changed.
        std::vector<std::pair<quint64, QString>> cells_;
        QHash<quint64, qsizetype> recorded_;

    public:
        bool isEmpty() const { return cells_.empty() && !colCount_ && !rowCount_; }
    };
    void setRecording(bool on);
    bool isRecording() const { return recording_; }
    // Whether anything was recorded since the last takeEdit.
    bool hasEdit() const { return !edit_.isEmpty(); }
    // What was recorded so far; recording goes on into a fresh edit.
    Edit takeEdit();
    // Puts back what the edit kept and keeps in it what that replaces, so that applying it
    // again redoes the change; not recorded. The cursor goes to the first cell that changed,
    // when that is a data cell.
    void applyEdit(Edit& edit);

signals:
    void cellChanged(int col, int row);
    void sizeChanged();
    void cursorMoved(int col, int row);
    void textsCleared();
    // Any cell may read otherwise (setDataCells).
    void textsReplaced();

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
    void recordCell(quint64 k);
    void recordCounts();

    // Data cells 1..cols of rows 1..rows, column by column.
    struct DataBlock {
        std::shared_ptr<const PackedTexts> texts;
        int cols = 0;
        int rows = 0;
        qsizetype indexOf(int col, int row) const {
            return (qsizetype{col} - 1) * rows + (row - 1);
        }
    };
    // The block that holds the cell, its index there in `index`; -1 for none.
    int blockOf(int col, int row, qsizetype& index) const;
    // How many rows of column `col` the blocks above block k cover.
    int rowsCoveredAbove(std::size_t k, int col) const;
    // The block's texts to change, made the table's own first.
    PackedTexts& ownTexts(DataBlock& block);
    bool blocksHoldText(int firstCol, int firstRow, int lastCol, int lastRow) const;
    void clearInBlocks(int firstCol, int firstRow, int lastCol, int lastRow);

    int colCount_;
    int rowCount_;
    int col_ = 1;
    int row_ = 1;
    QString labelPrefix_;
    // Only non-empty texts, except an empty text that hides a row label; never a cell that
    // a block holds.
    QHash<quint64, QString> cells_;
    // Topmost first: a cell belongs to the first block that covers it.
    std::vector<DataBlock> blocks_;
    bool recording_ = false;
    Edit edit_;
};

}  // namespace platform
