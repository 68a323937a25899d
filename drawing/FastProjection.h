#pragma once

// The projection of Projection.h with a shortcut in double precision for the common case.
// Standard library only.

#include "drawing/Projection.h"
#include "geometry/Mathcalc.h"

#include <cstdint>

namespace drawing {

// Exactly projectSegment's line. Ends well before the eye whose quotients lie clear of a
// rounding tie are computed in doubles, with an error far below that margin; every other
// segment takes projectSegment itself.
CanvasLine projectSegmentFast(const geometry::TSegment& segment, std::int32_t halfW,
                              std::int32_t halfH);

}  // namespace drawing
