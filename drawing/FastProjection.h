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

// Stores into every segment the line a drawing on a canvas of width x height would store,
// and draws nothing: for a picture that is drawn over before it could be seen.
void projectIntoSegments(geometry::TSegmentArray& segments, int width, int height);

}  // namespace drawing
