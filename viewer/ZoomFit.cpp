#include "viewer/ZoomFit.h"

#include "drawing/Rounding.h"
#include "geometry/Mathcalc.h"
#include "viewer/ZoomSteps.h"

#include <cmath>

namespace viewer {

std::int32_t fitZoomFor(double extent, std::int32_t displayWidth) {
    using geometry::Extended;
    // A NaN or negative extent cannot come from a table; it is treated as no object.
    if (!(extent > 0.0)) {
        return 0;
    }
    const Extended halfWidth = static_cast<Extended>(displayWidth / 2);
    // Only a negative display width gives NaN, which rounds to 0; a display too narrow to
    // halve gives log10(0) = -inf, held within 32 bits.
    return drawing::roundToInt32(std::log10(halfWidth / static_cast<Extended>(extent)) /
                                 std::log10(kZoomInStep));
}

}  // namespace viewer
