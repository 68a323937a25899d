#include "viewer/WireframeDrawing.h"

#include "viewer/Projection.h"

namespace viewer {

void DrawWireframe(platform::Canvas& canvas, geometry::TSegmentArray& segments,
                   platform::Color previousColor, platform::Color newColor) {
    const std::int32_t halfW = canvas.width() / 2;
    const std::int32_t halfH = canvas.height() / 2;

    canvas.setPenColor(previousColor);
    for (const geometry::TSegment& s : segments) {
        canvas.moveTo(s.SX1, s.SY1);
        canvas.lineTo(s.SX2, s.SY2);
    }

    canvas.setPenColor(newColor);
    for (geometry::TSegment& s : segments) {
        const ScreenLine line = ProjectSegment(s, halfW, halfH);
        s.SX1 = line.from.x;
        s.SY1 = line.from.y;
        s.SX2 = line.to.x;
        s.SY2 = line.to.y;
        canvas.moveTo(s.SX1, s.SY1);
        canvas.lineTo(s.SX2, s.SY2);
    }
}

}  // namespace viewer
