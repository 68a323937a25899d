#include "viewer/ObjectLoader.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <unordered_map>

namespace viewer {

namespace {

using formats::ObjectTables;
using formats::Table;

// Rows read between two looks at the progress.
constexpr int kProgressStep = 1 << 16;

// The end points by point number. Every row that can hold a point is converted once, in one
// sequential pass, so that a line costs one look-up per end instead of three cell reads.
// A row that does not convert, or lies beyond those rows, is converted when a line names it,
// x before y before z: it raises the same error at the same moment as converting each end
// point's cells afresh would.
class PointIndex {
public:
    using Points = decltype(ObjectCoordinates::points);

    // The progress counts the point rows first, then `lineCount` lines.
    PointIndex(const ObjectTables& tables, Points& points, int lineCount,
               platform::WorkProgress* progress)
        : tables_(tables), points_(points) {
        // Rows beyond the texts stored hold no whole point but by chance of sparse cells.
        const int rowCount = tables.rowCount(Table::Points);
        rows_ = static_cast<int>(std::clamp<std::int64_t>(
            std::min<std::int64_t>(rowCount, tables.textCountBound(Table::Points) + 2), 0,
            rowCount));
        points_.resize(static_cast<std::size_t>(rows_));
        converted_.resize(static_cast<std::size_t>(rows_));
        for (int row = 0; row < rows_; ++row) {
            if (progress != nullptr && row % kProgressStep == 0) {
                progress->step(row, std::int64_t{rows_} + lineCount);
            }
            const auto x = tables.tryCellNumber(Table::Points, 1, row);
            const auto y = tables.tryCellNumber(Table::Points, 2, row);
            const auto z = tables.tryCellNumber(Table::Points, 3, row);
            if (x && y && z) {
                points_[static_cast<std::size_t>(row)] = {*x, *y, *z};
                converted_[static_cast<std::size_t>(row)] = true;
            }
        }
    }

    int rows() const { return rows_; }

    std::uint32_t indexOf(std::int32_t row) {
        if (row >= 0 && row < rows_ && converted_[static_cast<std::size_t>(row)]) {
            return static_cast<std::uint32_t>(row);
        }
        if (const auto it = others_.find(row); it != others_.end()) {
            return it->second;
        }
        PointCoordinates p;
        p.x = tables_.cellNumber(Table::Points, 1, row);
        p.y = tables_.cellNumber(Table::Points, 2, row);
        p.z = tables_.cellNumber(Table::Points, 3, row);
        const auto index = static_cast<std::uint32_t>(points_.size());
        points_.push_back(p);
        others_.emplace(row, index);
        return index;
    }

private:
    const ObjectTables& tables_;
    Points& points_;
    int rows_ = 0;
    std::vector<bool> converted_;
    std::unordered_map<std::int32_t, std::uint32_t> others_;
};

}  // namespace

ObjectCoordinates readObjectCoordinates(const ObjectTables& tables,
                                        platform::WorkProgress* progress) {
    const int lineCount = std::max(0, tables.rowCount(Table::Lines) - 2);
    ObjectCoordinates object;
    PointIndex points(tables, object.points, lineCount, progress);
    // A table can claim two billion rows; only rows with texts can load.
    object.lines.reserve(static_cast<std::size_t>(
        std::min<std::int64_t>(lineCount, tables.textCountBound(Table::Lines))));

    // The extent counts only the points that lines use; marking them and then measuring in
    // order reads each point once, not once for each end that names it.
    std::vector<bool> used;
    for (int i = 1; i <= lineCount; ++i) {
        if (progress != nullptr && i % kProgressStep == 0) {
            progress->step(std::int64_t{points.rows()} + i,
                           std::int64_t{points.rows()} + lineCount);
        }
        const std::uint32_t a = points.indexOf(tables.cellNumber(Table::Lines, 1, i));
        const std::uint32_t b = points.indexOf(tables.cellNumber(Table::Lines, 2, i));
        object.lines.push_back({a, b});
        if (used.size() < object.points.size()) {
            used.resize(object.points.size());
        }
        used[a] = true;
        used[b] = true;
    }
    std::int32_t largest = 0;
    std::int32_t smallest = 0;
    for (std::size_t index = 0; index < used.size(); ++index) {
        if (used[index]) {
            ++object.usedPointCount;
            const PointCoordinates& p = object.points[index];
            largest = std::max({largest, p.x, p.y, p.z});
            smallest = std::min({smallest, p.x, p.y, p.z});
        }
    }

    const double magnitudeOfSmallest = std::fabs(static_cast<double>(smallest));
    object.extent = magnitudeOfSmallest > largest ? magnitudeOfSmallest : largest;
    return object;
}

void applyObjectCoordinates(const ObjectCoordinates& object, geometry::TSegmentArray& segments) {
    const std::size_t count = object.lines.size();
    const std::size_t kept = std::min(segments.size(), count);
    segments.resize(kept);
    for (std::size_t i = 0; i < kept; ++i) {
        const PointCoordinates& a = object.points[object.lines[i][0]];
        const PointCoordinates& b = object.points[object.lines[i][1]];
        geometry::TSegment& segment = segments[i];
        segment.X1 = a.x;
        segment.Y1 = a.y;
        segment.Z1 = a.z;
        segment.X2 = b.x;
        segment.Y2 = b.y;
        segment.Z2 = b.z;
    }
    // Added segments are written once, not zeroed first: a big object is mostly new memory.
    if (count > segments.capacity()) {
        segments.reserve(count);
        base::adviseLargePages(segments.data() + kept, (count - kept) * sizeof(segments[0]));
    }
    for (std::size_t i = kept; i < count; ++i) {
        const PointCoordinates& a = object.points[object.lines[i][0]];
        const PointCoordinates& b = object.points[object.lines[i][1]];
        segments.push_back({static_cast<double>(a.x), static_cast<double>(a.y),
                            static_cast<double>(a.z), static_cast<double>(b.x),
                            static_cast<double>(b.y), static_cast<double>(b.z), 0, 0, 0, 0});
    }
}

double loadObjectCoordinates(const ObjectTables& tables, geometry::TSegmentArray& segments) {
    const ObjectCoordinates object = readObjectCoordinates(tables);
    applyObjectCoordinates(object, segments);
    return object.extent;
}

}  // namespace viewer
