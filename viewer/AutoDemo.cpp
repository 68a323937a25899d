/*
 * Steps a demo of random turns and runs the zoom that auto-sizes an object. The demo's progress
 * lives in the caller's state, and the move number advanceDemo returns indexes the factor table
 * read by both turning functions. Auto-size instead finishes within one call, following step
 * counts fixed beforehand.
 */
#include "viewer/AutoDemo.h"

#include "viewer/ZoomSteps.h"

#include <algorithm>

namespace viewer {

namespace {

constexpr std::int32_t kFullTurn = 360;
constexpr std::int32_t kShrinkAbove = 10;
constexpr std::int32_t kShrinkDownTo = -10;
constexpr std::int32_t kGrowBelowFit = 14;

}  // namespace

DemoTick advanceDemo(DemoState& state, RandomGenerator& random, std::int32_t rotationStep) {
    if (state.DemoNewMove) {
        state.DemoMove = random.next(static_cast<std::int32_t>(kDemoMoveCount));
        // The step is never below 1; the guard only keeps the division defined.
        state.DemoMoveSteps = random.next(kFullTurn / std::max(rotationStep, 1)) + 1;
        state.DemoNewMove = false;
    }
    ++state.DemoStepCount;
    // With a length of 3, counts 1 and 2 turn and 3 idles; a length of 1 only idles.
    if (state.DemoStepCount < state.DemoMoveSteps) {
        return {true, state.DemoMove};
    }
    state.DemoStepCount = 0;
    state.DemoNewMove = true;
    return {false, state.DemoMove};
}

void turnByDemoMove(geometry::TSegmentArray& segments, std::int32_t move,
                    std::int32_t rotationStep) {
    // A move outside 0 to 25 makes at() throw; a negative one wraps to a huge index.
    turnByFactors(segments, DemoMoveTable.at(static_cast<std::size_t>(move)), rotationStep);
}

geometry::Turn demoMoveTurn(std::int32_t move, std::int32_t rotationStep) {
    return turnOfFactors(DemoMoveTable.at(static_cast<std::size_t>(move)), rotationStep);
}

FitObjectPlan planFitObject(std::int32_t zoomLevel, std::int32_t fitZoom) {
    FitObjectPlan plan;
    if (zoomLevel > kShrinkAbove) {
        plan.shrinkSteps = std::int64_t{zoomLevel} - kShrinkDownTo;
    }
    // A fitZoom of 20 gives 7 steps, ending at level 7, just above 6.
    plan.growSteps = std::max<std::int64_t>(1, std::int64_t{fitZoom} - kGrowBelowFit + 1);
    return plan;
}

void runFitObject(geometry::TSegmentArray& segments, std::int32_t& zoomLevel, std::int32_t fitZoom,
                  const std::function<void()>& draw, const std::function<void()>& reload) {
    // Planned before the loops, because they change zoomLevel.
    const FitObjectPlan plan = planFitObject(zoomLevel, fitZoom);
    for (std::int64_t i = 0; i < plan.shrinkSteps; ++i) {
        geometry::ScaleObject(segments, kZoomOutFactor);
        --zoomLevel;
        draw();
    }
    reload();
    zoomLevel = 0;
    for (std::int64_t i = 0; i < plan.growSteps; ++i) {
        geometry::ScaleObject(segments, kZoomInFactor);
        ++zoomLevel;
        draw();
    }
}

}  // namespace viewer
