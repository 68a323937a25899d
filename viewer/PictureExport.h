#pragma once

// The picture of the display as it leaves the program: what a saved, copied or printed picture
// holds, the SVG text of it, and which format a chosen file name asks for. No widget here.

#include "drawing/Canvas.h"
#include "drawing/CanvasLine.h"
#include "geometry/Mathcalc.h"
#include "platform/text/FileSaving.h"
#include "platform/text/WorkProgress.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace viewer {

// The current picture of one moment, taken from the segments' stored screen lines: a copy,
// so that it can be written on another thread while the object goes on turning. A trail
// is not in it: its lines are kept nowhere but in the display's pixels.
struct PictureLines {
    int width = 0;
    int height = 0;
    drawing::Color object = 0;
    drawing::Color background = 0;
    std::vector<drawing::CanvasLine> lines;
};

PictureLines pictureOf(const geometry::TSegmentArray& segments, int width, int height,
                       drawing::Color object, drawing::Color background);

// Whether a line sets any pixel on the display: one whose two ends coincide sets none, and is
// left out of the vector pictures too (a round cap would make it a dot).
constexpr bool setsPixels(const drawing::CanvasLine& line) {
    return line.x0 != line.x1 || line.y0 != line.y1;
}

// "#rrggbb" of a window-system colour.
QString htmlColor(drawing::Color color);

// The colour that a line of `color` is printed in on white paper: black where it would be too
// light to see there (Weiss, Silber, Hellgrün), else itself.
drawing::Color printedColor(drawing::Color color);

// The SVG document of the picture, 1 unit = 1 display pixel: the background rectangle, then
// each line from its stored start to its stored end in the object colour, stroke width 1,
// round caps. The coordinates are written as stored; one shift of half a unit puts them on
// the pixels' centres, where the display draws them. Reports the lines written and stops
// with WorkProgress::Cancelled once called off.
void writeSvg(const PictureLines& picture, const platform::ByteSink& sink,
              platform::WorkProgress* progress = nullptr);

// The PDF document of the picture: one page of the display's size in points, 1 point = 1
// display pixel, with the same background rectangle and lines as the SVG (y down the page as
// on the display). Written here rather than painted through Qt's PDF writer, which compresses
// every page and takes some 30 times as long for a big picture.
void writePdf(const PictureLines& picture, const platform::ByteSink& sink,
              platform::WorkProgress* progress = nullptr);

enum class PictureFormat { Png, Svg, Pdf };

// The save dialog's filters, in the order of PictureFormat.
QString pictureFilters();

struct PictureFile {
    QString name;
    PictureFormat format = PictureFormat::Png;
};

// A name ending in .png, .svg or .pdf (any case) is written in that format whatever filter
// was chosen; any other name in the chosen filter's format, with its extension added.
PictureFile pictureFileFor(const QString& typedName, int filterIndex);

}  // namespace viewer
