#pragma once

// Builds the object's model coordinates from the editor's point and line tables.
// Every cell is converted before anything is written, so a table that does not load
// leaves the segments exactly as they were.

#include "base/LargePageAllocator.h"
#include "formats/ObjectTables.h"
#include "geometry/Mathcalc.h"
#include "platform/text/WorkProgress.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace viewer {

// One end point as the point table gives it, z as typed.
struct PointCoordinates {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
};

struct ObjectCoordinates {
    // The points that lines may name, each once; a line names its start and its end by
    // their index here.
    std::vector<PointCoordinates, base::LargePageAllocator<PointCoordinates>> points;
    std::vector<std::array<std::uint32_t, 2>,
                base::LargePageAllocator<std::array<std::uint32_t, 2>>>
        lines;
    // The largest absolute coordinate of all end points; 0 without lines.
    double extent = 0.0;
    // How many of the points the lines name, each counted once.
    std::size_t usedPointCount = 0;
};

// Reads lines 1 to (line rows - 2) with their end points, z as typed. A cell outside a
// table's current size reads as empty, so texts hidden by a shrunken table never count.
// Raises platform::ConvertError for the first cell, in reading order, that is not a whole
// number. Reports the rows read to `progress` and stops with WorkProgress::Cancelled once it
// is called off; it only reads the tables, so it may run on another thread while they stay.
ObjectCoordinates readObjectCoordinates(const formats::ObjectTables& tables,
                                        platform::WorkProgress* progress = nullptr);

// Resizes the segments to the object's line count and writes the model coordinates; the
// screen coordinates of the indices both lengths share stay, so the old picture can be
// erased; added segments start at 0.
void applyObjectCoordinates(const ObjectCoordinates& object, geometry::TSegmentArray& segments);

// Reads the tables and, only when every cell converted, applies the result. Returns the
// extent, the largest absolute coordinate of all end points (0 without lines). On a
// conversion error the segments are untouched.
double loadObjectCoordinates(const formats::ObjectTables& tables,
                             geometry::TSegmentArray& segments);

}  // namespace viewer
