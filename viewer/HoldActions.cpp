/*
 * Applies a tick's worth of held buttons to the segments in place, so each step works on the
 * outcome of the one before. Turns and shifts come from tables; the zoom has code of its own
 * because of its limits.
 */
#include "viewer/HoldActions.h"

#include "viewer/TurnFactors.h"
#include "viewer/ZoomSteps.h"

#include <algorithm>
#include <limits>

namespace viewer {

namespace {

struct HeldTurn {
    HeldButton button;
    TurnFactors factors;
};

// Opposite buttons differ only in sign, so holding both turns there and back. The table's order is
// the order of the turns, which matters because turns about different axes do not commute.
constexpr HeldTurn kRotations[] = {
    {HeldButton::YRotateLeft, {0, -1, 0}}, {HeldButton::YRotateRight, {0, 1, 0}},
    {HeldButton::xRotateUp, {1, 0, 0}},    {HeldButton::xRotateDown, {-1, 0, 0}},
    {HeldButton::zRotateLeft, {0, 0, 1}},  {HeldButton::zRotateRight, {0, 0, -1}},
};

struct HeldShift {
    HeldButton button;
    std::int32_t dx;
    std::int32_t dy;
};

constexpr HeldShift kShifts[] = {
    {HeldButton::ShiftUp, 0, 1},
    {HeldButton::ShiftDown, 0, -1},
    {HeldButton::ShiftLeft, -1, 0},
    {HeldButton::ShiftRight, 1, 0},
};

}  // namespace

void performHeldButtonSteps(geometry::TSegmentArray& segments, const HeldButtonFlags& held,
                            std::int32_t rotationStep, std::int32_t& zoomLevel,
                            std::int32_t fitZoom, bool& fitPending, geometry::SharedEnds* ends) {
    const auto isHeld = [&](HeldButton button) { return held[indexOf(button)]; };

    for (const HeldTurn& turn : kRotations) {
        if (isHeld(turn.button)) {
            if (ends != nullptr) {
                turnByFactors(segments, turn.factors, rotationStep, *ends);
            } else {
                turnByFactors(segments, turn.factors, rotationStep);
            }
        }
    }
    for (const HeldShift& shift : kShifts) {
        if (isHeld(shift.button)) {
            geometry::ShiftObject(segments, shift.dx, shift.dy);
        }
    }
    // In 64 bits so that a huge FitZoom neither wraps the limit nor lets the level overflow.
    const std::int64_t zoomInLimit = std::min<std::int64_t>(
        std::int64_t{fitZoom} + kZoomInMarginAboveFit, std::numeric_limits<std::int32_t>::max());
    // With a fitZoom of 5 the last step leads from level 24 to 25; at 25 neither the size nor
    // fitPending changes.
    if (isHeld(HeldButton::ZoomIn) && zoomLevel < zoomInLimit) {
        geometry::ScaleObject(segments, kZoomInFactor);
        ++zoomLevel;
        fitPending = true;
    }
    // Tested after zooming in, on the changed level: with both buttons held the level ends where
    // it began, unless the upper limit stopped the first step.
    if (isHeld(HeldButton::ZoomOut) && zoomLevel > kLowestZoomLevel) {
        geometry::ScaleObject(segments, kZoomOutFactor);
        --zoomLevel;
        fitPending = true;
    }
}

void performButtonSteps(geometry::TSegmentArray& segments, HeldButton button, std::int32_t count,
                        std::int32_t rotationStep, std::int32_t& zoomLevel, std::int32_t fitZoom,
                        bool& fitPending, geometry::SharedEnds* ends) {
    HeldButtonFlags held{};
    held[indexOf(button)] = true;
    // The zoom limits are tested anew in each round, so steps beyond a limit have no effect. A
    // count of 0 or less changes nothing.
    for (std::int32_t i = 0; i < count; ++i) {
        performHeldButtonSteps(segments, held, rotationStep, zoomLevel, fitZoom, fitPending, ends);
    }
}

}  // namespace viewer
