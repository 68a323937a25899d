#include "drawing/Projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using drawing::CanvasLine;
using drawing::projectPoint;
using drawing::projectSegment;
using drawing::ScreenPoint;
using geometry::TSegment;

namespace {

constexpr std::int32_t kHalfW = 207;  // 415 div 2
constexpr std::int32_t kHalfH = 179;  // 359 div 2
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Screen coordinates start at 0, as in a segment that was never drawn.
TSegment segment(double x1, double y1, double z1, double x2, double y2, double z2) {
    return {x1, y1, z1, x2, y2, z2};
}

}  // namespace

TEST(projectPoint, ExamplesOnTheDisplayIncludingTiesToEven) {
    struct Case {
        const char* name;
        double x, y, z;
        ScreenPoint expected;
    };
    const Case cases[] = {
        {"origin", 0, 0, 0, {207, 179}},
        {"upper right", 100, 100, 0, {307, 79}},
        {"far away", 100, 0, 1000, {257, 179}},
        {"below", 0, -50, 0, {207, 229}},
        {"tie 2.5 down to 2", 1, 0, -600, {209, 179}},
        {"tie 7.5 up to 8", 3, 0, -600, {215, 179}},
        {"tie -2.5 up to -2", -1, 0, -600, {205, 179}},
        {"y tie -2.5 to -2", 0, 1, -600, {207, 177}},
        {"y tie 3.5 up to 4", 0, -1.75, -500, {207, 183}},
        {"negative zero", -0.0, -0.0, -0.0, {207, 179}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(projectPoint(c.x, c.y, c.z, kHalfW, kHalfH), c.expected);
    }
}

TEST(projectPoint, FarOutValuesAreLimitedTo32Bits) {
    EXPECT_EQ(projectPoint(1e12, -1e12, 0, kHalfW, kHalfH), (ScreenPoint{kMax, kMax}));
    EXPECT_EQ(projectPoint(-1e12, 1e12, 0, kHalfW, kHalfH),
              (ScreenPoint{kMin + kHalfW, kMin + kHalfH}));
    // The rounded value fits but its sum with the centre would not.
    EXPECT_EQ(projectPoint(2147483600, 0, 0, kHalfW, kHalfH).x, kMax);
    EXPECT_EQ(projectPoint(-2147483600, 0, 0, -kHalfW, kHalfH).x, kMin);
    EXPECT_EQ(projectPoint(1, 0, -999.9999999, kHalfW, kHalfH).x, kMax);
}

TEST(projectSegment, BothEndsBeforeTheEyeUseTheExactProjection) {
    const TSegment s = segment(100, 100, 0, 1, 0, -600);
    EXPECT_EQ(projectSegment(s, kHalfW, kHalfH), (CanvasLine{307, 79, 209, 179}));
}

TEST(projectSegment, EndsBehindTheEyeAreCutAtTheNearPlane) {
    // From x = 10 at z = 0 straight back past the eye: the near plane at z = -999 is crossed
    // at x = 10, drawn 1000 * 10 / 1 pixels right of the centre.
    EXPECT_EQ(projectSegment(segment(10, 0, 0, 10, 0, -1500), kHalfW, kHalfH),
              (CanvasLine{217, 179, 10207, 179}));
    // The direction of the stored line follows the segment's, whichever end is cut.
    EXPECT_EQ(projectSegment(segment(10, 0, -1500, 10, 0, 0), kHalfW, kHalfH),
              (CanvasLine{10207, 179, 217, 179}));
    // Exactly at the eye counts as behind it.
    EXPECT_EQ(projectSegment(segment(0, 5, -1000, 0, 5, 0), kHalfW, kHalfH),
              (CanvasLine{207, -4821, 207, 174}));
}

TEST(projectSegment, NothingInFrontOfTheNearPlaneGivesAZeroLengthLine) {
    const TSegment cases[] = {
        segment(10, 10, -1000, -10, 20, -5000),  // wholly behind the eye
        segment(10, 10, -999.5, 3, 4, -1200),    // between eye and near plane, then behind
        segment(NAN, 0, 0, 1, 1, NAN),
        segment(0, 0, -INFINITY, 1, 1, -INFINITY),
    };
    for (const TSegment& s : cases) {
        const CanvasLine line = projectSegment(s, kHalfW, kHalfH);
        EXPECT_EQ(line.x0, line.x1);
        EXPECT_EQ(line.y0, line.y1);
    }
}

TEST(projectSegment, NonFiniteCoordinatesGiveLimitedOrCentredValues) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        TSegment s;
        CanvasLine expected;
    };
    const Case cases[] = {
        {"infinite x and y", segment(inf, -inf, 0, 0, 0, 0), {kMax, kMax, 207, 179}},
        // The near plane is met right at the front end's x and y.
        {"end infinitely far behind", segment(1, 1, 1, 2, 2, -inf), {208, 178, 1207, -821}},
        // A coordinate that is not a number is drawn at the centre.
        {"not a number", segment(NAN, 0, 0, 0, NAN, 0), {207, 179, 207, 179}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(projectSegment(c.s, kHalfW, kHalfH), c.expected);
    }
}
