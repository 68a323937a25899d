#include "viewer/ObjectLoader.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace viewer {

namespace {

using editor::ObjectTables;
using editor::Table;

// Point rows remembered once converted; an editor table has at most 1001 rows, and a file
// that sets more still loads, only without the shortcut beyond this row.
constexpr int kCachedPointRows = 1 << 16;
// A file can claim two billion line rows; storage grows with the rows actually read.
constexpr int kReservedLines = 1 << 16;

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

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
};

// Converting a point's three cells in the order x, y, z on its first use fails on the same
// text as converting them afresh for every end point, so each row is converted once.
class PointReader {
public:
    explicit PointReader(const ObjectTables& tables)
        : tables_(tables),
          cache_(static_cast<std::size_t>(
              std::clamp(tables.rowCount(Table::Points), 0, kCachedPointRows))) {}

    Point read(std::int32_t row) {
        if (row >= 0 && static_cast<std::size_t>(row) < cache_.size()) {
            std::optional<Point>& slot = cache_[static_cast<std::size_t>(row)];
            if (!slot) {
                slot = convert(row);
            }
            return *slot;
        }
        return convert(row);
    }

private:
    Point convert(std::int32_t row) const {
        Point p;
        p.x = tables_.cellNumber(Table::Points, 1, row);
        p.y = tables_.cellNumber(Table::Points, 2, row);
        p.z = tables_.cellNumber(Table::Points, 3, row);
        return p;
    }

    const ObjectTables& tables_;
    std::vector<std::optional<Point>> cache_;
};

// Reads lines 1 to (line rows - 2) with their end points.
ObjectCoordinates readObjectCoordinates(const ObjectTables& tables) {
    const int lineCount = std::max(0, tables.rowCount(Table::Lines) - 2);
    PointReader points(tables);
    ObjectCoordinates object;
    object.lines.reserve(static_cast<std::size_t>(std::min(lineCount, kReservedLines)));

    std::int32_t largest = 0;
    std::int32_t smallest = 0;
    const auto measure = [&](const Point& p) {
        largest = std::max({largest, p.x, p.y, p.z});
        smallest = std::min({smallest, p.x, p.y, p.z});
    };

    for (int i = 1; i <= lineCount; ++i) {
        const Point a = points.read(tables.cellNumber(Table::Lines, 1, i));
        const Point b = points.read(tables.cellNumber(Table::Lines, 2, i));
        measure(a);
        measure(b);
        object.lines.push_back({static_cast<double>(a.x), static_cast<double>(a.y),
                                static_cast<double>(a.z), static_cast<double>(b.x),
                                static_cast<double>(b.y), static_cast<double>(b.z)});
    }

    const double magnitudeOfSmallest = std::fabs(static_cast<double>(smallest));
    object.extent = magnitudeOfSmallest > largest ? magnitudeOfSmallest : largest;
    return object;
}

void applyObjectCoordinates(const ObjectCoordinates& object, geometry::TSegmentArray& segments) {
    segments.resize(object.lines.size());
    for (std::size_t i = 0; i < object.lines.size(); ++i) {
        const LineCoordinates& line = object.lines[i];
        geometry::TSegment& segment = segments[i];
        segment.X1 = line.X1;
        segment.Y1 = line.Y1;
        segment.Z1 = line.Z1;
        segment.X2 = line.X2;
        segment.Y2 = line.Y2;
        segment.Z2 = line.Z2;
    }
}

}  // namespace

double loadObjectCoordinates(const ObjectTables& tables, geometry::TSegmentArray& segments) {
    const ObjectCoordinates object = readObjectCoordinates(tables);
    applyObjectCoordinates(object, segments);
    return object.extent;
}

}  // namespace viewer
