#pragma once

// Perspective projection of the object onto the display: the eye at z = -1000 looking
// along +z, the picture plane z = 0 at one pixel per model unit. Standard library only.

#include "drawing/CanvasLine.h"
#include "geometry/Mathcalc.h"

#include <cstdint>

namespace drawing {

// Distance of the eye in front of the picture plane, in model units.
inline constexpr long double kEyeDistance = 1000.0L;
// Distance from the eye of the plane that cuts segments reaching behind the eye.
inline constexpr long double kNearDistance = 1.0L;

struct ScreenPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// halfW + Round(1000 * X / (1000 + Z)), halfH + Round(-Y * 1000 / (1000 + Z)) in extended
// precision. Meant for 1000 + Z > 0; every result is limited to the 32-bit range.
ScreenPoint projectPoint(double X, double Y, double Z, std::int32_t halfW, std::int32_t halfH);

// The line at which a segment is drawn. Both ends before the eye: the exact projection of
// each end. Otherwise only the part in front of the near plane is drawn, cut where it
// crosses that plane; a segment with no such part gives a zero-length line, which sets no
// pixel.
CanvasLine projectSegment(const geometry::TSegment& segment, std::int32_t halfW,
                          std::int32_t halfH);

}  // namespace drawing
