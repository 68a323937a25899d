#pragma once

// One zoom step: the object grows by 1.04 or shrinks by 0.96. The object is scaled by the
// double nearest to each factor; the number of steps that fits it to the display is counted
// with the extended value nearest to 1.04.

namespace viewer {

inline constexpr long double kZoomInStep = 1.04L;
inline constexpr double kZoomInFactor = static_cast<double>(kZoomInStep);
inline constexpr double kZoomOutFactor = 0.96;

}  // namespace viewer
