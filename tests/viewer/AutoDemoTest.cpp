/*
 * Tests the viewer's demo, which turns an object by randomly drawn moves, and the fit that brings
 * an object to a zoom level. Demo tests drive advanceDemo tick by tick and run a second generator
 * with the same seed beside it, so that draws can be predicted and an extra or missing draw shows
 * up. Fit tests check the planned step counts first, then run the fit with callbacks that note the
 * zoom level at each drawing and reload.
 */
#include "geometry/Mathcalc.h"
#include "viewer/AutoDemo.h"
#include "viewer/RandomGenerator.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

using geometry::TSegment;
using geometry::TSegmentArray;
using viewer::advanceDemo;
using viewer::DemoMoveTable;
using viewer::DemoState;
using viewer::RandomGenerator;

namespace {

// Each comparison counts as 0 or 1, so {1, 0, -1} gives 2.
int nonZeroCount(const viewer::TurnFactors& f) {
    return (f.x != 0) + (f.y != 0) + (f.z != 0);
}

bool onlyNonNegative(const viewer::TurnFactors& f) {
    return f.x >= 0 && f.y >= 0 && f.z >= 0;
}

// Needs at least one factor of each sign; zeros count for neither.
bool mixedSigns(const viewer::TurnFactors& f) {
    const bool plus = f.x > 0 || f.y > 0 || f.z > 0;
    const bool minus = f.x < 0 || f.y < 0 || f.z < 0;
    return plus && minus;
}

// Equal seeds give equal sequences, which is what the twin generators below rely on.
RandomGenerator seeded(std::uint32_t seed) {
    RandomGenerator random;
    random.seed(seed);
    return random;
}

}  // namespace

// Three factors of -1, 0 or 1 make 27 combinations, less the one that turns nothing: 26. The
// groups add up to the same: 7 rows without a minus, their 7 negatives, 6 with two axes of
// opposite sign and 6 with three axes of mixed sign.
TEST(AutoDemo, MoveTableHoldsEveryTurnCombinationInItsGroups) {
    std::set<std::tuple<int, int, int>> distinct;
    for (std::size_t row = 0; row < DemoMoveTable.size(); ++row) {
        SCOPED_TRACE(row);
        const auto& f = DemoMoveTable[row];
        for (int factor : {f.x, f.y, f.z}) {
            EXPECT_TRUE(factor == -1 || factor == 0 || factor == 1);
        }
        EXPECT_GT(nonZeroCount(f), 0);
        distinct.insert({f.x, f.y, f.z});
        if (row < 7) {
            EXPECT_TRUE(onlyNonNegative(f));
            // Rows 7-13 repeat rows 0-6 with -1 in place of +1.
            const auto& negated = DemoMoveTable[row + 7];
            EXPECT_EQ(negated, (viewer::TurnFactors{-f.x, -f.y, -f.z}));
        } else if (row >= 14 && row < 20) {
            EXPECT_EQ(nonZeroCount(f), 2);
            EXPECT_TRUE(mixedSigns(f));
        } else if (row >= 20) {
            EXPECT_EQ(nonZeroCount(f), 3);
            EXPECT_TRUE(mixedSigns(f));
        }
    }
    // With factors limited to -1, 0 and 1 and no row all zero, 26 distinct rows mean that no
    // combination is missing.
    EXPECT_EQ(distinct.size(), 26u);
    // Within the groups the order is: one axis X, Y, Z; two axes XY, XZ, YZ; then all three.
    EXPECT_EQ(DemoMoveTable[3], (viewer::TurnFactors{1, 1, 0}));
    EXPECT_EQ(DemoMoveTable[5], (viewer::TurnFactors{0, 1, 1}));
    EXPECT_EQ(DemoMoveTable[14], (viewer::TurnFactors{1, -1, 0}));
    EXPECT_EQ(DemoMoveTable[17], (viewer::TurnFactors{1, 0, -1}));
    EXPECT_EQ(DemoMoveTable[19], (viewer::TurnFactors{0, -1, 1}));
    EXPECT_EQ(DemoMoveTable[20], (viewer::TurnFactors{-1, 1, -1}));
    EXPECT_EQ(DemoMoveTable[22], (viewer::TurnFactors{1, -1, -1}));
    EXPECT_EQ(DemoMoveTable[25], (viewer::TurnFactors{1, 1, -1}));
}

TEST(AutoDemo, AMoveTurnsOnAllButItsLastTick) {
    // Over many seeded ticks with s = 90 every move draws Random(26), then Random(4) + 1,
    // turns on length - 1 ticks and idles on one; a twin generator predicts the draws.
    for (const std::int32_t s : {90, 45, 1}) {
        SCOPED_TRACE("s = " + std::to_string(s));
        RandomGenerator random = seeded(2024);
        RandomGenerator twin = seeded(2024);
        DemoState state;
        std::set<std::int32_t> lengths;
        for (int move = 0; move < 400; ++move) {
            // The twin must draw in the same order as advanceDemo, move before length; swapped,
            // the two sequences would part at once.
            const std::int32_t expectedMove = twin.next(26);
            // 360 / s steps make a full circle, so s = 90 gives lengths 1 to 4, s = 45 gives 1 to
            // 8 and s = 1 gives 1 to 360.
            const std::int32_t length = twin.next(360 / s) + 1;
            lengths.insert(length);
            // Runs length - 1 times. For length 1 it is skipped, and the check after it covers the
            // move's only tick, which both draws and ends it.
            for (std::int32_t tick = 1; tick < length; ++tick) {
                const viewer::DemoTick t = advanceDemo(state, random, s);
                ASSERT_TRUE(t.turns);
                ASSERT_EQ(t.move, expectedMove);
            }
            ASSERT_FALSE(advanceDemo(state, random, s).turns);
            ASSERT_TRUE(state.DemoNewMove);
            ASSERT_EQ(state.DemoStepCount, 0);
        }
        EXPECT_GE(*lengths.begin(), 1);
        EXPECT_LE(*lengths.rbegin(), 360 / s);
        if (s == 90) {
            // 400 moves must bring up each of the four lengths, not merely stay within the range.
            EXPECT_EQ(lengths, (std::set<std::int32_t>{1, 2, 3, 4}));
        }
    }
}

TEST(AutoDemo, StateMachineOverTicks) {
    RandomGenerator random = seeded(7);
    RandomGenerator twin = seeded(7);

    // An interrupted move goes on with the ticks it had left and draws nothing.
    DemoState state{false, 20, 3, 1};
    viewer::DemoTick t = advanceDemo(state, random, 90);
    EXPECT_TRUE(t.turns);
    EXPECT_EQ(t.move, 20);
    EXPECT_EQ(state.DemoStepCount, 2);
    EXPECT_FALSE(state.DemoNewMove);

    t = advanceDemo(state, random, 90);
    EXPECT_FALSE(t.turns);
    EXPECT_TRUE(state.DemoNewMove);
    EXPECT_EQ(state.DemoStepCount, 0);

    // The next tick draws, move first, length second, from the step of that moment.
    advanceDemo(state, random, 30);
    EXPECT_EQ(state.DemoMove, twin.next(26));
    EXPECT_EQ(state.DemoMoveSteps, twin.next(12) + 1);
    // This and the next check need a drawn length above 1: a move of length 1 would already be
    // over after this tick. Keep that in mind when changing the seed.
    EXPECT_FALSE(state.DemoNewMove);
    EXPECT_EQ(state.DemoStepCount, 1);
}

TEST(AutoDemo, AMoveOfLengthOneTurnsNothing) {
    // The count goes from 0 to 1 and so reaches the length on the first tick.
    DemoState state{false, 4, 1, 0};
    RandomGenerator random = seeded(1);
    EXPECT_FALSE(advanceDemo(state, random, 90).turns);
    EXPECT_TRUE(state.DemoNewMove);
}

TEST(AutoDemo, ATurnUsesTheMoveRowTimesTheStep) {
    const TSegmentArray start{TSegment{10, 20, 30, -150, 0, -5, 1, 2, 3, 4}};
    // One row from each group of the table. Row 20 is {-1, 1, -1}, so a step of 15 must turn by
    // -15, 15 and -15.
    for (const std::int32_t move : {0, 13, 20, 25}) {
        SCOPED_TRACE(move);
        const auto& f = DemoMoveTable[static_cast<std::size_t>(move)];
        TSegmentArray object = start;
        viewer::turnByDemoMove(object, move, 15);
        TSegmentArray expected = start;
        geometry::RotateObject(expected, 15 * f.x, 15 * f.y, 15 * f.z);
        EXPECT_EQ(object, expected);
        // Without this, the test would also pass if neither call changed the object.
        EXPECT_NE(object, start);
    }
}

// Above level 10 the plan shrinks by level + 10 steps, down to -10: level 11 gives 21, level 10
// gives none. It grows by fit zoom - 13 steps but at least once: 30 gives 17, 15 gives 2, and 14,
// 13 and -9 all give 1. The limit values need 64 bits, since the largest 32-bit level plus 10 no
// longer fits in 32.
TEST(AutoDemo, FitPlanShrinksAboveTenAndGrowsAtLeastOnce) {
    constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t bottom = std::numeric_limits<std::int32_t>::min();
    const struct {
        std::int32_t zoomLevel;
        std::int32_t fitZoom;
        std::int64_t shrink;
        std::int64_t grow;
    } cases[] = {
        {5, 30, 0, 17},
        {10, 30, 0, 17},
        {11, 30, 21, 17},
        {-50, 15, 0, 2},
        {0, 14, 0, 1},
        {0, 13, 0, 1},
        {0, -9, 0, 1},
        {top, bottom, std::int64_t{top} + 10, 1},
        {0, top, 0, std::int64_t{top} - 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.zoomLevel) + " fit " + std::to_string(c.fitZoom));
        const viewer::FitObjectPlan plan = viewer::planFitObject(c.zoomLevel, c.fitZoom);
        EXPECT_EQ(plan.shrinkSteps, c.shrink);
        EXPECT_EQ(plan.growSteps, c.grow);
    }
}

namespace {

// Records the zoom level at each drawing and at the reload, which puts back the object.
struct FitRecorder {
    TSegmentArray object{TSegment{100, -50, 20, 0, 0, 0, 0, 0, 0, 0}};
    std::int32_t zoomLevel = 0;
    std::vector<std::int32_t> drawnLevels;
    std::vector<std::int32_t> reloadLevels;
    bool failReload = false;

    void run(std::int32_t fitZoom) {
        viewer::runFitObject(
            object, zoomLevel, fitZoom, [&] { drawnLevels.push_back(zoomLevel); },
            [&] {
                // Noted before the throw, so that a failing reload leaves its level behind too.
                reloadLevels.push_back(zoomLevel);
                if (failReload) {
                    throw std::runtime_error("reload failed");
                }
                // Assigns to the same object the fit is scaling, so the growing steps start from
                // the loaded coordinates.
                object = {TSegment{100, -50, 20, 0, 0, 0, 0, 0, 0, 0}};
            });
    }
};

// Both ends are included and the direction follows from them: range(1, 17) has 17 values,
// range(10, -10) counts down through 21.
std::vector<std::int32_t> range(std::int32_t from, std::int32_t to) {
    std::vector<std::int32_t> v;
    for (std::int32_t i = from; from <= to ? i <= to : i >= to; i += from <= to ? 1 : -1) {
        v.push_back(i);
    }
    return v;
}

}  // namespace

TEST(AutoDemo, FitObjectGrowsTheReloadedObjectStepByStep) {
    FitRecorder r;
    r.zoomLevel = 5;
    r.object[0].X1 = 999;  // turned and zoomed since the load; the reload puts it back
    r.run(30);
    // Level 5 needs no shrinking, so the reload comes first and still sees 5. Growing then counts
    // from 0, which makes 1 the first level drawn.
    EXPECT_EQ(r.reloadLevels, std::vector<std::int32_t>{5});
    EXPECT_EQ(r.drawnLevels, range(1, 17));
    EXPECT_EQ(r.zoomLevel, 17);

    TSegmentArray expected{TSegment{100, -50, 20, 0, 0, 0, 0, 0, 0, 0}};
    // Repeats the 17 single steps instead of scaling once by their product, so that rounding falls
    // in the same places.
    for (int i = 0; i < 17; ++i) {
        geometry::ScaleObject(expected, 1.04);
    }
    EXPECT_EQ(r.object, expected);
}

TEST(AutoDemo, FitObjectShrinksToMinusTenBeforeTheReload) {
    FitRecorder r;
    r.zoomLevel = 11;
    r.run(10);
    // The 21 shrinking steps are drawn at 10 down to -10. Fit zoom 10 lies below 14, so a single
    // growing step follows the reload and is drawn at 1.
    std::vector<std::int32_t> expected = range(10, -10);
    expected.push_back(1);
    EXPECT_EQ(r.drawnLevels, expected);
    EXPECT_EQ(r.reloadLevels, std::vector<std::int32_t>{-10});
    EXPECT_EQ(r.zoomLevel, 1);
}

TEST(AutoDemo, AFailedReloadEndsTheFitAfterShrinking) {
    FitRecorder r;
    r.zoomLevel = 12;
    r.failReload = true;
    const TSegmentArray before = r.object;
    // The exception must reach the caller. Level and object keep the state the shrinking left: 12
    // + 10 = 22 steps, ending at -10, with nothing grown.
    EXPECT_THROW(r.run(30), std::runtime_error);
    EXPECT_EQ(r.drawnLevels, range(11, -10));
    EXPECT_EQ(r.zoomLevel, -10);

    TSegmentArray shrunk = before;
    for (int i = 0; i < 22; ++i) {
        geometry::ScaleObject(shrunk, 0.96);
    }
    EXPECT_EQ(r.object, shrunk);
}
