#include "viewer/HoldActions.h"

#include <algorithm>
#include <limits>

namespace viewer {

namespace {

struct HeldMove {
    HeldButton button;
    std::int32_t xFactor;
    std::int32_t yFactor;
    std::int32_t zFactor;
};

constexpr HeldMove kRotations[] = {
    {HeldButton::YRotateLeft, 0, -1, 0}, {HeldButton::YRotateRight, 0, 1, 0},
    {HeldButton::xRotateUp, 1, 0, 0},    {HeldButton::xRotateDown, -1, 0, 0},
    {HeldButton::zRotateLeft, 0, 0, 1},  {HeldButton::zRotateRight, 0, 0, -1},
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

constexpr double kZoomInFactor = 1.04;
constexpr double kZoomOutFactor = 0.96;

}  // namespace

void PerformHeldButtonSteps(geometry::TSegmentArray& segments, const HeldButtonFlags& held,
                            std::int32_t rotationStep, std::int32_t& zoomLevel,
                            std::int32_t fitZoom, bool& fitPending) {
    const auto isHeld = [&](HeldButton button) { return held[indexOf(button)]; };

    for (const HeldMove& move : kRotations) {
        if (isHeld(move.button)) {
            geometry::RotateObject(segments, move.xFactor * rotationStep,
                                   move.yFactor * rotationStep, move.zFactor * rotationStep);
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
    if (isHeld(HeldButton::ZoomIn) && zoomLevel < zoomInLimit) {
        geometry::ScaleObject(segments, kZoomInFactor);
        ++zoomLevel;
        fitPending = true;
    }
    if (isHeld(HeldButton::ZoomOut) && zoomLevel > kLowestZoomLevel) {
        geometry::ScaleObject(segments, kZoomOutFactor);
        --zoomLevel;
        fitPending = true;
    }
}

}  // namespace viewer
