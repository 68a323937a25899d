/*
 * Tests two helpers of the table editor: the history that undoes and redoes changes to the point
 * and line tables, and the paste that splits clipboard text into cells and puts them into a table.
 * The history tests change the table models directly while a history watches both, close the step,
 * then undo and redo and read the cells back. A history is made after the setup it should not
 * record, so the order of those lines matters. The paste tests first check the splitting alone,
 * then pasting against the limit on points.
 */
#include "editor/CellPaste.h"
#include "editor/EditHistory.h"
#include "platform/text/PackedTexts.h"
#include "platform/text/StringGridModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

using editor::EditHistory;
using formats::Table;
using platform::PackedTexts;
using platform::StringGridModel;

// GoogleTest looks up PrintTo by the argument's type, so it has to stand in the namespace of
// QString; with a Qt built without a namespace the two macros expand to nothing.
QT_BEGIN_NAMESPACE
// Messages in a failure read as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << text.toStdString();
}
QT_END_NAMESPACE

namespace {

std::shared_ptr<PackedTexts> texts(std::initializer_list<const char*> cells) {
    auto packed = std::make_shared<PackedTexts>();
    for (const char* cell : cells) {
        packed->append(QString::fromLatin1(cell));
    }
    return packed;
}

// Declared before the history in each test, so that the models outlive it. Both start with a
// header row and one input row.
struct Tables {
    StringGridModel points{4, 2};
    StringGridModel lines{3, 2};
    Tables() {
        points.setRowLabelPrefix(QStringLiteral("P"));
        lines.setRowLabelPrefix(QStringLiteral("L"));
    }
};

}  // namespace

TEST(EditHistory, KeepsAtMostAHundredSteps) {
    Tables t;
    EditHistory history(t.points, t.lines);
    // Step i leaves the text i. With room for 100 steps the first 5 of the 105 drop out, and
    // undoing step 6, the oldest kept, brings back 5.
    for (int i = 1; i <= 105; ++i) {
        t.points.setCell(1, 1, QString::number(i));
        history.closeStep();
    }
    EXPECT_EQ(history.stepCount(), EditHistory::kMaxSteps);
    while (history.canUndo()) {
        history.undo();
    }
    // The oldest five are gone: undo stops at what the fifth step left.
    EXPECT_EQ(t.points.cell(1, 1), QStringLiteral("5"));
    history.redo();
    EXPECT_EQ(t.points.cell(1, 1), QStringLiteral("6"));
}

TEST(EditHistory, AStepKeepsTextsCountsAndHiddenCellsAndPutsTheCursorOnTheCell) {
    Tables t;
    t.points.setRowCount(4);
    t.points.setCell(2, 3, QStringLiteral("hidden later"));
    t.points.setCell(0, 2, QString());  // a row label hidden by an empty text
    EditHistory history(t.points, t.lines);
    t.points.setCell(1, 1, QStringLiteral("7"));
    t.points.setRowCount(2);
    // Row 3 is outside the table since the count went down to 2, yet its text can still be written
    // and belongs to the same step.
    t.points.setCell(2, 3, QStringLiteral("x"));
    t.points.setCell(0, 2, QStringLiteral("P2"));
    t.points.setCol(3);
    history.closeStep();

    ASSERT_EQ(history.undo(), Table::Points);
    EXPECT_EQ(t.points.rowCount(), 4);
    EXPECT_EQ(t.points.cell(1, 1), QString());
    EXPECT_EQ(t.points.cell(2, 3), QStringLiteral("hidden later"));
    EXPECT_EQ(t.points.cell(0, 2), QString());
    EXPECT_EQ(t.points.col(), 1);
    EXPECT_EQ(t.points.row(), 1);
    ASSERT_EQ(history.redo(), Table::Points);
    EXPECT_EQ(t.points.rowCount(), 2);
    EXPECT_EQ(t.points.cell(1, 1), QStringLiteral("7"));
    EXPECT_EQ(t.points.cell(2, 3), QStringLiteral("x"));
    EXPECT_EQ(t.points.cell(0, 2), QStringLiteral("P2"));
    EXPECT_FALSE(history.canRedo());
}

TEST(EditHistory, TypingThatChangedNothingIsNoStep) {
    Tables t;
    t.points.setCell(1, 1, QStringLiteral("15"));
    EditHistory history(t.points, t.lines);
    t.points.setCell(1, 1, QStringLiteral("201"));
    t.points.setCell(1, 1, QStringLiteral("15"));
    history.closeStep();
    EXPECT_EQ(history.stepCount(), 0u);
}

TEST(EditHistory, AWholeChangeTakesTheOldStorageOverInsteadOfCopyingIt) {
    Tables t;
    t.points.setRowCount(3);
    const std::shared_ptr<PackedTexts> before = texts({"1", "", "2", "", "3", ""});
    t.points.setDataCells(before);
    EditHistory history(t.points, t.lines);
    // Three data columns below one header row: 3 rows took 6 texts, 4 rows take 9.
    const std::shared_ptr<PackedTexts> opened = texts({"9", "8", "", "7", "6", "", "5", "4", ""});
    history.recordWholeChange([&] {
        t.points.setRowCount(4);
        t.points.setDataCells(opened);
    });
    // Comparing the addresses shows that the storage changed hands; equal texts alone would also
    // fit a copy.
    EXPECT_EQ(t.points.dataCells().get(), opened.get());
    history.undo();
    EXPECT_EQ(t.points.rowCount(), 3);
    EXPECT_EQ(t.points.dataCells().get(), before.get());
    history.redo();
    EXPECT_EQ(t.points.rowCount(), 4);
    EXPECT_EQ(t.points.dataCells().get(), opened.get());
    // Typing after the redo changes the opened texts' own copy once, not the history's.
    t.points.setCell(1, 1, QStringLiteral("-1"));
    EXPECT_EQ(opened->text(0), QStringLiteral("9"));
}

TEST(EditHistory, AWholeChangeThatFailsIsNoStep) {
    Tables t;
    EditHistory history(t.points, t.lines);
    EXPECT_THROW(history.recordWholeChange([] { throw std::bad_alloc(); }), std::bad_alloc);
    EXPECT_FALSE(history.canUndo());
    // Recording goes on.
    t.lines.setCell(1, 1, QStringLiteral("1"));
    // No step was closed here: an open change is enough for canUndo.
    EXPECT_TRUE(history.canUndo());
}

TEST(CellPaste, RowsAreLinesAndCellsAreSplitAtTabsOrSemicolons) {
    using Rows = QList<QStringList>;
    EXPECT_EQ(editor::pastedRows(u"1\t2\r\n3\t4\r\n"), (Rows{{"1", "2"}, {"3", "4"}}));
    EXPECT_EQ(editor::pastedRows(u"1;2\r3;4"), (Rows{{"1", "2"}, {"3", "4"}}));
    // A tab wins over semicolons; the blanks and CSV quotes around a cell go.
    EXPECT_EQ(editor::pastedRows(u" \"1;2\" \t 3 \n"), (Rows{{"1;2", "3"}}));
    // Empty lines before a text stay as rows of one empty cell, while a last line break opens no
    // new row.
    EXPECT_EQ(editor::pastedRows(u"\n\n5"), (Rows{{""}, {""}, {"5"}}));
    EXPECT_EQ(editor::pastedRows(u"\r\n"), Rows{});
    EXPECT_EQ(editor::pastedRows(u""), Rows{});
}

TEST(CellPaste, TheNineHundredNinetyNinthPointIsTheLast) {
    StringGridModel points(4, 1000);
    points.setRowLabelPrefix(QStringLiteral("P"));
    points.setCell(1, 0, QStringLiteral("X"));
    points.setRow(999);  // the input row after 998 points
    const QList<QStringList> twoRows{{"1", "2", "3"}, {"4", "5", "6"}};
    // The input row is row 999, so two rows would need points 999 and 1000; the paste refuses
    // both, and not just the second.
    EXPECT_EQ(editor::pasteIntoTable(points, Table::Points, 1000, twoRows),
              QStringLiteral("In Zeile P1000, Spalte X: Es können nur maximal 999 Punkte "
                             "eingegeben werden!\rEs wurde nichts eingefügt."));
    EXPECT_EQ(points.rowCount(), 1000);
    EXPECT_TRUE(points.cellIsEmpty(1, 999));
    EXPECT_EQ(editor::pasteIntoTable(points, Table::Points, 1000, {twoRows[0]}), std::nullopt);
    EXPECT_EQ(points.rowCount(), 1001);
    EXPECT_EQ(points.cell(3, 999), QStringLiteral("3"));
}
