#pragma once

// A line from (x0, y0) to (x1, y1) in canvas pixels, for drawing many in one call.
// Standard library only.

#include <cstdint>

namespace drawing {

struct CanvasLine {
    std::int32_t x0 = 0;
    std::int32_t y0 = 0;
    std::int32_t x1 = 0;
    std::int32_t y1 = 0;
    friend bool operator==(const CanvasLine&, const CanvasLine&) = default;
};

}  // namespace drawing
