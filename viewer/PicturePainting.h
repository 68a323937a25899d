#pragma once

// The picture painted by Qt: the display's pixels as an image, the lines as vectors onto
// paper or a worksheet's page. Widget-free, so it runs on the progress runner's thread.

#include "drawing/Canvas.h"
#include "platform/text/FileSaving.h"
#include "platform/text/WorkProgress.h"
#include "viewer/PictureExport.h"

#include <QImage>
#include <QRectF>

class QPainter;

namespace viewer {

// The display's pixels as the screen shows them: each canvas pixel a block of
// devicePixelRatio × devicePixelRatio (rounded to a whole number, at least 1).
QImage displayImage(const drawing::Canvas& canvas, qreal devicePixelRatio);

void writePng(const QImage& image, const platform::ByteSink& sink);

QColor qColor(drawing::Color color);

// The picture's lines in `color`, stroke width 1, round caps, in the painter's coordinates
// with 1 unit = 1 display pixel, each on the centres of its pixels. Leaves the painter's state
// as it was. Reports the lines drawn; stops with WorkProgress::Cancelled once called off.
void paintLines(QPainter& painter, const PictureLines& picture, drawing::Color color,
                platform::WorkProgress* progress = nullptr);

// The picture on white paper: centred in `area` and scaled to fill it keeping its aspect,
// no background, the object colour as printedColor gives it.
void paintOnPaper(QPainter& painter, const PictureLines& picture, const QRectF& area,
                  platform::WorkProgress* progress = nullptr);

}  // namespace viewer
