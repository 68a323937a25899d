#pragma once

// What one timer tick does for the hold buttons that are held down: turns, shifts and
// zoom steps, in the buttons' fixed order, each on the object as the previous one left it.

#include "geometry/Mathcalc.h"
#include "geometry/SharedEnds.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace viewer {

// The hold buttons in the order of their held flags.
enum class HeldButton : std::size_t {
    YRotateLeft,
    YRotateRight,
    xRotateUp,
    xRotateDown,
    zRotateLeft,
    zRotateRight,
    ShiftUp,
    ShiftDown,
    ShiftLeft,
    ShiftRight,
    ZoomIn,
    ZoomOut,
};

inline constexpr std::size_t kHeldButtonCount = 12;

// One flag per hold button, indexed by HeldButton.
using HeldButtonFlags = std::array<bool, kHeldButtonCount>;

constexpr std::size_t indexOf(HeldButton button) {
    return static_cast<std::size_t>(button);
}

// Zoom limits while a zoom button is held.
inline constexpr std::int32_t kZoomInMarginAboveFit = 20;
inline constexpr std::int32_t kLowestZoomLevel = -50;

// The steps of every held button for one tick, with s the rotation step in degrees.
// A zoom step moves zoomLevel by one and sets fitPending; at a limit it does nothing. With
// `ends`, a turn turns each distinct point once for the ends that `ends` finds holding it.
void performHeldButtonSteps(geometry::TSegmentArray& segments, const HeldButtonFlags& held,
                            std::int32_t rotationStep, std::int32_t& zoomLevel,
                            std::int32_t fitZoom, bool& fitPending,
                            geometry::SharedEnds* ends = nullptr);

// `count` ticks' worth of one button held alone, each step as a tick makes it, so that a drag
// or a key moves the object exactly as that many ticks would.
void performButtonSteps(geometry::TSegmentArray& segments, HeldButton button, std::int32_t count,
                        std::int32_t rotationStep, std::int32_t& zoomLevel, std::int32_t fitZoom,
                        bool& fitPending, geometry::SharedEnds* ends = nullptr);

}  // namespace viewer
