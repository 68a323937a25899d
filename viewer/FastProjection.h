#pragma once

// The projection of Projection.h with a shortcut in double precision for the common case.
// Standard library only.

#include "geometry/Mathcalc.h"
#include "viewer/Projection.h"

#include <cstdint>

namespace viewer {

// Exactly projectSegment's line. Ends well before the eye whose quotients lie clear of a
// rounding tie are computed in doubles, with an error far below that margin; every other
// segment takes projectSegment itself.
ScreenLine projectSegmentFast(const geometry::TSegment& segment, std::int32_t halfW,
                              std::int32_t halfH);

}  // namespace viewer
