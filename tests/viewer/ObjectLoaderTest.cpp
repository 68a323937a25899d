/*
 * Checks how the editor's point and line tables become segments: line by line, the point numbers
 * are looked up as rows of the point table and the texts of their cells are converted. A load
 * returns the largest absolute coordinate in use and resizes the caller's segments, or throws on
 * the first text that is no integer and leaves them as they were. The tables are filled cell by
 * cell as by typing or in one go as by opening a file, and both have to load alike. Reading can
 * also report progress and be called off.
 */
#include "editor/GridTables.h"
#include "geometry/Mathcalc.h"
#include "platform/text/Errors.h"
#include "platform/text/PackedTexts.h"
#include "platform/text/StringGridModel.h"
#include "viewer/ObjectLoader.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using geometry::TSegment;
using geometry::TSegmentArray;
using platform::StringGridModel;

namespace {

// The editor's two tables in their start state, filled as Enter fills them.
struct EditorTables {
    // Row 0 holds the headings and the data begin at row 1, so a point's number is its row. Column
    // 0 stays unused here.
    EditorTables() {
        points.setCell(1, 0, "X");
        points.setCell(2, 0, "Y");
        points.setCell(3, 0, "Z");
        lines.setCell(1, 0, "Pa");
        lines.setCell(2, 0, "Pb");
    }

    void addPoint(const QString& x, const QString& y, const QString& z) {
        const int row = points.rowCount() - 1;
        // The last row is the empty input row. Filling it and adding one below keeps the rule that
        // a table of n entries has n + 2 rows: from 2 rows, the first point goes to row 1 and the
        // count becomes 3.
        points.setCell(1, row, x);
        points.setCell(2, row, y);
        points.setCell(3, row, z);
        points.setRowCount(row + 2);
    }

    void addLine(const QString& a, const QString& b) {
        const int row = lines.rowCount() - 1;
        lines.setCell(1, row, a);
        lines.setCell(2, row, b);
        lines.setRowCount(row + 2);
    }

    StringGridModel points{4, 2};
    StringGridModel lines{3, 2};
    // Declared after the two grids because it is built from them. Loads through it see cells that
    // are set later.
    editor::GridTables view{points, lines};
};

// Two points and three lines, the last joining a point with itself.
void fillSmallObject(EditorTables& t) {
    t.addPoint("1", "2", "3");
    t.addPoint("4", "5", "6");
    t.addLine("1", "2");
    t.addLine("2", "1");
    t.addLine("1", "1");
}

// Consecutive numbers make each field recognizable: segmentWith(100, 10) has coordinates 100 to
// 105 and screen coordinates 10 to 13.
TSegment segmentWith(double base, std::int32_t screen) {
    return {base,     base + 1, base + 2,   base + 3,   base + 4,
            base + 5, screen,   screen + 1, screen + 2, screen + 3};
}

TEST(ObjectLoader, LoadsCoordinatesAsTypedAndMeasuresOnlyUsedPoints) {
    EditorTables t;
    t.addPoint("10", "20", "30");
    t.addPoint("-150", "0", "5");
    t.addPoint("-199", "0", "0");  // no line uses it
    t.addLine("1", "2");

    TSegmentArray segments;
    // The third point has the larger coordinate, 199, but no line names it, so the extent is 150,
    // from -150.
    const double extent = viewer::loadObjectCoordinates(t.view, segments);

    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0], (TSegment{10, 20, 30, -150, 0, 5, 0, 0, 0, 0}));
    EXPECT_EQ(extent, 150.0);
}

// One line joins point 1 with itself, so the extent comes from three coordinates alone. The last
// row shows which spellings count as integers: a plus sign, leading blanks, and $ for hexadecimal,
// so $10 is 16 and beats 5 and 6.
TEST(ObjectLoader, ExtentIsTheLargestAbsoluteCoordinate) {
    const struct {
        const char* name;
        std::vector<QString> point;
        double extent;
    } cases[] = {
        {"positive wins", {"-7", "120", "3"}, 120.0},
        {"negative wins", {"7", "-120", "119"}, 120.0},
        {"negative z", {"0", "0", "-200"}, 200.0},
        {"all zero", {"0", "-0", "0"}, 0.0},
        {"written with sign and blanks", {"+5", "  -6", "$10"}, 16.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StringGridModel p(4, 2);
        p.setCell(1, 1, c.point[0]);
        p.setCell(2, 1, c.point[1]);
        p.setCell(3, 1, c.point[2]);
        p.setRowCount(3);
        StringGridModel l(3, 3);
        l.setCell(1, 1, "1");
        l.setCell(2, 1, "1");
        TSegmentArray segments;
        EXPECT_EQ(viewer::loadObjectCoordinates(editor::GridTables(p, l), segments), c.extent);
    }
}

TEST(ObjectLoader, NoLinesEmptiesTheSegmentsWithExtentZero) {
    EditorTables t;
    t.addPoint("10", "20", "30");
    // Two rows are the heading and the input row, one row is the heading alone. Rows minus 2 gives
    // 0 and -1, and both must count as no lines.
    for (const int rowCount : {2, 1}) {
        SCOPED_TRACE(rowCount);
        t.lines.setRowCount(rowCount);
        TSegmentArray segments(3, segmentWith(1, 9));
        EXPECT_EQ(viewer::loadObjectCoordinates(t.view, segments), 0.0);
        EXPECT_TRUE(segments.empty());
    }
}

TEST(ObjectLoader, ResizingKeepsTheScreenCoordinatesOfSharedIndices) {
    EditorTables t;
    t.addPoint("1", "2", "3");
    t.addPoint("4", "5", "6");
    t.addLine("1", "2");
    t.addLine("2", "1");

    // Three segments for two lines: the load cuts off the third and replaces the coordinates of
    // the others, but not their screen coordinates, which the next drawing needs to erase the old
    // lines.
    TSegmentArray segments{segmentWith(100, 10), segmentWith(200, 20), segmentWith(300, 30)};
    viewer::loadObjectCoordinates(t.view, segments);
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0], (TSegment{1, 2, 3, 4, 5, 6, 10, 11, 12, 13}));
    EXPECT_EQ(segments[1], (TSegment{4, 5, 6, 1, 2, 3, 20, 21, 22, 23}));

    // Segments added by growing have no picture yet: their screen coordinates are all 0.
    t.addLine("1", "1");
    t.addLine("2", "2");
    t.addLine("1", "2");
    viewer::loadObjectCoordinates(t.view, segments);
    ASSERT_EQ(segments.size(), 5u);
    EXPECT_EQ(segments[0], (TSegment{1, 2, 3, 4, 5, 6, 10, 11, 12, 13}));
    EXPECT_EQ(segments[1], (TSegment{4, 5, 6, 1, 2, 3, 20, 21, 22, 23}));
    // Index 2 had the screen coordinates 30 to 33 before the table shrank; they must not come
    // back.
    EXPECT_EQ(segments[2], (TSegment{1, 2, 3, 1, 2, 3, 0, 0, 0, 0}));
    EXPECT_EQ(segments[3], (TSegment{4, 5, 6, 4, 5, 6, 0, 0, 0, 0}));
    EXPECT_EQ(segments[4], (TSegment{1, 2, 3, 4, 5, 6, 0, 0, 0, 0}));
}

TEST(ObjectLoader, AFailedLoadRaisesTheFirstBadTextAndLeavesTheSegmentsAlone) {
    // Each row damages the small object in its own way and names the text the error must quote. A
    // cell outside the table or in the input row reads as an empty text, so a wrong point number
    // shows up as '' and not as the number. Point 0 reads the heading, hence "X".
    const struct {
        const char* name;
        std::function<void(EditorTables&)> prepare;
        QString badText;
    } cases[] = {
        {"empty coordinate", [](EditorTables& t) { t.points.setCell(2, 2, ""); }, ""},
        {"minus alone as point number", [](EditorTables& t) { t.lines.setCell(2, 2, "-"); }, "-"},
        {"letters as coordinate", [](EditorTables& t) { t.points.setCell(3, 1, "abc"); }, "abc"},
        {"point 0 names the header row", [](EditorTables& t) { t.lines.setCell(1, 2, "0"); }, "X"},
        {"point in the empty input row", [](EditorTables& t) { t.lines.setCell(1, 2, "3"); }, ""},
        {"negative point number", [](EditorTables& t) { t.lines.setCell(1, 2, "-1"); }, ""},
        {"hidden point row beyond the table",
         [](EditorTables& t) {
             // Row 5 gets valid numbers and is then cut off by going back to 4 rows. A line that
             // names point 5 must not find them.
             t.points.setRowCount(7);
             t.points.setCell(1, 5, "1");
             t.points.setCell(2, 5, "1");
             t.points.setCell(3, 5, "1");
             t.points.setRowCount(4);
             t.lines.setCell(2, 2, "5");
         },
         ""},
        {"hidden point column beyond the table", [](EditorTables& t) { t.points.setColCount(3); },
         ""},
        {"hidden line column beyond the table", [](EditorTables& t) { t.lines.setColCount(2); },
         ""},
        {"reading order: x before y before z, start before end, line 2 after line 1",
         [](EditorTables& t) {
             t.lines.setCell(1, 2, "zz");
             t.points.setCell(3, 2, "z?");
             t.points.setCell(2, 2, "y?");
         },
         "y?"},
        {"reading order: start point before the end point's number",
         [](EditorTables& t) {
             t.lines.setCell(2, 1, "b?");
             t.points.setCell(3, 1, "z?");
         },
         "z?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditorTables t;
        fillSmallObject(t);
        c.prepare(t);

        // One segment against the three lines of the table, so even a mere resize before the error
        // would show.
        const TSegmentArray before{segmentWith(100, 10)};
        TSegmentArray segments = before;
        try {
            viewer::loadObjectCoordinates(t.view, segments);
            // Reached when nothing was thrown; without it such a load would pass the message check
            // unnoticed.
            ADD_FAILURE() << "no error raised";
        } catch (const platform::ConvertError& e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("'%1' ist kein gültiger Integerwert").arg(c.badText));
        }
        EXPECT_EQ(segments, before);
    }
}

TEST(ObjectLoader, AHugeLineCountStopsAtTheFirstEmptyRow) {
    EditorTables t;
    t.addPoint("1", "2", "3");
    t.addLine("1", "1");
    // Row 2 is empty but is no longer the last row, so it counts as a line and its empty number
    // raises the error. Reserving room by the row count first would ask for two billion segments.
    t.lines.setRowCount(2'000'000'000);

    TSegmentArray segments{segmentWith(100, 10)};
    EXPECT_THROW(viewer::loadObjectCoordinates(t.view, segments), platform::ConvertError);
    EXPECT_EQ(segments, TSegmentArray{segmentWith(100, 10)});
}

TEST(ObjectLoader, PointsBeyondTheRememberedRowsStillLoad) {
    EditorTables t;
    // The input row is 200'001, so 200'000 is the last real point. The rows before it are empty,
    // and as no line names them they must not raise an error.
    t.points.setRowCount(200'002);
    t.points.setCell(1, 200'000, "-7");
    t.points.setCell(2, 200'000, "8");
    t.points.setCell(3, 200'000, "9");
    t.addLine("200000", "200000");

    TSegmentArray segments;
    EXPECT_EQ(viewer::loadObjectCoordinates(t.view, segments), 9.0);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0], (TSegment{-7, 8, 9, -7, 8, 9, 0, 0, 0, 0}));
}

}  // namespace

namespace {

// The point table's data cells written as Open writes them, all at once.
void openPoints(StringGridModel& points, const QStringList& columnByColumn) {
    // Expects the texts without headings, the whole first column first, then the second and third.
    // The row count has to be set before, and the input row needs its empty texts too.
    auto texts = std::make_shared<platform::PackedTexts>();
    for (const QString& text : columnByColumn) {
        texts->append(text);
    }
    points.setDataCells(texts);
}

}  // namespace

TEST(ObjectLoader, CellsOfAnOpenedFileLoadAsTypedOnes) {
    // The test does not say which of these are valid, just that both ways agree. Among them are
    // the edges of 32 bits: 2147483648 is one too large, and -2147483648 fits while its absolute
    // value does not.
    for (const char* x : {"5", "-200", "12345678", " 5", "+7", "$10", "0x7FFFFFFF", "abc", "", "-",
                          "--1", "5 ", "Würfel", "2147483648", "-2147483648"}) {
        SCOPED_TRACE(x);
        // P1 = (x, 2, 3), P2 = (4, 5, 6), and the lines L1 = (2, 1), L2 = (1, 1).
        EditorTables opened;
        opened.points.setRowCount(4);
        openPoints(opened.points, {QString::fromUtf8(x), "4", "", "2", "5", "", "3", "6", ""});
        EditorTables typed;
        typed.addPoint(QString::fromUtf8(x), "2", "3");
        typed.addPoint("4", "5", "6");
        for (EditorTables* t : {&opened, &typed}) {
            t->addLine("2", "1");
            t->addLine("1", "1");
        }
        // Turns either outcome into one text, the extent or the error's message, so one comparison
        // covers both.
        const auto load = [](EditorTables& t, TSegmentArray& segments) {
            try {
                return QString::number(viewer::loadObjectCoordinates(t.view, segments));
            } catch (const platform::ConvertError& e) {
                return e.message();
            }
        };
        TSegmentArray fromFile;
        TSegmentArray fromTyping;
        EXPECT_EQ(load(opened, fromFile), load(typed, fromTyping));
        // Needed beside the extent, because QString::number gives six significant digits: 12345678
        // becomes 1.23457e+07.
        EXPECT_EQ(fromFile, fromTyping);
    }
}

// Reading the tables reports how far it is and stops when called off.
TEST(ObjectLoader, ReadingReportsItsProgressAndStopsWhenCalledOff) {
    EditorTables t;
    t.addPoint("1", "2", "3");
    constexpr int kLines = 100'000;
    // Heading, 100'000 lines and the input row.
    t.lines.setRowCount(kLines + 2);
    auto texts = std::make_shared<platform::PackedTexts>();
    for (int col = 1; col <= 2; ++col) {
        for (int row = 1; row <= kLines + 1; ++row) {
            // Column by column with kLines + 1 texts each; the last one is the input row's empty
            // cell. All lines join point 1 with itself.
            texts->append(row <= kLines ? QStringView(u"1") : QStringView());
        }
    }
    t.lines.setDataCells(texts);
    for (const bool calledOff : {false, true}) {
        SCOPED_TRACE(calledOff ? "called off" : "to its end");
        platform::WorkProgress progress;
        if (calledOff) {
            // Called off before reading begins, so the reader has to notice it by itself and end
            // with Cancelled instead of a shortened result.
            progress.cancel();
            EXPECT_THROW(viewer::readObjectCoordinates(t.view, &progress),
                         platform::WorkProgress::Cancelled);
        } else {
            EXPECT_EQ(viewer::readObjectCoordinates(t.view, &progress).lines.size(),
                      std::size_t{kLines});
            EXPECT_GT(progress.fraction(), 0.5);
        }
    }
}
