#pragma once

// The auto demo's moves and its per-tick state machine, and the step plan of auto-size.

#include "geometry/Mathcalc.h"
#include "viewer/RandomGenerator.h"
#include "viewer/TurnFactors.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace viewer {

inline constexpr std::size_t kDemoMoveCount = 26;

// Every combination of +1, 0 and -1 except all zero: rows 0-6 with 0/+1 only, 7-13 the same
// with -1, 14-19 two axes with opposite signs, 20-25 three axes with mixed signs.
inline constexpr std::array<TurnFactors, kDemoMoveCount> DemoMoveTable = {{
    {1, 0, 0},     // 0
    {0, 1, 0},     // 1
    {0, 0, 1},     // 2
    {1, 1, 0},     // 3
    {1, 0, 1},     // 4
    {0, 1, 1},     // 5
    {1, 1, 1},     // 6
    {-1, 0, 0},    // 7
    {0, -1, 0},    // 8
    {0, 0, -1},    // 9
    {-1, -1, 0},   // 10
    {-1, 0, -1},   // 11
    {0, -1, -1},   // 12
    {-1, -1, -1},  // 13
    {1, -1, 0},    // 14
    {-1, 1, 0},    // 15
    {-1, 0, 1},    // 16
    {1, 0, -1},    // 17
    {0, 1, -1},    // 18
    {0, -1, 1},    // 19
    {-1, 1, -1},   // 20
    {1, -1, 1},    // 21
    {1, -1, -1},   // 22
    {-1, 1, 1},    // 23
    {-1, -1, 1},   // 24
    {1, 1, -1},    // 25
}};

// The demo's progress through its current move; the start values are those of a new window.
struct DemoState {
    bool DemoNewMove = true;
    std::int32_t DemoMove = 0;
    std::int32_t DemoMoveSteps = 0;
    std::int32_t DemoStepCount = 0;
};

// What one demo tick does: turn by the move, or idle at the end of a move.
struct DemoTick {
    bool turns = false;
    std::int32_t move = 0;
};

// Advances the demo by one tick; the tick calls it only while the demo runs and an object
// is loaded. A new move draws Random(26) first, then its length
// Random(360 div s) + 1. A move of length n turns on its first n - 1 ticks and idles on the
// last, after which the next tick draws a new move.
DemoTick advanceDemo(DemoState& state, RandomGenerator& random, std::int32_t rotationStep);

// Turns the object by one step of a demo move.
void turnByDemoMove(geometry::TSegmentArray& segments, std::int32_t move,
                    std::int32_t rotationStep);
// The turn of one step of a demo move, for the drawing to do in its pass.
geometry::Turn demoMoveTurn(std::int32_t move, std::int32_t rotationStep);

// How many shrinking and growing steps auto-size takes. Shrinking, only above level 10,
// goes down to -10; growing, after the reload at level 0, goes on until the level exceeds
// FitZoom - 14, at least one step. Counts are 64-bit: a level near the 32-bit limit
// would overflow a 32-bit count.
struct FitObjectPlan {
    std::int64_t shrinkSteps = 0;
    std::int64_t growSteps = 0;
};

FitObjectPlan planFitObject(std::int32_t zoomLevel, std::int32_t fitZoom);

// Runs auto-size step by step on the object: each shrink step scales by 0.96 and lowers the
// level, each grow step scales by 1.04 and raises it, and both draw after every step; between
// them the reload rebuilds the object, after which the level is 0. An error from the reload
// ends it there, with the level the shrinking left and no growing.
void runFitObject(geometry::TSegmentArray& segments, std::int32_t& zoomLevel, std::int32_t fitZoom,
                  const std::function<void()>& draw, const std::function<void()>& reload);

}  // namespace viewer
