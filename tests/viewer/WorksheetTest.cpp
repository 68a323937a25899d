// The worksheet's rules: the tables as typed, the three views, their common scale and places,
// and the tables' flow over the pages.

#include "viewer/Worksheet.h"

#include "platform/text/Errors.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace {

using viewer::View;

// Tables of cell texts as the editor holds them: header row, entered rows, input row.
class FakeTables : public formats::ObjectTables {
public:
    std::vector<std::vector<QString>> points;  // x, y, z per entered row
    std::vector<std::vector<QString>> lines;

    int rowCount(formats::Table table) const override {
        return static_cast<int>(rows(table).size()) + 2;
    }
    std::int32_t cellNumber(formats::Table table, int col, int row) const override {
        if (const auto n = tryCellNumber(table, col, row)) {
            return *n;
        }
        throw platform::ConvertError(
            QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text(table, col, row)));
    }
    std::optional<std::int32_t> tryCellNumber(formats::Table table, int col,
                                              int row) const override {
        bool ok = false;
        const int n = text(table, col, row).toInt(&ok);
        return ok ? std::optional<std::int32_t>(n) : std::nullopt;
    }
    std::int64_t textCountBound(formats::Table table) const override {
        return static_cast<std::int64_t>(rows(table).size()) * 3;
    }

private:
    const std::vector<std::vector<QString>>& rows(formats::Table table) const {
        return table == formats::Table::Points ? points : lines;
    }
    QString text(formats::Table table, int col, int row) const {
        const auto& r = rows(table);
        if (row < 1 || row > static_cast<int>(r.size()) || col < 1 ||
            col > static_cast<int>(r[static_cast<std::size_t>(row - 1)].size())) {
            return QString();
        }
        return r[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)];
    }
};

TEST(Worksheet, ReadsEveryEnteredRowAsTyped) {
    FakeTables tables;
    tables.points = {{"10", "-20", "30"}, {"-200", "200", "0"}};
    tables.lines = {{"1", "2"}, {"2", "7"}};
    const viewer::TypedObject object = viewer::readTypedObject(tables);
    EXPECT_EQ(object.points, (std::vector<viewer::TypedPoint>{{10, -20, 30}, {-200, 200, 0}}));
    EXPECT_EQ(object.lines, (std::vector<viewer::TypedLine>{{1, 2}, {2, 7}}));
    EXPECT_TRUE(viewer::joinsPoints(object, object.lines[0]));
    EXPECT_FALSE(viewer::joinsPoints(object, object.lines[1]));  // listed, not drawn

    tables.points[1][2] = "z";
    try {
        viewer::readTypedObject(tables);
        FAIL() << "no error for a cell that is no number";
    } catch (const platform::ConvertError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("'z' ist kein gültiger Integerwert"));
    }
}

TEST(Worksheet, EachViewTakesItsTwoAxes) {
    struct Case {
        View view;
        double across;
        double up;
    };
    // The point (10, 20, 30): x 10, y 20, z 30 as typed (towards the viewer).
    const Case cases[] = {
        {View::Aufriss, 10, 20},     // x right, y up
        {View::Grundriss, 10, -30},  // x right, z down the page: nearer lies lower
        {View::Seitenriss, 30, 20},  // z right, y up
    };
    for (const Case& c : cases) {
        const viewer::ViewPoint p = viewer::viewPoint(c.view, {10, 20, 30});
        EXPECT_EQ(p.across, c.across) << static_cast<int>(c.view);
        EXPECT_EQ(p.up, c.up) << static_cast<int>(c.view);
    }
}

TEST(Worksheet, ViewsShareTheirAxesOnOneScale) {
    viewer::TypedObject box;
    for (const int x : {20, 100}) {
        for (const int y : {10, 60}) {
            for (const int z : {30, 70}) {
                box.points.push_back({x, y, z});
            }
        }
    }
    const viewer::ObjectRanges ranges = viewer::rangesOf(box);
    EXPECT_EQ(ranges.x.low, 0);  // the origin is always in the picture
    EXPECT_EQ(ranges.x.high, 100);
    EXPECT_EQ(ranges.z.low, 0);
    EXPECT_EQ(ranges.z.high, 70);
    const viewer::WorksheetLayout layout = viewer::worksheetLayout(ranges);

    for (const viewer::TypedPoint& p : box.points) {
        const QPointF front = layout.aufriss.place(viewer::viewPoint(View::Aufriss, p));
        const QPointF top = layout.grundriss.place(viewer::viewPoint(View::Grundriss, p));
        const QPointF side = layout.seitenriss.place(viewer::viewPoint(View::Seitenriss, p));
        EXPECT_DOUBLE_EQ(front.x(), top.x());   // Grundriss below the Aufriss, sharing x
        EXPECT_DOUBLE_EQ(front.y(), side.y());  // Seitenriss beside it, sharing y
        EXPECT_LT(front.y(), top.y());
        EXPECT_LT(front.x(), side.x());
    }
    // Equal lengths look equal: 80 units of x, y or z are as long in every view.
    const auto length = [&](View view, viewer::TypedPoint a, viewer::TypedPoint b) {
        const viewer::ViewPlacement& v = layout.placement(view);
        const QPointF d = v.place(viewer::viewPoint(view, b)) - v.place(viewer::viewPoint(view, a));
        return std::hypot(d.x(), d.y());
    };
    const double x80 = length(View::Aufriss, {0, 0, 0}, {80, 0, 0});
    EXPECT_DOUBLE_EQ(length(View::Aufriss, {0, 0, 0}, {0, 80, 0}), x80);
    EXPECT_DOUBLE_EQ(length(View::Grundriss, {0, 0, 0}, {0, 0, 80}), x80);
    EXPECT_DOUBLE_EQ(length(View::Seitenriss, {0, 0, 0}, {0, 0, 80}), x80);
    EXPECT_DOUBLE_EQ(x80, 80 * layout.scale);
    // Nearer (larger z) lies lower in the Grundriss and further right in the Seitenriss.
    const QPointF nearTop = layout.grundriss.place(viewer::viewPoint(View::Grundriss, {0, 0, 70}));
    const QPointF farTop = layout.grundriss.place(viewer::viewPoint(View::Grundriss, {0, 0, 30}));
    EXPECT_GT(nearTop.y(), farTop.y());
    // Every point inside its frame.
    for (const View view : {View::Aufriss, View::Grundriss, View::Seitenriss}) {
        const viewer::ViewPlacement& v = layout.placement(view);
        for (const viewer::TypedPoint& p : box.points) {
            EXPECT_TRUE(v.frame.contains(v.place(viewer::viewPoint(view, p))));
        }
        EXPECT_TRUE(v.frame.contains(v.origin));
    }
}

TEST(Worksheet, TheScaleIsRoundAndTheLargestThatFits) {
    struct Case {
        int extent;          // the object from -extent to extent on every axis
        double perTenUnits;  // millimetres
        const char* stated;
    };
    const Case cases[] = {
        {200, 1.25, "10 Einheiten = 1,25 mm"}, {100, 2.5, "10 Einheiten = 2,5 mm"},
        {30, 10.0, "10 Einheiten = 10 mm"},    {1, 20.0, "10 Einheiten = 20 mm"},
        {0, 20.0, "10 Einheiten = 20 mm"},
    };
    for (const Case& c : cases) {
        viewer::TypedObject object;
        object.points = {{-c.extent, -c.extent, -c.extent}, {c.extent, c.extent, c.extent}};
        const viewer::WorksheetLayout layout = viewer::worksheetLayout(viewer::rangesOf(object));
        EXPECT_DOUBLE_EQ(layout.scale * 10, c.perTenUnits) << c.extent;
        EXPECT_EQ(viewer::scaleText(layout.scale).toStdString(), c.stated);
        EXPECT_GE(layout.labelStep * layout.scale, 9.0) << c.extent;
    }
}

TEST(Worksheet, TablesFlowThroughSlotsAndPages) {
    const viewer::TableFlow flow{3, 10, 2};
    struct Expected {
        formats::Table table;
        int page;
        int slot;
        int first;
        int rows;
    };
    using formats::Table;
    const std::vector<Expected> expected = {
        {Table::Points, 0, 0, 0, 3}, {Table::Points, 0, 1, 3, 2},   // points on page 1
        {Table::Lines, 1, 0, 0, 10}, {Table::Lines, 1, 1, 10, 10},  // lines in fresh slots
        {Table::Lines, 2, 0, 20, 1},
    };
    const std::vector<viewer::TableBlock> blocks = viewer::flowTables(5, 21, flow);
    ASSERT_EQ(blocks.size(), expected.size());
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(blocks[i].table, expected[i].table) << i;
        EXPECT_EQ(blocks[i].page, expected[i].page) << i;
        EXPECT_EQ(blocks[i].slot, expected[i].slot) << i;
        EXPECT_EQ(blocks[i].firstRow, expected[i].first) << i;
        EXPECT_EQ(blocks[i].rows, expected[i].rows) << i;
    }
    EXPECT_EQ(viewer::pageCount(blocks), 3);
    EXPECT_EQ(viewer::pageCount(viewer::flowTables(0, 0, flow)), 1);

    // The page's own flow: rows below the views on the first page, more on the others.
    const viewer::TableFlow page = viewer::worksheetTableFlow();
    EXPECT_GE(page.rowsOnFirstPage, 12);  // a cube's 8 points and 12 lines fit on page 1
    EXPECT_GT(page.rowsOnLaterPages, 3 * page.rowsOnFirstPage);
    EXPECT_EQ(viewer::pageCount(viewer::flowTables(8, 12, page)), 1);
}

}  // namespace
