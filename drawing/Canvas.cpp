/*
 * Draws lines and rectangles into one row-by-row array of pixel words, clipped to the surface.
 * Lines and bands go through CanvasRows, which writes straight into that array; rectangles use the
 * private fill. Drawing takes a new revision and keeps or drops the known uniform colour, so
 * neither needs a scan of the pixels.
 */
#include "drawing/Canvas.h"

#include <algorithm>
#include <atomic>

namespace drawing {

Canvas::Canvas(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
              pixelWord(0xFFFFFF)) {}

std::uint64_t Canvas::nextRevision() {
    // One counter serves all canvases; relaxed order is enough because only uniqueness matters.
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

void Canvas::moveTo(std::int32_t x, std::int32_t y) {
    penX_ = x;
    penY_ = y;
}

void Canvas::lineTo(std::int32_t x, std::int32_t y) {
    changed();
    // A line in the colour that already fills the surface leaves it uniform.
    if (uniformColor_ != penColor_) {
        uniformColor_.reset();
    }
    CanvasRows(pixels_.data(), width_, 0, height_).line(penX_, penY_, x, y, pixelWord(penColor_));
    penX_ = x;
    penY_ = y;
}

CanvasRows Canvas::rows(int top, int bottom) {
    changed();
    // Writes through the band come later and unseen, so the colour is forgotten up front.
    uniformColor_.reset();
    top = std::clamp(top, 0, height_);
    bottom = std::clamp(bottom, top, height_);
    return CanvasRows(pixels_.data(), width_, top, bottom);
}

void Canvas::rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    // In 64 bits, right - left cannot overflow even for extreme 32-bit ends.
    std::int64_t left = std::min(x1, x2);
    std::int64_t right = std::max(x1, x2);
    std::int64_t top = std::min(y1, y2);
    std::int64_t bottom = std::max(y1, y2);
    if (right - left < 1 || bottom - top < 1) {
        return;
    }
    changed();
    const std::uint32_t pen = pixelWord(penColor_);
    if (brushSolid_) {
        fill(left + 1, top + 1, right - 1, bottom - 1, pixelWord(brushColor_));
    }
    fill(left, top, right, top + 1, pen);
    fill(left, bottom - 1, right, bottom, pen);
    fill(left, top, left + 1, bottom, pen);
    fill(right - 1, top, right, bottom, pen);
    // A filling that covers the surface leaves its outline outside.
    const bool coversSurface =
        left + 1 <= 0 && top + 1 <= 0 && right - 1 >= width_ && bottom - 1 >= height_;
    // On a 10 x 10 surface, corners (-1, -1) and (11, 11) give an inside of [0, 10) both ways:
    // uniform.
    if (brushSolid_ && coversSurface) {
        uniformColor_ = brushColor_;
    } else {
        uniformColor_.reset();
    }
}

Color Canvas::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0;
    }
    return colorOfWord(pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                               static_cast<std::size_t>(x)]);
}

void Canvas::fill(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                  std::uint32_t word) {
    x1 = std::clamp<std::int64_t>(x1, 0, width_);
    x2 = std::clamp<std::int64_t>(x2, 0, width_);
    y1 = std::clamp<std::int64_t>(y1, 0, height_);
    y2 = std::clamp<std::int64_t>(y2, 0, height_);
    // A rectangle one pixel wide, left 3 and right 4, asks for inside columns [4, 3); std::fill
    // must not get such a reversed range.
    if (x2 <= x1) {
        return;
    }
    for (std::int64_t y = y1; y < y2; ++y) {
        std::uint32_t* row = pixels_.data() + y * width_;
        std::fill(row + x1, row + x2, word);
    }
}

}  // namespace drawing
