#include "viewer/ZoomFit.h"

#include "geometry/Mathcalc.h"

#include <cmath>
#include <limits>

namespace viewer {

std::int32_t FitZoomFor(double extent, std::int32_t displayWidth) {
    using geometry::Extended;
    // A NaN or negative extent cannot come from a table; it is treated as no object.
    if (!(extent > 0.0)) {
        return 0;
    }
    const Extended halfWidth = static_cast<Extended>(displayWidth / 2);
    const Extended steps =
        std::log10(halfWidth / static_cast<Extended>(extent)) / std::log10(1.04L);
    constexpr Extended lowest = std::numeric_limits<std::int32_t>::min();
    constexpr Extended highest = std::numeric_limits<std::int32_t>::max();
    // Only a negative display width gives NaN.
    if (std::isnan(steps)) {
        return 0;
    }
    // The default rounding mode rounds ties to even.
    const Extended rounded = std::nearbyint(steps);
    // A display too narrow to halve gives log10(0) = -inf; hold that within 32 bits.
    if (rounded <= lowest) {
        return std::numeric_limits<std::int32_t>::min();
    }
    if (rounded >= highest) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(rounded);
}

}  // namespace viewer
