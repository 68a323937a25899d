#pragma once

// The tables' start state and the New operation's two halves.

#include "platform/text/StringGridModel.h"

namespace editor {

// Header texts "X", "Y", "Z" and "Pa", "Pb", and the first row labels "P1" and "L1".
void writeHeaders(platform::StringGridModel& points, platform::StringGridModel& lines);

// Whether any data cell of either table holds text, input rows included.
bool tablesHoldData(const platform::StringGridModel& points,
                    const platform::StringGridModel& lines);

// Empties every cell, hidden ones included, brings both tables back to 2 rows of 4 and 3
// columns and writes the headers again: the start state.
void resetTables(platform::StringGridModel& points, platform::StringGridModel& lines);

}  // namespace editor
