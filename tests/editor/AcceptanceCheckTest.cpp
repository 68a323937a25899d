#include "editor/AcceptanceCheck.h"
#include "tests/support/QStringPrinting.h"

#include <gtest/gtest.h>

#include <QList>
#include <QStringList>

#include <initializer_list>
#include <memory>

using editor::AcceptanceMessage;
using platform::StringGridModel;
using Form = AcceptanceMessage::Form;

namespace {

const QString kPoint1 = QStringLiteral(
    "Punkt1 wurde nicht richtig eingegeben.\r"
    "Bitte alle 3 Koordinaten des Punktes richtig und mit Enter bestätigt,\r"
    "oder gar nichts eingeben!");
const QString kLastPoint = QStringLiteral(
    "Der letzte Punkt wurde nicht richtig eingegeben.\r"
    "Bitte alle 3 Koordinaten des Punktes richtig und mit Enter bestätigt,\r"
    "oder gar nichts eingeben!");
const QString kLine1 = QStringLiteral(
    "Linie1 wurde nicht richtig eingegeben.\r"
    "Bitte Punkte für die Linie richtig und mit Enter bestätigt,\r"
    "oder gar nichts eingeben!");
const QString kLastLine = QStringLiteral(
    "Die letzte Linie wurde nicht richtig eingegeben.\r"
    "Bitte die Punkte für die Linie richtig und mit Enter bestätigt,\r"
    "oder gar nichts eingeben!");

AcceptanceMessage cellFault(const char* table, int row) {
    return {Form::WarningOk, QString::fromLatin1(table) + QString::number(row) +
                                 QStringLiteral(" nicht richtig eingegeben.\rBitte korrigieren!")};
}

struct Cell {
    int col;
    int row;
    const char* text;
};

void fill(StringGridModel& table, int rows, std::initializer_list<Cell> cells) {
    table.setRowCount(rows);
    for (const Cell& c : cells) {
        table.setCell(c.col, c.row, QString::fromUtf8(c.text));
    }
}

struct Checked {
    bool accepted;
    QList<AcceptanceMessage> messages;
};

Checked check(const StringGridModel& points, const StringGridModel& lines) {
    QList<AcceptanceMessage> messages;
    const bool accepted = editor::checkTables(
        points, lines, [&](const AcceptanceMessage& message) { messages.append(message); });
    return {accepted, messages};
}

// Two complete points, as the entry rules leave them.
void twoPoints(StringGridModel& points) {
    fill(points, 4,
         {{1, 1, "10"}, {2, 1, "20"}, {3, 1, "30"}, {1, 2, "-1"}, {2, 2, "0"}, {3, 2, "5"}});
}

}  // namespace

TEST(AcceptanceCheck, TablesInGoodOrderPassWithoutAMessage) {
    StringGridModel points(4, 2);
    StringGridModel lines(3, 2);
    auto result = check(points, lines);
    EXPECT_TRUE(result.accepted);
    EXPECT_TRUE(result.messages.isEmpty());

    twoPoints(points);  // points without lines pass too
    result = check(points, lines);
    EXPECT_TRUE(result.accepted);

    // Texts from a file that are not numbers, and negative point numbers, pass unseen.
    fill(points, 4, {{1, 1, "1-5"}, {2, 2, "abc"}, {3, 2, "500"}});
    fill(lines, 3, {{1, 1, "-4"}, {2, 1, "77"}});
    result = check(points, lines);
    EXPECT_TRUE(result.accepted);
    EXPECT_TRUE(result.messages.isEmpty());
}

TEST(AcceptanceCheck, InputRowsTypedButNotConfirmed) {
    StringGridModel points(4, 2);
    StringGridModel lines(3, 2);
    fill(points, 2, {{1, 1, "1"}, {2, 1, "2"}, {3, 1, "3"}});
    auto result = check(points, lines);
    EXPECT_FALSE(result.accepted);
    EXPECT_EQ(result.messages, (QList<AcceptanceMessage>{{Form::WarningBox, kPoint1}}));

    twoPoints(points);
    points.setCell(2, 3, QStringLiteral("7"));  // half-typed P3
    fill(lines, 2, {{2, 1, "1"}});              // half-typed L1
    result = check(points, lines);
    EXPECT_FALSE(result.accepted);
    EXPECT_EQ(result.messages, (QList<AcceptanceMessage>{{Form::WarningBox, kLastPoint},
                                                         {Form::WarningBox, kLine1}}));

    points.setCell(2, 3, QString());
    fill(lines, 4, {{1, 1, "1"}, {2, 1, "2"}, {1, 2, "2"}, {2, 2, "1"}, {1, 3, "-"}});
    result = check(points, lines);
    EXPECT_FALSE(result.accepted);
    EXPECT_EQ(result.messages, (QList<AcceptanceMessage>{{Form::WarningBox, kLastLine}}));
}

TEST(AcceptanceCheck, EveryFaultyCellIsReportedPointsFirst) {
    StringGridModel points(4, 2);
    StringGridModel lines(3, 2);
    twoPoints(points);
    fill(points, 5, {{1, 3, "1"}, {2, 3, "1"}, {3, 3, "1"}});
    points.setCell(2, 2, QString());            // P2's Y emptied later
    points.setCell(3, 1, QStringLiteral("-"));  // P1's Z only "-"
    points.setCell(1, 4, QStringLiteral("9"));  // half-typed input row P4
    fill(lines, 3, {{1, 1, "-"}, {2, 1, ""}});
    auto result = check(points, lines);
    EXPECT_FALSE(result.accepted);
    EXPECT_EQ(result.messages, (QList<AcceptanceMessage>{{Form::WarningBox, kLastPoint},
                                                         cellFault("Punkt", 1),
                                                         cellFault("Punkt", 2),
                                                         cellFault("Linie", 1),
                                                         cellFault("Linie", 1)}));

    // All three cells of P3 emptied: three messages for that row.
    points.setCell(1, 4, QString());
    points.clearBlock(1, 3, 3, 3);
    lines.clearBlock(1, 1, 2, 2);
    lines.setRowCount(2);
    result = check(points, lines);
    EXPECT_EQ(result.messages.count(cellFault("Punkt", 3)), 3);
    EXPECT_EQ(result.messages.size(), 5);
}

TEST(AcceptanceCheck, TablesOfOddSizesFromAFile) {
    StringGridModel points(4, 2);
    StringGridModel lines(3, 2);
    // One row only: nothing entered, nothing to report.
    fill(points, 1, {{1, 0, "X"}});
    fill(lines, 1, {});
    EXPECT_TRUE(check(points, lines).accepted);

    // One column and a huge row count: no data cells, and no walk over the rows.
    points.setRowCount(2);
    points.setColCount(1);
    lines.setColCount(1);
    lines.setRowCount(2147483647);
    auto result = check(points, lines);
    EXPECT_TRUE(result.accepted);
    EXPECT_TRUE(result.messages.isEmpty());

    // More columns than usual: each is a data cell.
    lines.setColCount(5);
    fill(lines, 3, {{1, 1, "1"}, {2, 1, "1"}, {3, 1, "1"}, {4, 1, "1"}, {4, 2, "4"}});
    result = check(points, lines);
    EXPECT_FALSE(result.accepted);
    EXPECT_EQ(result.messages, (QList<AcceptanceMessage>{{Form::WarningBox, kLastLine}}));
}

// Each message is shown before the check reads on, so no message waits in memory: a table
// put right while the first message is open gives no more.
TEST(AcceptanceCheck, EachFaultIsReportedTheMomentItIsFound) {
    StringGridModel points(4, 4);  // P1 and P2 entered, all six cells empty
    StringGridModel lines(3, 2);
    QList<AcceptanceMessage> shown;
    const bool accepted = editor::checkTables(points, lines, [&](const AcceptanceMessage& message) {
        shown.append(message);
        for (int row = 1; row <= 2; ++row) {
            for (int col = 1; col <= 3; ++col) {
                points.setCell(col, row, QStringLiteral("1"));
            }
        }
    });
    EXPECT_FALSE(accepted);
    EXPECT_EQ(shown, QList<AcceptanceMessage>{cellFault("Punkt", 1)});
}

namespace {

// The data cells of `table` written as Open writes them, all at once.
void openCells(StringGridModel& table, int rows, const QStringList& columnByColumn) {
    table.setRowCount(rows);
    auto texts = std::make_shared<platform::PackedTexts>();
    for (const QString& text : columnByColumn) {
        texts->append(text);
    }
    table.setDataCells(texts);
}

}  // namespace

TEST(AcceptanceCheck, CellsOfAnOpenedFileAreJudgedAsTypedOnes) {
    for (const char* text : {"", "-", "--", " -", "- ", "0", "abc", "12345678", "Würfel"}) {
        SCOPED_TRACE(text);
        // Two entered points, P2's Y holding the text, and an empty input row P3.
        const QStringList cells = {"1", "2", "", "1", QString::fromUtf8(text), "", "1", "2", ""};
        StringGridModel opened(4, 2);
        openCells(opened, 4, cells);
        StringGridModel typed(4, 2);
        typed.setRowCount(4);
        for (int i = 0; i < cells.size(); ++i) {
            typed.setCell(i / 3 + 1, i % 3 + 1, cells[i]);
        }
        StringGridModel lines(3, 2);
        const Checked fromFile = check(opened, lines);
        const Checked fromTyping = check(typed, lines);
        EXPECT_EQ(fromFile.messages, fromTyping.messages);
        const bool faulty = QString::fromUtf8(text).isEmpty() || QString::fromUtf8(text) == u"-";
        EXPECT_EQ(fromFile.messages,
                  faulty ? QList{cellFault("Punkt", 2)} : QList<AcceptanceMessage>{});
        EXPECT_EQ(fromFile.accepted, !faulty);
    }
    // A half-typed input row of an opened table.
    StringGridModel opened(4, 2);
    openCells(opened, 3, {"1", "", "2", "7", "3", ""});
    const QList<AcceptanceMessage> lastPoint{{Form::WarningBox, kLastPoint}};
    EXPECT_EQ(check(opened, StringGridModel(3, 2)).messages, lastPoint);
}

// Found apart from their messages, the faults give the same messages in the same order.
TEST(AcceptanceCheck, FaultsFoundApartGiveTheSameMessages) {
    StringGridModel points(4, 2);
    StringGridModel lines(3, 2);
    const auto expectSame = [&] {
        const Checked reported = check(points, lines);
        const editor::AcceptanceFaults found = editor::findAcceptanceFaults(points, lines);
        QList<AcceptanceMessage> messages;
        for (const editor::AcceptanceFault& fault : found.faults) {
            messages.append(editor::messageOf(fault));
        }
        EXPECT_EQ(found.passed, reported.accepted);
        EXPECT_EQ(messages, reported.messages);
    };
    expectSame();  // nothing entered
    fill(points, 2, {{1, 1, "1"}});
    fill(lines, 2, {{2, 1, "1"}});
    expectSame();  // both first input rows
    twoPoints(points);
    fill(points, 5, {{1, 3, "1"}, {2, 3, "-"}, {1, 4, "9"}});
    fill(lines, 4, {{1, 1, "1"}, {2, 1, "2"}, {1, 2, ""}, {2, 3, "3"}});
    expectSame();  // cells and last input rows of both
    fill(lines, 1, {});
    expectSame();  // a table of one row
}

// A long check looks at its progress, and stops once it is called off.
TEST(AcceptanceCheck, ALongCheckCanBeCalledOff) {
    StringGridModel points(4, 2);
    StringGridModel lines(3, 2);
    lines.setRowCount(200'000);
    EXPECT_TRUE(editor::checkTakesLong(points, lines));
    EXPECT_FALSE(editor::checkTakesLong(points, StringGridModel(3, 2)));
    platform::WorkProgress progress;
    const editor::AcceptanceFaults found = editor::findAcceptanceFaults(points, lines, &progress);
    EXPECT_EQ(found.faults.size(), std::size_t{2 * (200'000 - 2)});
    EXPECT_GT(progress.fraction(), 0.9);
    progress.cancel();
    EXPECT_THROW(editor::findAcceptanceFaults(points, lines, &progress),
                 platform::WorkProgress::Cancelled);
}
