#pragma once

// The picture a load leaves on the display, drawn once. The load fills the display and draws
// the object three times (twice with z as typed, then mirrored) before the screen is
// updated; only its last fill and what follows can be seen: in trail mode the picture of z
// as typed, which the last drawing keeps, and the mirrored one. The one drawing here gives
// the same pixels and the same stored lines in every segment.

#include "drawing/Canvas.h"
#include "drawing/WireframeDrawing.h"
#include "geometry/Mathcalc.h"
#include "viewer/ObjectLoader.h"

#include <memory>

namespace viewer {

// The colours of a load's drawing, as the window's lists give them.
struct LoadColors {
    drawing::Color fill = 0;      // the display's fill: the background list's colour
    drawing::Color previous = 0;  // the previous lines: the background, in trail mode the object's
    drawing::Color object = 0;    // the new picture
    bool trail = false;
};

// The segments, their model coordinates just loaded with z as typed, as the load's drawings
// leave them before its last fill: in trail mode each holds the picture of z as typed; z is
// then mirrored. A fill and one drawing in `colors` follow.
void prepareLoadedPicture(geometry::TSegmentArray& segments, int width, int height, bool trail);

// An object loaded apart from the window, ready to take the place of the one shown.
struct ShownObject {
    geometry::TSegmentArray segments;
    drawing::Canvas canvas{0, 0};
    // The drawing that made the canvas's picture, and so can erase it.
    std::unique_ptr<drawing::WireframeDrawing> drawing;
};

// The object's segments as the load leaves them and the picture it leaves on a display of
// width x height, on a canvas of its own. Only reads `object`, so it may run on another
// thread. Checks `progress` between its steps.
ShownObject buildShownObject(const ObjectCoordinates& object, int width, int height,
                             const LoadColors& colors, platform::WorkProgress* progress = nullptr);

}  // namespace viewer
