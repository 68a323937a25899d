/*
 * Pins down a grid model whose size, cursor and texts are separate: cells are addressed as column,
 * row, and a text outside the current size is kept, not dropped. Only texts that differ from the
 * default are stored; row labels in column 0 are made from the prefix and the row number when
 * read. Block queries, clearing and the saved state all have to respect both hidden texts and
 * these unstored labels, and storedCellCount() shows whether they do.
 */
#include "platform/StringGridModel.h"

#include <gtest/gtest.h>

#include <QSize>

#include <ostream>

#include <climits>

using platform::StringGridModel;

// Readable failure messages for texts.
void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

TEST(StringGridModel, TextsOutsideTheSizeStayHiddenAndShowAgain) {
    StringGridModel m(4, 5);
    m.setCell(2, 4, QStringLiteral("17"));
    // Three rows leave 0 to 2, so row 4 is hidden; the block asked about below ends at row 2 and
    // must not see its text.
    m.setRowCount(3);
    EXPECT_EQ(m.cell(2, 4), QStringLiteral("17"));
    EXPECT_FALSE(m.anyText(1, 1, 3, 2));
    m.setRowCount(5);
    EXPECT_EQ(m.cell(2, 4), QStringLiteral("17"));
    EXPECT_TRUE(m.anyText(1, 4, 3, 4));
}

TEST(StringGridModel, CountsOfZeroOrLessBecomeOneAndTheCursorFollows) {
    StringGridModel m(4, 5);
    m.setCol(3);
    m.setRow(4);
    // One row has no room for a header besides a data row, so the fixed row goes too and the
    // cursor falls from row 4 to 0.
    m.setRowCount(-7);
    m.setColCount(0);
    EXPECT_EQ(m.rowCount(), 1);
    EXPECT_EQ(m.colCount(), 1);
    EXPECT_EQ(m.fixedRows(), 0);
    EXPECT_EQ(m.fixedCols(), 0);
    EXPECT_EQ(m.col(), 0);
    EXPECT_EQ(m.row(), 0);
    m.setRowCount(3);
    m.setRow(0);  // a header row again: the cursor cannot go there
    EXPECT_EQ(m.row(), 1);
}

TEST(StringGridModel, RowLabelsCostNothingAndCanBeOverwrittenAndReset) {
    StringGridModel m(4, 2);
    m.setRowLabelPrefix(QStringLiteral("P"));
    m.setRowCount(INT_MAX);
    EXPECT_EQ(m.cell(0, 1), QStringLiteral("P1"));
    EXPECT_EQ(m.cell(0, INT_MAX - 1), QStringLiteral("P2147483646"));
    EXPECT_EQ(m.cell(0, 0), QString());  // the header corner has no label
    EXPECT_EQ(m.storedCellCount(), 0);

    // The empty text has to be stored, as a cell without an entry would read "P5" again; this is
    // the one stored cell counted below.
    m.setCell(0, 5, QString());  // an emptied label stays empty
    m.setCell(0, 6, QStringLiteral("x"));
    EXPECT_EQ(m.cell(0, 5), QString());
    EXPECT_EQ(m.cell(0, 6), QStringLiteral("x"));
    m.setCell(0, 6, QStringLiteral("P6"));  // writing the label itself stores nothing
    EXPECT_EQ(m.storedCellCount(), 1);
    // Both ends of the range are included: 1 to 4 misses the emptied label in row 5, 1 to 5
    // restores it.
    m.resetRowLabels(1, 4);
    EXPECT_EQ(m.cell(0, 5), QString());
    m.resetRowLabels(1, 5);
    EXPECT_EQ(m.cell(0, 5), QStringLiteral("P5"));
    EXPECT_EQ(m.storedCellCount(), 0);
}

TEST(StringGridModel, BlockQueriesOnHugeTablesCostOnlyTheStoredCells) {
    // Visiting each cell of such a block would take about 4.6e18 steps, so the test finishes only
    // if the queries work from the stored texts.
    StringGridModel m(INT_MAX, INT_MAX);
    m.setRowLabelPrefix(QStringLiteral("L"));
    EXPECT_FALSE(m.anyText(1, 1, INT_MAX - 1, INT_MAX - 1));
    EXPECT_TRUE(m.anyText(0, 1, INT_MAX - 1, INT_MAX - 1));  // the labels
    EXPECT_FALSE(m.allText(3, 1, INT_MAX - 1));
    m.setCell(INT_MAX - 1, INT_MAX - 1, QStringLiteral("-"));
    EXPECT_TRUE(m.anyText(1, 1, INT_MAX - 1, INT_MAX - 1));
    m.clearBlock(1, 1, INT_MAX - 1, INT_MAX - 1);
    EXPECT_EQ(m.storedCellCount(), 0);

    // A label column that is empty in every row of the block holds no text.
    StringGridModel small(1, 4);
    small.setRowLabelPrefix(QStringLiteral("L"));
    for (int r = 1; r < 4; ++r) {
        small.setCell(0, r, QString());
    }
    // Seven hidden texts and three emptied labels make ten stored cells, more than the block of
    // three has; none of the ten may count as text in it.
    for (int c = 1; c < 8; ++c) {
        small.setCell(c, 9, QStringLiteral("hidden"));
    }
    EXPECT_FALSE(small.anyText(0, 1, 0, 3));
    // Row 4 lies outside the four rows, yet its label "L4" still counts.
    EXPECT_TRUE(small.anyText(0, 1, 0, 4));
}

TEST(StringGridModel, AllTextNeedsEveryCellOfTheRange) {
    StringGridModel m(4, 3);
    m.setCell(1, 1, QStringLiteral("1"));
    m.setCell(2, 1, QStringLiteral("-"));
    EXPECT_FALSE(m.allText(1, 1, 3));
    m.setCell(3, 1, QStringLiteral("0"));
    EXPECT_TRUE(m.allText(1, 1, 3));
    // Equal corners make a block of one cell, so the neighbours in columns 1 and 3 keep their
    // texts.
    m.clearBlock(2, 1, 2, 1);
    EXPECT_FALSE(m.allText(1, 1, 3));
    EXPECT_EQ(m.cell(1, 1), QStringLiteral("1"));
}

TEST(StringGridModel, ClearTextsEmptiesEveryCellHiddenOrNot) {
    StringGridModel m(4, 3);
    m.setRowLabelPrefix(QStringLiteral("P"));
    m.setCell(1, 0, QStringLiteral("X"));
    m.setCell(2, 1, QStringLiteral("20"));
    m.setCell(3, 7, QStringLiteral("hidden"));
    m.setCell(9, 1, QStringLiteral("hidden"));
    m.setCell(0, 2, QString());  // an emptied label
    int cleared = 0;
    // Five cells are stored by now, but the signal is expected once for the whole clearing.
    QObject::connect(&m, &StringGridModel::textsCleared, [&] { ++cleared; });
    m.clearTexts();
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(m.storedCellCount(), 0);
    EXPECT_EQ(m.cell(1, 0), QString());
    EXPECT_EQ(m.cell(2, 1), QString());
    EXPECT_EQ(m.cell(3, 7), QString());
    EXPECT_EQ(m.cell(0, 2), QStringLiteral("P2"));
    EXPECT_EQ(QSize(m.colCount(), m.rowCount()), QSize(4, 3));
}

TEST(StringGridModel, RestorePutsSizesCursorAndTextsBack) {
    StringGridModel m(4, 5);
    m.setRowLabelPrefix(QStringLiteral("P"));
    m.setCell(1, 2, QStringLiteral("10"));
    m.setCell(3, 7, QStringLiteral("hidden"));
    m.setCell(0, 3, QStringLiteral("own label"));
    m.setCol(2);
    m.setRow(4);
    // The state must be independent of the model, since the changes below may not reach it.
    const StringGridModel::State before = m.state();

    m.setColCount(2);
    m.setRowCount(1000);
    m.setRow(900);
    m.setCell(1, 2, QStringLiteral("99"));
    m.setCell(1, 500, QStringLiteral("new"));
    m.resetRowLabels(1, 10);
    int sizeChanges = 0;
    // Connected only after the resizing above, so the count covers restore() alone: one signal
    // although columns and rows both change.
    QObject::connect(&m, &StringGridModel::sizeChanged, [&] { ++sizeChanges; });
    m.restore(before);

    EXPECT_EQ(QSize(m.colCount(), m.rowCount()), QSize(4, 5));
    EXPECT_EQ(QSize(m.col(), m.row()), QSize(2, 4));
    EXPECT_EQ(m.cell(1, 2), QStringLiteral("10"));
    EXPECT_EQ(m.cell(1, 500), QString());
    EXPECT_EQ(m.cell(3, 7), QStringLiteral("hidden"));
    EXPECT_EQ(m.cell(0, 3), QStringLiteral("own label"));
    EXPECT_EQ(m.cell(0, 4), QStringLiteral("P4"));
    EXPECT_EQ(sizeChanges, 1);
}
