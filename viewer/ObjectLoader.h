#pragma once

// Builds the object's model coordinates from the editor's point and line tables.
// Every cell is converted before anything is written, so a table that does not load
// leaves the segments exactly as they were.

#include "editor/ObjectTables.h"
#include "geometry/Mathcalc.h"

namespace viewer {

// Resizes the segments to the tables' line count (line rows - 2) and writes each line's end
// points, z as typed; returns the extent, the largest absolute coordinate of all end points
// (0 without lines). The screen coordinates of the indices both lengths share stay, so the
// old picture can be erased; added segments start at 0. Raises platform::ConvertError for the
// first cell, in reading order, that is not a whole number.
double loadObjectCoordinates(const editor::ObjectTables& tables, geometry::TSegmentArray& segments);

}  // namespace viewer
