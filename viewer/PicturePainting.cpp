/*
 * Turns a picture into pixels or painter strokes. One path copies the canvas memory into an image
 * that can then be encoded as PNG. The other strokes stored lines with a QPainter: paintOnPaper
 * sets up clip, position and scale, then leaves the strokes to paintLines, which works in display
 * pixels whatever the target's resolution.
 */
#include "viewer/PicturePainting.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace viewer {

namespace {

// Lines handed to the painter at once, and looked at for progress.
constexpr std::size_t kBatch = 4096;
// 65536 lines, which is 16 full batches when no line is skipped.
constexpr std::size_t kLinesPerStep = 1 << 16;

}  // namespace

QImage displayImage(const drawing::Canvas& canvas, qreal devicePixelRatio) {
    // This view only borrows the canvas's memory, with rows of exactly width * 4 bytes. The result
    // must own its pixels, hence copy() where nothing is scaled.
    const QImage view(reinterpret_cast<const uchar*>(canvas.bits()), canvas.width(),
                      canvas.height(), canvas.width() * 4, QImage::Format_RGB32);
    // A ratio of 1.5 rounds to 2, so 800 x 600 becomes 1600 x 1200; 1.25 rounds to 1. The fast
    // transformation repeats pixels without blending, which keeps the blocks sharp.
    const int scale = std::max(1, static_cast<int>(std::lround(devicePixelRatio)));
    QImage image = scale == 1 ? view.copy()
                              : view.scaled(view.size() * scale, Qt::IgnoreAspectRatio,
                                            Qt::FastTransformation);
    image.setDevicePixelRatio(scale);
    return image;
}

// Encodes into memory first, so the sink gets the whole PNG in one piece, or nothing if encoding
// fails.
void writePng(const QImage& image, const platform::ByteSink& sink) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image)) {
        throw std::bad_alloc();  // a PNG of a picture in memory fails only for want of memory
    }
    sink(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

QColor qColor(drawing::Color color) {
    return QColor::fromRgb(drawing::pixelWord(color));
}

void paintLines(QPainter& painter, const PictureLines& picture, drawing::Color color,
                platform::WorkProgress* progress) {
    painter.save();
    painter.setPen(QPen(qColor(color), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    std::vector<QLineF> batch;
    batch.reserve(kBatch);
    const auto flush = [&] {
        painter.drawLines(batch.data(), static_cast<int>(batch.size()));
        batch.clear();
    };
    const std::size_t count = picture.lines.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Counts by index, skipped lines included: 100000 lines report at 0 and at 65536.
        if (progress != nullptr && i % kLinesPerStep == 0) {
            progress->step(static_cast<qint64>(i), static_cast<qint64>(count));
        }
        const drawing::CanvasLine& line = picture.lines[i];
        if (!setsPixels(line)) {
            continue;
        }
        // A line from (3, 4) to (7, 4) is stroked from (3.5, 4.5) to (7.5, 4.5).
        batch.emplace_back(line.x0 + 0.5, line.y0 + 0.5, line.x1 + 0.5, line.y1 + 0.5);
        if (batch.size() == kBatch) {
            flush();
        }
    }
    // Draws the rest: of 5000 drawn lines, 4096 went out above and 904 go here.
    flush();
    painter.restore();
}

void paintOnPaper(QPainter& painter, const PictureLines& picture, const QRectF& area,
                  platform::WorkProgress* progress) {
    if (picture.width <= 0 || picture.height <= 0 || area.isEmpty()) {
        return;
    }
    // The smaller ratio fits both ways: 800 x 600 in an area of 4000 x 6000 at the origin gives
    // scale 5, size 4000 x 3000 and corner (0, 1500).
    const qreal scale = std::min(area.width() / picture.width, area.height() / picture.height);
    const QSizeF size(picture.width * scale, picture.height * scale);
    const QPointF corner(area.center().x() - size.width() / 2,
                         area.center().y() - size.height() / 2);
    painter.save();
    // Set before the transformation, as the rectangle is in the area's coordinates. It keeps lines
    // that run beyond the display's edge off the margins. Translating must precede scaling, or the
    // corner would be scaled too.
    painter.setClipRect(QRectF(corner, size), Qt::IntersectClip);
    painter.translate(corner);
    painter.scale(scale, scale);
    paintLines(painter, picture, printedColor(picture.object), progress);
    painter.restore();
}

}  // namespace viewer
