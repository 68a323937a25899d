#pragma once

// Builds the object's model coordinates from the editor's point and line tables.
// Every cell is converted before anything is written, so a table that does not load
// leaves the segments exactly as they were.

#include "editor/ObjectTables.h"
#include "geometry/Mathcalc.h"

#include <vector>

namespace viewer {

// The six model coordinates of one line, z as typed.
struct LineCoordinates {
    double X1 = 0.0;
    double Y1 = 0.0;
    double Z1 = 0.0;
    double X2 = 0.0;
    double Y2 = 0.0;
    double Z2 = 0.0;
};

struct ObjectCoordinates {
    std::vector<LineCoordinates> lines;
    // The largest absolute coordinate of all end points; 0 without lines.
    double extent = 0.0;
};

// Reads lines 1 to (line rows - 2) with their end points. Raises platform::ConvertError for
// the first cell, in reading order, that is not a whole number.
ObjectCoordinates readObjectCoordinates(const editor::ObjectTables& tables);

// Resizes the segments to the object's line count and writes the model coordinates; the
// screen coordinates of the indices both lengths share stay, so the old picture can be erased.
void applyObjectCoordinates(const ObjectCoordinates& object, geometry::TSegmentArray& segments);

// Reads the tables and, only when every cell converted, applies the result. Returns the
// extent. On a conversion error the segments are untouched.
double loadObjectCoordinates(const editor::ObjectTables& tables, geometry::TSegmentArray& segments);

}  // namespace viewer
