/*
 * Tests the rules that run on the cell under the cursor when a key is released in the point or
 * line table. A test fills cells, places the cursor and calls keyUp, which clears, shortens or
 * keeps the text, reports through the scripted dialogs and, for Enter, moves the cursor or adds a
 * row. Line entries are judged against the point table's row count, so the helper hands that count
 * over for both tables. The scripted dialogs have to exist before a rule can report, since they
 * collect the messages that the tests compare.
 */
#include "editor/EntryRules.h"
#include "tests/support/QStringPrinting.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QStringList>

using formats::Table;
using platform::StringGridModel;

namespace {

const QString kRange = QStringLiteral("Nur Werte von -200 bis 200 möglich");
const QString kNoPoints = QStringLiteral("Es wurden noch keine Punkte eingegeben");
const QString kMissing = QStringLiteral(
    "Der Punkt den Sie für die Linienverbindung eingegeben haben\r"
    "wurde in der Tabelle Punkt Koordinaten noch nicht eingegeben!");
const QString kZero = QStringLiteral(
    "Einen Punkt 0 oder - gibt es nicht.\r"
    "Es können nur Punkte von 1-999 definiert worden sein");

// The rows are the header, the entered points and the input row, so 3 points give 5 rows. A count
// of -1 leaves the header alone.
struct Tables {
    StringGridModel points{4, 2};
    StringGridModel lines{3, 2};

    explicit Tables(int enteredPoints) {
        points.setRowLabelPrefix(QStringLiteral("P"));
        lines.setRowLabelPrefix(QStringLiteral("L"));
        points.setRowCount(enteredPoints + 2);
    }
    StringGridModel& of(Table t) { return t == Table::Points ? points : lines; }
    void keyUp(Table t, bool enter) { editor::applyEntryRules(of(t), t, points.rowCount(), enter); }
};

struct TypedCase {
    const char* name;
    Table table;
    int enteredPoints;
    const char* text;  // in the input row's first data cell, the cursor's cell
    const char* after;
    QStringList messages;
};

}  // namespace

TEST(EntryRules, CellTextAfterAKeyRelease) {
    // Some names give the value the rules work with. A second minus ends the number and takes the
    // effect of a leading one away: 12-3 counts as 12 and -999-1 as 999, so the first stays and
    // the second is out of range. In a line, -12-3 asks for point 12 of 3 and is cleared, while
    // 1-5 asks for point 1 and stays. Entry 250 with 10 points breaks two rules and brings two
    // messages in that order. A point table with the header alone gives the message for a missing
    // point, not the one for no points.
    const TypedCase cases[] = {
        {"0 stays", Table::Points, 0, "0", "0", {}},
        {"07 cleared", Table::Points, 0, "07", "", {}},
        {"- stays", Table::Points, 0, "-", "-", {}},
        {"-0 cleared", Table::Points, 0, "-0", "", {}},
        {"5- shortened", Table::Points, 0, "5-", "5", {}},
        {"0- becomes 0", Table::Points, 0, "0-", "0", {}},
        {"-0- cleared", Table::Points, 0, "-0-", "", {}},
        {"-- becomes -", Table::Points, 0, "--", "-", {}},
        {"-00 stays", Table::Points, 0, "-00", "-00", {}},
        {"000 stays", Table::Points, 0, "000", "000", {}},
        {"200 stays", Table::Points, 0, "200", "200", {}},
        {"-200 stays", Table::Points, 0, "-200", "-200", {}},
        {"201 out of range", Table::Points, 0, "201", "", {kRange}},
        {"-201 out of range", Table::Points, 0, "-201", "", {kRange}},
        {"12-3 is 12", Table::Points, 0, "12-3", "12-3", {}},
        {"-999-1 is 999", Table::Points, 0, "-999-1", "", {kRange}},
        {"beyond 32 bits", Table::Points, 0, "99999999999999999999", "", {kRange}},
        {"line 250 with 300 points", Table::Lines, 300, "250", "", {kRange}},
        {"line 250 with 10 points", Table::Lines, 10, "250", "", {kRange, kMissing}},
        {"line 07 with 3 points", Table::Lines, 3, "07", "", {kMissing}},
        {"line 1 with no point", Table::Lines, 0, "1", "", {kNoPoints}},
        {"line 0 with no point", Table::Lines, 0, "0", "", {kNoPoints}},
        {"empty line with no point", Table::Lines, 0, "", "", {}},
        {"line 4 with 3 points", Table::Lines, 3, "4", "", {kMissing}},
        {"line 3 with 3 points", Table::Lines, 3, "3", "3", {}},
        {"line 0 with 3 points", Table::Lines, 3, "0", "", {kZero}},
        {"line - with 3 points", Table::Lines, 3, "-", "", {kZero}},
        {"line --5 with 3 points", Table::Lines, 3, "--5", "", {kZero}},
        {"line -2 with 3 points", Table::Lines, 3, "-2", "-2", {}},
        {"line 1-5 with 3 points", Table::Lines, 3, "1-5", "1-5", {}},
        {"line -12-3 with 3 points", Table::Lines, 3, "-12-3", "", {kMissing}},
        {"line 1 with a header-only point table", Table::Lines, -1, "1", "", {kMissing}},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.name);
        support::ScriptedDialogs dialogs;
        Tables t(c.enteredPoints);
        StringGridModel& table = t.of(c.table);
        table.setCell(1, table.rowCount() - 1, QString::fromUtf8(c.text));
        table.setRow(table.rowCount() - 1);
        t.keyUp(c.table, false);
        EXPECT_EQ(table.cell(1, table.row()), QString::fromUtf8(c.after));
        EXPECT_EQ(dialogs.texts(), c.messages);
        // Without Enter the rules leave the cursor where it was.
        EXPECT_EQ(table.col(), 1);
    }
}

TEST(EntryRules, OnlyBackspaceMinusAndDigitsReachACell) {
    for (const char16_t c : {u'\b', u'-', u'0', u'5', u'9'}) {
        // As a number, since some of these characters cannot be printed.
        SCOPED_TRACE(static_cast<int>(c));
        EXPECT_TRUE(editor::isCellKey(QChar(c)));
    }
    // The slash and the colon stand right before 0 and right after 9 in ASCII. The last three look
    // like a minus or are digits of other scripts, so a test for any Unicode digit would let two
    // of them in.
    for (const char16_t c : {u'/', u':', u'+', u' ', u'a', u'\r', u'\t', u'\x03', u'\x16', u'\x18',
                             u'\x7f', u'\u2212', u'\u0663', u'\uff15'}) {
        SCOPED_TRACE(static_cast<int>(c));
        EXPECT_FALSE(editor::isCellKey(QChar(c)));
    }
}

TEST(EntryRules, CellValueIsLenient) {
    EXPECT_EQ(editor::cellValue(u"-17"), -17);
    EXPECT_EQ(editor::cellValue(u"-12-3"), 12);
    EXPECT_EQ(editor::cellValue(u"--5"), 0);
    EXPECT_EQ(editor::cellValue(u"-"), 0);
    EXPECT_EQ(editor::cellValue(u""), 0);
    EXPECT_EQ(editor::cellValue(u"abc"), 0);
    // 2^32 cut to 32 bits would be 0, -2147483649 would turn into 2147483647 and 2^64 + 1 into 1,
    // so these lines fail for a value that wraps around.
    EXPECT_GT(editor::cellValue(u"4294967296"), 200);
    EXPECT_LT(editor::cellValue(u"-2147483649"), -200);
    EXPECT_GT(editor::cellValue(u"18446744073709551617"), 200);
}

TEST(EntryRules, EnterInTheCompleteInputRowAddsARowFromAnyColumn) {
    for (int col = 1; col <= 3; ++col) {
        SCOPED_TRACE(col);
        support::ScriptedDialogs dialogs;
        Tables t(0);
        t.points.setCell(1, 1, QStringLiteral("10"));
        // A lone minus has the value 0 but is text, so the row counts as complete.
        t.points.setCell(2, 1, QStringLiteral("-"));
        t.points.setCell(3, 1, QStringLiteral("30"));
        t.points.setCol(col);
        t.keyUp(Table::Points, true);
        EXPECT_EQ(t.points.rowCount(), 3);
        EXPECT_EQ(t.points.col(), 1);
        EXPECT_EQ(t.points.row(), 2);
        EXPECT_EQ(t.points.cell(0, 2), QStringLiteral("P2"));
        EXPECT_TRUE(dialogs.texts().isEmpty());
    }
}

TEST(EntryRules, EnterElsewhereMovesRightOrDoesNothing) {
    support::ScriptedDialogs dialogs;
    Tables t(2);
    t.lines.setCell(1, 1, QStringLiteral("1"));
    t.keyUp(Table::Lines, true);  // incomplete: one column to the right
    EXPECT_EQ(t.lines.col(), 2);
    t.keyUp(Table::Lines, true);  // empty cell: nothing
    EXPECT_EQ(t.lines.col(), 2);
    // Only points 1 and 2 exist, so 7 is cleared and the Enter that came with it has no further
    // effect.
    t.lines.setCell(2, 1, QStringLiteral("7"));
    t.keyUp(Table::Lines, true);  // cleared by the rules: nothing more
    EXPECT_EQ(t.lines.col(), 2);
    EXPECT_EQ(t.lines.rowCount(), 2);
    t.lines.setCell(1, 1, QString());
    t.lines.setCell(2, 1, QStringLiteral("2"));
    t.keyUp(Table::Lines, true);  // incomplete in the last column: stays
    EXPECT_EQ(t.lines.col(), 2);
    t.lines.setCell(1, 1, QStringLiteral("1"));
    t.keyUp(Table::Lines, false);  // complete, but not Enter
    EXPECT_EQ(t.lines.rowCount(), 2);
    t.keyUp(Table::Lines, true);
    EXPECT_EQ(t.lines.rowCount(), 3);
    EXPECT_EQ(dialogs.texts(), QStringList{kMissing});

    // A complete row above the input row: Enter does nothing.
    t.lines.setRow(1);
    t.lines.setCol(2);
    t.keyUp(Table::Lines, true);
    EXPECT_EQ(t.lines.rowCount(), 3);
    EXPECT_EQ(t.lines.col(), 2);
    EXPECT_EQ(t.lines.row(), 1);
}

TEST(EntryRules, GrowthShowsTheHiddenTextsOfTheNewRow) {
    support::ScriptedDialogs dialogs;
    Tables t(3);
    // The table has rows 0 to 4, so row 5 is stored outside it.
    t.points.setCell(2, 5, QStringLiteral("44"));
    t.points.setRowCount(3);  // as a smaller file leaves it
    t.points.setRow(2);
    for (int col = 1; col <= 3; ++col) {
        t.points.setCell(col, 2, QStringLiteral("1"));
    }
    // Adds row 3, which must leave the text stored in row 5 alone.
    t.keyUp(Table::Points, true);
    t.points.setRowCount(5);
    EXPECT_EQ(t.points.cell(2, 5), QStringLiteral("44"));
}

TEST(EntryRules, TheNineHundredNinetyNinthPointIsTheLast) {
    support::ScriptedDialogs dialogs;
    // 998 points make 1000 rows, and the input row 999 becomes the last point at the first Enter.
    Tables t(998);
    const auto completeInputRow = [&] {
        const int row = t.points.rowCount() - 1;
        t.points.setRow(row);
        for (int col = 1; col <= 3; ++col) {
            t.points.setCell(col, row, QStringLiteral("5"));
        }
        t.points.setCol(2);
    };
    completeInputRow();
    t.keyUp(Table::Points, true);
    EXPECT_EQ(t.points.rowCount(), 1001);
    EXPECT_TRUE(dialogs.texts().isEmpty());

    // Point 1000 is refused: the row count stays, the input row 1000 is emptied and the cursor
    // goes back to its first column, while point 999 keeps its texts.
    completeInputRow();
    t.keyUp(Table::Points, true);
    EXPECT_EQ(t.points.rowCount(), 1001);
    EXPECT_EQ(t.points.row(), 1000);
    EXPECT_EQ(t.points.col(), 1);
    EXPECT_FALSE(t.points.anyText(1, 1000, 3, 1000));
    EXPECT_EQ(t.points.cell(1, 999), QStringLiteral("5"));
    ASSERT_EQ(dialogs.texts().size(), 1);
    const QStringList lines = dialogs.texts()[0].split(u'\r');
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("Es können nur maximal 999 Punkte eingegeben werden!"));
    EXPECT_EQ(lines[3], QStringLiteral("Punkte eingeben wollen - schicken Sie mir ein email:"));
    EXPECT_EQ(lines[4], QLatin1String(editor::kContactAddress));

    // The line table has no limit of its own.
    Tables many(3);
    many.lines.setRowCount(5000);
    many.lines.setRow(4999);
    many.lines.setCell(1, 4999, QStringLiteral("1"));
    many.lines.setCell(2, 4999, QStringLiteral("3"));
    // Row 4999 was the input row, so the new last row is 5000 and takes its number as its label.
    many.keyUp(Table::Lines, true);
    EXPECT_EQ(many.lines.rowCount(), 5001);
    EXPECT_EQ(many.lines.cell(0, 5000), QStringLiteral("L5000"));
}
