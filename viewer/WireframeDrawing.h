#pragma once

// Replacing the picture of the object on a canvas by erase-by-redraw. Standard library
// only, so the window, the tests and the benchmark share this one path.

#include "geometry/Mathcalc.h"
#include "platform/Canvas.h"

namespace viewer {

// Draws every segment's stored line again in previousColor (the background to erase it,
// the object colour to keep it), then projects each segment onto the canvas, whose centre
// is the model origin, stores its new line and draws it in newColor, in index order.
void DrawWireframe(platform::Canvas& canvas, geometry::TSegmentArray& segments,
                   platform::Color previousColor, platform::Color newColor);

}  // namespace viewer
