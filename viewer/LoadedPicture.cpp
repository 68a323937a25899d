/*
 * Turns coordinates already read into segments and a finished first picture without touching a
 * window. The segments are filled, given the state a load leaves and only then drawn, with a look
 * at the progress object between these steps.
 */
#include "viewer/LoadedPicture.h"

#include "drawing/FastProjection.h"

namespace viewer {

void prepareLoadedPicture(geometry::TSegmentArray& segments, int width, int height, bool trail) {
    if (trail) {
        // Must come before MirrorZ, because the trail keeps the picture of z as typed.
        drawing::projectIntoSegments(segments, width, height);
    }
    // Without trail the stored lines are erased over a fresh fill: whatever they hold leaves
    // no mark.
    geometry::MirrorZ(segments);
}

ShownObject buildShownObject(const ObjectCoordinates& object, int width, int height,
                             const LoadColors& colors, platform::WorkProgress* progress) {
    const auto checkCancelled = [progress] {
        if (progress != nullptr) {
            progress->checkCancelled();
        }
    };
    ShownObject shown;
    applyObjectCoordinates(object, shown.segments);
    checkCancelled();
    prepareLoadedPicture(shown.segments, width, height, colors.trail);
    checkCancelled();
    shown.canvas = drawing::Canvas(width, height);
    shown.canvas.setBrushSolid();
    shown.canvas.setBrushColor(colors.fill);
    // One pixel beyond each edge, so the outline stays out of sight.
    shown.canvas.rectangle(-1, -1, width + 1, height + 1);
    shown.drawing = std::make_unique<drawing::WireframeDrawing>();
    shown.drawing->draw(shown.canvas, shown.segments, colors.previous, colors.object);
    return shown;
}

}  // namespace viewer
