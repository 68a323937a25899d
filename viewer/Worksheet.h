#pragma once

// The rules of the worksheet page: the object as typed in the tables, its three parallel views
// (Aufriss, Grundriss, Seitenriss) on one common scale, where everything stands on the A4 page
// in millimetres, and how the two tables flow over the pages. No widget and no painting here.

#include "formats/ObjectTables.h"
#include "platform/text/WorkProgress.h"

#include <QPointF>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <vector>

namespace viewer {

struct TypedPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
    bool operator==(const TypedPoint&) const = default;
};

struct TypedLine {
    std::int32_t from = 0;  // point numbers, from 1
    std::int32_t to = 0;
    bool operator==(const TypedLine&) const = default;
};

// The tables as typed: every entered row of each, z as typed.
struct TypedObject {
    std::vector<TypedPoint> points;
    std::vector<TypedLine> lines;
};

// Rows 1 to (row count - 2) of each table. Raises platform::ConvertError for the first cell
// that is not a whole number; reports rows read and stops with WorkProgress::Cancelled once
// called off. Reads only, so it may run on another thread while the tables stay.
TypedObject readTypedObject(const formats::ObjectTables& tables,
                            platform::WorkProgress* progress = nullptr);

// Whether both ends of a line name points of the object.
bool joinsPoints(const TypedObject& object, const TypedLine& line);

enum class View { Aufriss, Grundriss, Seitenriss };

// A point in a view, in object units: `across` grows to the right of the page, `up` towards
// its top. Aufriss: x across, y up. Grundriss: x across, typed z down the page, so nearer
// points lie lower. Seitenriss: typed z across, y up.
struct ViewPoint {
    double across = 0.0;
    double up = 0.0;
};
ViewPoint viewPoint(View view, const TypedPoint& point);

// The coordinates an axis of the object covers, the origin always among them.
struct AxisRange {
    std::int32_t low = 0;
    std::int32_t high = 0;
    double middle() const { return (double{1.0} * low + high) / 2.0; }
    std::int32_t length() const { return high - low; }
};
struct ObjectRanges {
    AxisRange x;
    AxisRange y;
    AxisRange z;
};
ObjectRanges rangesOf(const TypedObject& object);

// Where a view stands on the page, in millimetres from the page's top-left corner.
struct ViewPlacement {
    QRectF frame;
    QPointF origin;      // where the object's origin lies, maybe outside the frame
    double scale = 1.0;  // millimetres per object unit, the same in all three views
    QPointF place(const ViewPoint& point) const {
        return {origin.x() + point.across * scale, origin.y() - point.up * scale};
    }
};

struct WorksheetLayout {
    static constexpr double kPageWidth = 210.0;  // A4, portrait
    static constexpr double kPageHeight = 297.0;
    static constexpr double kMargin = 15.0;
    static constexpr double kGridStep = 10.0;  // object units between grid lines
    // The tables: below the views on the first page, from the top on the others.
    static constexpr double kTablesTopFirst = 214.0;
    static constexpr double kTablesTopLater = 26.0;
    static constexpr double kTablesBottom = 282.0;
    static constexpr double kTableTitleHeight = 5.0;
    static constexpr double kRowHeight = 3.8;
    static constexpr int kSlotsPerPage = 4;

    ViewPlacement aufriss;     // top left
    ViewPlacement seitenriss;  // top right, beside the Aufriss, sharing its y
    ViewPlacement grundriss;   // below the Aufriss, sharing its x
    QRectF perspective;        // bottom right: the picture as shown
    double scale = 1.0;        // millimetres per object unit
    int labelStep = 10;        // object units between numbered grid lines

    const ViewPlacement& placement(View view) const;
};

// The largest scale of a round number of millimetres per ten units (20, 10, 8, 5, 4, 2.5, 2,
// 1.25, 1, ...) at which each view fits its frame, the same for all three, so that equal
// lengths look equal in all of them; each view centred on the object's ranges.
WorksheetLayout worksheetLayout(const ObjectRanges& ranges);

// "10 Einheiten = 2,5 mm": the scale as the page states it.
QString scaleText(double millimetresPerUnit);

// The two tables over the pages: in slots side by side, each slot with its header row, the
// points first; the lines start in a fresh slot.
struct TableBlock {
    formats::Table table = formats::Table::Points;
    int page = 0;      // from 0
    int slot = 0;      // from 0, left to right
    int firstRow = 0;  // from 0, the table's first entered row being 0
    int rows = 0;
};
struct TableFlow {
    int rowsOnFirstPage = 1;  // per slot, below the views
    int rowsOnLaterPages = 1;
    int slotsPerPage = 1;
};
// The flow of the worksheet's page: what fits below the header row of a slot.
TableFlow worksheetTableFlow();
std::vector<TableBlock> flowTables(std::int64_t points, std::int64_t lines, const TableFlow& flow);
int pageCount(const std::vector<TableBlock>& blocks);

}  // namespace viewer
