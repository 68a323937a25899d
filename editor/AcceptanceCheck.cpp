/*
 * Checks the point table and then the line table for entries that cannot be accepted, and words
 * each fault as a German message. One walk serves both ways of checking: checkTables gives it a
 * sink that reports the message at once, findAcceptanceFaults one that collects the bare faults,
 * which messageOf can word afterwards. Both therefore meet the same faults in the same order: per
 * table the input row first, then the entered rows from the top.
 */
#include "editor/AcceptanceCheck.h"

#include <cstdint>

namespace editor {

namespace {

// The wording for one table. Only `name` gets a row number appended; the other two are complete
// messages.
struct TableTexts {
    QString name;          // "Punkt" or "Linie"
    QString firstMissing;  // the input row is the first row
    QString lastMissing;   // the input row follows entered rows
};

const TableTexts kPointTexts{
    QStringLiteral("Punkt"),
    QStringLiteral("Punkt1 wurde nicht richtig eingegeben.\r"
                   "Bitte alle 3 Koordinaten des Punktes richtig und mit Enter bestätigt,\r"
                   "oder gar nichts eingeben!"),
    QStringLiteral("Der letzte Punkt wurde nicht richtig eingegeben.\r"
                   "Bitte alle 3 Koordinaten des Punktes richtig und mit Enter bestätigt,\r"
                   "oder gar nichts eingeben!"),
};

const TableTexts kLineTexts{
    QStringLiteral("Linie"),
    QStringLiteral("Linie1 wurde nicht richtig eingegeben.\r"
                   "Bitte Punkte für die Linie richtig und mit Enter bestätigt,\r"
                   "oder gar nichts eingeben!"),
    QStringLiteral("Die letzte Linie wurde nicht richtig eingegeben.\r"
                   "Bitte die Punkte für die Linie richtig und mit Enter bestätigt,\r"
                   "oder gar nichts eingeben!"),
};

// Rows looked at between two looks at the progress.
constexpr int kProgressStep = 1 << 16;
// From this many rows in both tables the check runs behind a progress: some milliseconds.
constexpr std::int64_t kLongCheckRows = 100'000;

using FaultSink = std::function<void(const AcceptanceFault&)>;

// Only an empty cell or a lone "-" fails here; whether other text makes sense as an entry is not
// looked at.
bool isFaulty(const platform::StringGridModel& table, int col, int row) {
    return table.cellIsEmpty(col, row) || table.cellEquals(col, row, u"-");
}

// A table of fewer than two rows (only a file gives one) has nothing entered: it passes.
// `rowsBefore` and `allRows`: the progress over both tables.
bool checkTable(const platform::StringGridModel& table, AcceptanceFault::Kind inputRow,
                AcceptanceFault::Kind cell, const FaultSink& sink, platform::WorkProgress* progress,
                std::int64_t rowsBefore, std::int64_t allRows) {
    // Row 0 is the header and the last row the input row: of 5 rows, row 4 must be blank and rows
    // 1 to 3 are the entered ones.
    const int rows = table.rowCount();
    const int lastCol = table.colCount() - 1;
    if (rows < 2) {
        return true;
    }
    bool passed = true;
    if (table.anyText(1, rows - 1, lastCol, rows - 1)) {
        sink({inputRow, rows - 1});
        passed = false;
    }
    if (lastCol < 1) {
        return passed;
    }
    for (int row = 1; row <= rows - 2; ++row) {
        // The first step comes at row 65,536, so a shorter table takes none. `rowsBefore` lets the
        // lines continue where the points ended: after 10 point rows, that line row counts as
        // 65,546.
        if (progress != nullptr && row % kProgressStep == 0) {
            progress->step(rowsBefore + row, allRows);
        }
        for (int col = 1; col <= lastCol; ++col) {
            if (isFaulty(table, col, row)) {
                // The fault carries no column, so a row with two bad cells is reported twice, with
                // equal faults.
                sink({cell, row});
                passed = false;
            }
        }
    }
    return passed;
}

bool checkBoth(const platform::StringGridModel& points, const platform::StringGridModel& lines,
               const FaultSink& sink, platform::WorkProgress* progress) {
    const std::int64_t pointRows = points.rowCount();
    const std::int64_t allRows = pointRows + lines.rowCount();
    // Both checks run before their results are joined. Called inside the &&, the second would be
    // skipped after a faulty point, and the faults of the lines would go unreported.
    const bool pointsPass =
        checkTable(points, AcceptanceFault::Kind::PointInputRow, AcceptanceFault::Kind::PointCell,
                   sink, progress, 0, allRows);
    const bool linesPass =
        checkTable(lines, AcceptanceFault::Kind::LineInputRow, AcceptanceFault::Kind::LineCell,
                   sink, progress, pointRows, allRows);
    return pointsPass && linesPass;
}

}  // namespace

AcceptanceMessage messageOf(const AcceptanceFault& fault) {
    using Kind = AcceptanceFault::Kind;
    const bool points = fault.kind == Kind::PointInputRow || fault.kind == Kind::PointCell;
    const TableTexts& texts = points ? kPointTexts : kLineTexts;
    if (fault.kind == Kind::PointInputRow || fault.kind == Kind::LineInputRow) {
        return {AcceptanceMessage::Form::WarningBox,
                fault.row == 1 ? texts.firstMissing : texts.lastMissing};
    }
    // A PointCell fault in row 3 begins "Punkt3 nicht richtig eingegeben."
    return {AcceptanceMessage::Form::WarningOk,
            texts.name + QString::number(fault.row) +
                QStringLiteral(" nicht richtig eingegeben.\rBitte korrigieren!")};
}

bool checkTables(const platform::StringGridModel& points, const platform::StringGridModel& lines,
                 const AcceptanceReport& report) {
    return checkBoth(
        points, lines, [&report](const AcceptanceFault& fault) { report(messageOf(fault)); },
        nullptr);
}

AcceptanceFaults findAcceptanceFaults(const platform::StringGridModel& points,
                                      const platform::StringGridModel& lines,
                                      platform::WorkProgress* progress) {
    AcceptanceFaults found;
    // The sink writes into `found` by reference, which holds because checkBoth calls it only while
    // running.
    found.passed = checkBoth(
        points, lines, [&found](const AcceptanceFault& fault) { found.faults.push_back(fault); },
        progress);
    return found;
}

bool checkTakesLong(const platform::StringGridModel& points,
                    const platform::StringGridModel& lines) {
    // Header and input rows count too: 60,000 point rows and 40,000 line rows just reach the
    // limit. The first count is widened so that the sum cannot overflow int.
    return std::int64_t{points.rowCount()} + lines.rowCount() >= kLongCheckRows;
}

}  // namespace editor
