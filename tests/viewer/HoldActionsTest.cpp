/*
 * Checks what held buttons do to an object on each tick: turn, shift or scale it, count the zoom
 * level and ask for a new fit. The expected object is built by calling the geometry functions
 * directly in the order the buttons must act, then compared exactly, so the same operations have
 * to run in the same order on both sides. Zoom level and fit flag belong to the caller and are
 * passed by reference from tick to tick. The last test compares the path that turns shared points
 * once with the plain one.
 */
#include "geometry/Mathcalc.h"
#include "viewer/HoldActions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>

using geometry::TSegment;
using geometry::TSegmentArray;
using viewer::HeldButton;
using viewer::HeldButtonFlags;
using viewer::indexOf;
using viewer::performHeldButtonSteps;

namespace {

// The coordinates differ in size and sign so that a swapped axis or a wrong direction shows. The
// last four numbers of a segment are its screen coordinates.
TSegmentArray sampleObject() {
    return {TSegment{10, 20, 30, -150, 0, -5, 1, 2, 3, 4},
            TSegment{-7.5, 3.25, 100, 0, 0, 0, 5, 6, 7, 8}};
}

// The flags start out false and keep no trace of the order in the list, so a caller cannot choose
// the order of action through it.
HeldButtonFlags held(std::initializer_list<HeldButton> buttons) {
    HeldButtonFlags flags{};
    for (HeldButton b : buttons) {
        flags[indexOf(b)] = true;
    }
    return flags;
}

// The caller's state that a tick may change: both fields are passed by reference and carry over
// when the same Tick is used again.
struct Tick {
    std::int32_t zoomLevel = 0;
    bool fitPending = false;
};

}  // namespace

TEST(HoldActions, EachButtonTurnsShiftsOrZoomsItsOwnWay) {
    constexpr std::int32_t s = 7;
    using geometry::RotateObject;
    using geometry::ScaleObject;
    using geometry::ShiftObject;
    // Turns go by s, with the sign giving the direction. Shifts go by 1 and zooms by a fixed
    // factor whatever s is, which is why s is 7 here and not 1.
    const struct {
        HeldButton button;
        const char* name;
        std::function<void(TSegmentArray&)> expected;
        std::int32_t zoomLevel;
    } cases[] = {
        {HeldButton::YRotateLeft, "YRotateLeft", [](auto& o) { RotateObject(o, 0, -s, 0); }, 0},
        {HeldButton::YRotateRight, "YRotateRight", [](auto& o) { RotateObject(o, 0, s, 0); }, 0},
        {HeldButton::xRotateUp, "xRotateUp", [](auto& o) { RotateObject(o, s, 0, 0); }, 0},
        {HeldButton::xRotateDown, "xRotateDown", [](auto& o) { RotateObject(o, -s, 0, 0); }, 0},
        {HeldButton::zRotateLeft, "zRotateLeft", [](auto& o) { RotateObject(o, 0, 0, s); }, 0},
        {HeldButton::zRotateRight, "zRotateRight", [](auto& o) { RotateObject(o, 0, 0, -s); }, 0},
        {HeldButton::ShiftUp, "ShiftUp", [](auto& o) { ShiftObject(o, 0, 1); }, 0},
        {HeldButton::ShiftDown, "ShiftDown", [](auto& o) { ShiftObject(o, 0, -1); }, 0},
        {HeldButton::ShiftLeft, "ShiftLeft", [](auto& o) { ShiftObject(o, -1, 0); }, 0},
        {HeldButton::ShiftRight, "ShiftRight", [](auto& o) { ShiftObject(o, 1, 0); }, 0},
        {HeldButton::ZoomIn, "ZoomIn", [](auto& o) { ScaleObject(o, 1.04); }, 1},
        {HeldButton::ZoomOut, "ZoomOut", [](auto& o) { ScaleObject(o, 0.96); }, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TSegmentArray object = sampleObject();
        TSegmentArray expected = sampleObject();
        c.expected(expected);
        Tick t;
        performHeldButtonSteps(object, held({c.button}), s, t.zoomLevel, 0, t.fitPending);
        EXPECT_EQ(object, expected);
        EXPECT_EQ(t.zoomLevel, c.zoomLevel);
        // A zoom step asks for a fit, a turn or shift does not; the non-zero level in the table
        // stands for the zoom rows.
        EXPECT_EQ(t.fitPending, c.zoomLevel != 0);
    }
}

TEST(HoldActions, SeveralHeldButtonsActInTableOrderOnOneTick) {
    constexpr std::int32_t s = 33;
    TSegmentArray object = sampleObject();
    Tick t;
    // Flags set in a different order than they act.
    performHeldButtonSteps(object,
                           held({HeldButton::ZoomOut, HeldButton::ShiftLeft, HeldButton::ZoomIn,
                                 HeldButton::zRotateLeft, HeldButton::ShiftUp,
                                 HeldButton::xRotateDown, HeldButton::YRotateLeft}),
                           s, t.zoomLevel, 0, t.fitPending);

    // Turns, shifts and scalings do not commute, so this order is the rule under test: y turn, x
    // turn, z turn, shifts, zoom in, zoom out. The level goes 0, 1, 0, yet the object is not back
    // at its size, since 1.04 * 0.96 = 0.9984.
    TSegmentArray expected = sampleObject();
    geometry::RotateObject(expected, 0, -s, 0);
    geometry::RotateObject(expected, -s, 0, 0);
    geometry::RotateObject(expected, 0, 0, s);
    geometry::ShiftObject(expected, 0, 1);
    geometry::ShiftObject(expected, -1, 0);
    geometry::ScaleObject(expected, 1.04);
    geometry::ScaleObject(expected, 0.96);
    EXPECT_EQ(object, expected);
    EXPECT_EQ(t.zoomLevel, 0);
    EXPECT_TRUE(t.fitPending);
}

TEST(HoldActions, NoFlagChangesNothing) {
    TSegmentArray object = sampleObject();
    // Starts from a level other than 0, so that a reset would show as well as a step.
    Tick t{4, false};
    performHeldButtonSteps(object, HeldButtonFlags{}, 90, t.zoomLevel, 0, t.fitPending);
    EXPECT_EQ(object, sampleObject());
    EXPECT_EQ(t.zoomLevel, 4);
    EXPECT_FALSE(t.fitPending);
}

// Zooming in stops at fitZoom + 20: with 5 that is level 25 after 25 steps. With -30 the limit is
// -10, already below the starting level 0, so no step is taken and the level is not pulled down to
// the limit either. The 80 ticks are more than the 50 steps of the longest way.
TEST(HoldActions, ZoomStopsAtItsLimits) {
    const struct {
        const char* name;
        HeldButton button;
        std::int32_t fitZoom;
        std::int32_t steps;
        double factor;
        std::int32_t lastLevel;
    } cases[] = {
        {"in up to FitZoom + 20", HeldButton::ZoomIn, 5, 25, 1.04, 25},
        {"in with a negative FitZoom", HeldButton::ZoomIn, -30, 0, 1.04, 0},
        {"out down to -50", HeldButton::ZoomOut, 5, 50, 0.96, -50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TSegmentArray object = sampleObject();
        Tick t;
        for (int tick = 0; tick < 80; ++tick) {
            performHeldButtonSteps(object, held({c.button}), 1, t.zoomLevel, c.fitZoom,
                                   t.fitPending);
        }
        // Scaled step by step, not once by a power, because the doubles are compared exactly and
        // rounding would differ.
        TSegmentArray expected = sampleObject();
        for (int step = 0; step < c.steps; ++step) {
            geometry::ScaleObject(expected, c.factor);
        }
        EXPECT_EQ(t.zoomLevel, c.lastLevel);
        EXPECT_EQ(object, expected);

        // A tick at the limit leaves FitPending alone.
        t.fitPending = false;
        performHeldButtonSteps(object, held({c.button}), 1, t.zoomLevel, c.fitZoom, t.fitPending);
        EXPECT_EQ(t.zoomLevel, c.lastLevel);
        EXPECT_FALSE(t.fitPending);
    }
}

// The level and the fit flag follow the button even when there are no segments to scale.
TEST(HoldActions, ZoomWorksWithoutAnObject) {
    TSegmentArray empty;
    Tick t;
    performHeldButtonSteps(empty, held({HeldButton::ZoomIn}), 1, t.zoomLevel, 0, t.fitPending);
    EXPECT_EQ(t.zoomLevel, 1);
    EXPECT_TRUE(t.fitPending);
    EXPECT_TRUE(empty.empty());
}

TEST(HoldActions, ZoomLimitNearThe32BitEdgeNeitherWrapsNorOverflows) {
    constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max();
    TSegmentArray empty;
    Tick t{100, false};
    // In 32 bits top + 20 would wrap to -2147483629, and level 100 would count as beyond the
    // limit. Reaching 101 shows that the sum does not wrap.
    performHeldButtonSteps(empty, held({HeldButton::ZoomIn}), 1, t.zoomLevel, top, t.fitPending);
    EXPECT_EQ(t.zoomLevel, 101);

    t.zoomLevel = top - 1;
    performHeldButtonSteps(empty, held({HeldButton::ZoomIn}), 1, t.zoomLevel, top, t.fitPending);
    EXPECT_EQ(t.zoomLevel, top);
    // The level is now the largest 32-bit value, so one more step would overflow; it has to stay.
    performHeldButtonSteps(empty, held({HeldButton::ZoomIn}), 1, t.zoomLevel, top, t.fitPending);
    EXPECT_EQ(t.zoomLevel, top);
}

// Held buttons, drags and keys turn each distinct point once: the object comes out bit for bit
// as turning every end, with ends that left their point on the way.
TEST(HoldActions, TurningEachPointOnceGivesTheObjectOfTurningEachEnd) {
    TSegmentArray points(300);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double k = static_cast<double>(i);
        points[i] = TSegment{k * 0.37 - 50, 80 - k * 0.11, k * 1.3 - 190, 0, 0, 0, 0, 0, 0, 0};
    }
    points[0].X1 = -0.0;  // 0.0 and -0.0 apart
    // 7 and 13 have no factor in common with 300, so over 6000 segments each point is a start 20
    // times and an end 20 times: 40 ends share one point.
    TSegmentArray each(6000);
    for (std::size_t i = 0; i < each.size(); ++i) {
        const TSegment& a = points[(i * 7) % points.size()];
        const TSegment& b = points[(i * 13 + 5) % points.size()];
        each[i] = TSegment{a.X1, a.Y1, a.Z1, b.X1, b.Y1, b.Z1, 0, 0, 0, 0};
    }
    TSegmentArray once = each;
    // Kept over all ticks and handed to both calls on once, so what it holds from one call has to
    // fit the object at the next.
    geometry::SharedEnds ends;
    const HeldButtonFlags all =
        held({HeldButton::xRotateDown, HeldButton::YRotateLeft, HeldButton::zRotateLeft,
              HeldButton::ShiftUp, HeldButton::ZoomIn});
    // Each path has its own zoom state, so both take the same zoom step on a tick.
    Tick t;
    Tick u;
    for (int tick = 0; tick < 6; ++tick) {
        if (tick == 3) {
            // Moves one end away from the point it shared, by the same amount in both objects.
            // From here on, turning it along with its former point would give a wrong X2.
            each[17].X2 = once[17].X2 = 12.5;
        }
        performHeldButtonSteps(each, all, 7, t.zoomLevel, 40, t.fitPending);
        performHeldButtonSteps(once, all, 7, u.zoomLevel, 40, u.fitPending, &ends);
        viewer::performButtonSteps(each, HeldButton::YRotateLeft, 2, 1, t.zoomLevel, 40,
                                   t.fitPending);
        viewer::performButtonSteps(once, HeldButton::YRotateLeft, 2, 1, u.zoomLevel, 40,
                                   u.fitPending, &ends);
        // Compares bytes because == takes 0.0 and -0.0 as equal.
        ASSERT_EQ(std::memcmp(each.data(), once.data(), each.size() * sizeof(TSegment)), 0)
            << "tick " << tick;
    }
}
