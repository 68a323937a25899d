/*
 * Puts the two grids into their start state and tells whether the user would lose anything by
 * that. The check looks only at data cells, so the header texts written here do not count as
 * content.
 */
#include "editor/TableSetup.h"

namespace editor {

namespace {

bool holdsData(const platform::StringGridModel& table) {
    return table.anyText(1, 1, table.colCount() - 1, table.rowCount() - 1);
}

}  // namespace

void writeHeaders(platform::StringGridModel& points, platform::StringGridModel& lines) {
    points.setCell(1, 0, QStringLiteral("X"));
    points.setCell(2, 0, QStringLiteral("Y"));
    points.setCell(3, 0, QStringLiteral("Z"));
    points.setCell(0, 1, QStringLiteral("P1"));
    lines.setCell(1, 0, QStringLiteral("Pa"));
    lines.setCell(2, 0, QStringLiteral("Pb"));
    lines.setCell(0, 1, QStringLiteral("L1"));
}

bool tablesHoldData(const platform::StringGridModel& points,
                    const platform::StringGridModel& lines) {
    return holdsData(points) || holdsData(lines);
}

// The headers are written last because the clearing empties their cells too. Two rows leave the
// header row and a single input row.
void resetTables(platform::StringGridModel& points, platform::StringGridModel& lines) {
    // Hidden texts go too, or a table that grows back would show them again.
    points.clearTexts();
    lines.clearTexts();
    points.setRowCount(2);
    points.setColCount(4);
    lines.setRowCount(2);
    lines.setColCount(3);
    writeHeaders(points, lines);
}

}  // namespace editor
