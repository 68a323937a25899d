/*
 * Reads the typed tables into plain numbers and works out where everything stands on the
 * worksheet, without painting any of it. The rows become a TypedObject, whose ranges decide one
 * common scale and the origin of each view in millimetres; viewPoint and ViewPlacement::place then
 * carry a point from object units to the page. Separately, the row counts alone decide how the two
 * tables are cut into blocks over slots and pages. No state is kept between calls.
 */
#include "viewer/Worksheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace viewer {

namespace {

// Progress is reported at multiples of 16384 rows, so a table shorter than that makes no progress
// call.
constexpr std::int64_t kRowsPerStep = 1 << 14;

// The frames of the views, in millimetres: two columns and two rows.
constexpr double kFrameWidth = 87.0;
// Margin 15, two frames of 87 and this gap end at 195, which leaves 15 mm on the right of the page
// too.
constexpr double kColumnGap = 6.0;
constexpr double kFrameHeight = 78.0;
constexpr double kFirstRowTop = 42.0;
// The upper frames end at 120, so 8 mm remain for the titles of the lower ones. These end at 206,
// above the tables at 214.
constexpr double kSecondRowTop = 128.0;
// Kept free inside a frame for the axes' names and numbers.
constexpr double kFramePadding = 6.0;

// Millimetres per ten units, largest first.
constexpr std::array<double, 12> kRoundScales{20.0, 10.0, 8.0, 5.0, 4.0, 2.5,
                                              2.0,  1.25, 1.0, 0.8, 0.5, 0.25};
// Numbered grid lines stand at least this far apart.
constexpr double kLabelSpacing = 9.0;
constexpr std::array<int, 6> kLabelSteps{10, 20, 50, 100, 200, 500};

// A range starts as 0 to 0 and only grows, which keeps the origin in it: the values 5 and 9 give 0
// to 9, not 5 to 9.
void widen(AxisRange& range, std::int32_t value) {
    range.low = std::min(range.low, value);
    range.high = std::max(range.high, value);
}

// Rows that fit between the header row and the bottom limit. From 214 there are 59.2 mm free, at
// 3.8 mm a row 15 rows; from 26 there are 247.2 mm, 65 rows. At least 1, because flowTables would
// never end with room for 0.
int rowsBelow(double top) {
    const double free = WorksheetLayout::kTablesBottom - top - WorksheetLayout::kTableTitleHeight -
                        WorksheetLayout::kRowHeight;
    return std::max(1, static_cast<int>(std::floor(free / WorksheetLayout::kRowHeight)));
}

}  // namespace

TypedObject readTypedObject(const formats::ObjectTables& tables, platform::WorkProgress* progress) {
    using formats::Table;
    TypedObject object;
    // Held at 0 or above, since a negative count would become a huge size when converted for
    // reserve.
    const std::int64_t pointRows = std::max(tables.rowCount(Table::Points) - 2, 0);
    const std::int64_t lineRows = std::max(tables.rowCount(Table::Lines) - 2, 0);
    const std::int64_t total = pointRows + lineRows;
    object.points.reserve(static_cast<std::size_t>(pointRows));
    object.lines.reserve(static_cast<std::size_t>(lineRows));
    for (int row = 1; row <= pointRows; ++row) {
        if (progress != nullptr && row % kRowsPerStep == 0) {
            progress->step(row, total);
        }
        object.points.push_back({tables.cellNumber(Table::Points, 1, row),
                                 tables.cellNumber(Table::Points, 2, row),
                                 tables.cellNumber(Table::Points, 3, row)});
    }
    for (int row = 1; row <= lineRows; ++row) {
        if (progress != nullptr && row % kRowsPerStep == 0) {
            // Counts on from the points, so that the bar does not start again with the second
            // table.
            progress->step(pointRows + row, total);
        }
        object.lines.push_back(
            {tables.cellNumber(Table::Lines, 1, row), tables.cellNumber(Table::Lines, 2, row)});
    }
    return object;
}

// Point numbers start at 1: with 8 points, 1 and 8 are accepted, 0 and 9 are not. Callers subtract
// 1 for the index only after this check.
bool joinsPoints(const TypedObject& object, const TypedLine& line) {
    const auto count = static_cast<std::int64_t>(object.points.size());
    return line.from >= 1 && line.from <= count && line.to >= 1 && line.to <= count;
}

ViewPoint viewPoint(View view, const TypedPoint& point) {
    switch (view) {
        case View::Aufriss:
            return {double{1.0} * point.x, double{1.0} * point.y};
        case View::Grundriss:
            // Multiplying by a double negates z outside the integer range, so even the lowest
            // 32-bit value has its opposite.
            return {double{1.0} * point.x, -1.0 * point.z};
        case View::Seitenriss:
            return {double{1.0} * point.z, double{1.0} * point.y};
    }
    return {};
}

ObjectRanges rangesOf(const TypedObject& object) {
    ObjectRanges ranges;
    for (const TypedPoint& p : object.points) {
        widen(ranges.x, p.x);
        widen(ranges.y, p.y);
        widen(ranges.z, p.z);
    }
    return ranges;
}

const ViewPlacement& WorksheetLayout::placement(View view) const {
    switch (view) {
        case View::Aufriss:
            return aufriss;
        case View::Grundriss:
            return grundriss;
        case View::Seitenriss:
            return seitenriss;
    }
    return aufriss;
}

WorksheetLayout worksheetLayout(const ObjectRanges& ranges) {
    const double left = WorksheetLayout::kMargin;
    const double right = left + kFrameWidth + kColumnGap;
    const QRectF aufrissFrame(left, kFirstRowTop, kFrameWidth, kFrameHeight);
    const QRectF seitenrissFrame(right, kFirstRowTop, kFrameWidth, kFrameHeight);
    const QRectF grundrissFrame(left, kSecondRowTop, kFrameWidth, kFrameHeight);

    // Each view fits its frame: x across the left column, z across the right one, y up the
    // top row, z down the bottom one.
    const double acrossRoom = kFrameWidth - 2 * kFramePadding;
    const double upRoom = kFrameHeight - 2 * kFramePadding;
    // A flat axis has length 0 and sets no limit; infinity drops out of the minimum below. If all
    // three axes are flat, the largest round scale is taken.
    const auto fit = [](double room, const AxisRange& range) {
        return range.length() > 0 ? room / range.length() : std::numeric_limits<double>::infinity();
    };
    // z is tested against both rooms, as it runs across the Seitenriss and down the Grundriss.
    // With lengths x 40, y 30 and z 20 the limits are 1.875, 3.75, 2.2 and 3.3, so 1.875 holds and
    // the loop settles on 10 mm per ten units.
    const double largest = std::min({fit(acrossRoom, ranges.x), fit(acrossRoom, ranges.z),
                                     fit(upRoom, ranges.y), fit(upRoom, ranges.z)});
    double scale = kRoundScales.front() / WorksheetLayout::kGridStep;
    for (const double perTen : kRoundScales) {
        scale = perTen / WorksheetLayout::kGridStep;
        if (scale <= largest) {
            break;
        }
    }
    scale = std::min(scale, largest);  // an object beyond the round scales still fits

    WorksheetLayout layout;
    layout.scale = scale;
    for (const int step : kLabelSteps) {
        layout.labelStep = step;
        // At 0.5 mm per unit, 10 units are 5 mm and too close, 20 units are 10 mm and taken. If no
        // step is wide enough, the last one, 500, stays.
        if (step * scale >= kLabelSpacing) {
            break;
        }
    }
    // The middle of each range at the middle of its frame; shared axes share their middles.
    const auto placed = [scale](const QRectF& frame, double acrossMiddle, double upMiddle) {
        ViewPlacement placement;
        placement.frame = frame;
        placement.scale = scale;
        // Page y grows downwards, hence the plus for up. For x from 0 to 40 at scale 1, the left
        // frame's middle 58.5 puts the origin at 38.5 and the value 40 at 78.5.
        placement.origin = QPointF(frame.center().x() - acrossMiddle * scale,
                                   frame.center().y() + upMiddle * scale);
        return placement;
    };
    layout.aufriss = placed(aufrissFrame, ranges.x.middle(), ranges.y.middle());
    layout.seitenriss = placed(seitenrissFrame, ranges.z.middle(), ranges.y.middle());
    // Down the page is -z up.
    layout.grundriss = placed(grundrissFrame, ranges.x.middle(), -ranges.z.middle());
    layout.perspective = QRectF(right, kSecondRowTop, kFrameWidth, kFrameHeight);
    return layout;
}

QString scaleText(double millimetresPerUnit) {
    QString millimetres = QString::number(millimetresPerUnit * WorksheetLayout::kGridStep, 'f', 2);
    // Two decimals guarantee a point, and the loop stops there, so whole tens keep their zero:
    // "20.00" becomes "20." and then "20", while "2.50" becomes "2.5" and then "2,5".
    while (millimetres.endsWith(u'0')) {
        millimetres.chop(1);
    }
    if (millimetres.endsWith(u'.')) {
        millimetres.chop(1);
    }
    millimetres.replace(u'.', u',');
    return QStringLiteral("10 Einheiten = %1 mm").arg(millimetres);
}

TableFlow worksheetTableFlow() {
    return {rowsBelow(WorksheetLayout::kTablesTopFirst),
            rowsBelow(WorksheetLayout::kTablesTopLater), WorksheetLayout::kSlotsPerPage};
}

// Page and slot run on across both tables. With 15 rows per slot on the first page, 40 points fill
// slots 0 to 2 with 15, 15 and 10 rows, and the lines begin in slot 3. An empty table gets no
// block.
std::vector<TableBlock> flowTables(std::int64_t points, std::int64_t lines, const TableFlow& flow) {
    std::vector<TableBlock> blocks;
    int page = 0;
    int slot = 0;
    const auto flowOne = [&](formats::Table table, std::int64_t rows) {
        for (std::int64_t first = 0; first < rows;) {
            const int room = page == 0 ? flow.rowsOnFirstPage : flow.rowsOnLaterPages;
            const auto taken = static_cast<int>(std::min<std::int64_t>(room, rows - first));
            blocks.push_back({table, page, slot, static_cast<int>(first), taken});
            first += taken;
            // A slot is used up even when it is partly filled, which is why the next table starts
            // in a fresh one.
            if (++slot == flow.slotsPerPage) {
                slot = 0;
                ++page;
            }
        }
    };
    flowOne(formats::Table::Points, points);
    flowOne(formats::Table::Lines, lines);
    return blocks;
}

int pageCount(const std::vector<TableBlock>& blocks) {
    // Blocks come in page order, so the last one has the highest page. A page that flowTables
    // moved on to without placing a block is not counted, and an empty object still has its first
    // page.
    return blocks.empty() ? 1 : blocks.back().page + 1;
}

}  // namespace viewer
