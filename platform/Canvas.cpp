#include "platform/Canvas.h"

#include <algorithm>
#include <cstdlib>

namespace platform {

namespace {
// Ends of 32-bit lines make products up to 2^66 when the error term is set up.
__extension__ using Wide = __int128;
}  // namespace

Canvas::Canvas(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
              pixelWord(0xFFFFFF)) {}

void Canvas::moveTo(std::int32_t x, std::int32_t y) {
    penX_ = x;
    penY_ = y;
}

void Canvas::lineTo(std::int32_t x, std::int32_t y) {
    line(penX_, penY_, x, y, pixelWord(penColor_));
    penX_ = x;
    penY_ = y;
}

void Canvas::rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    std::int64_t left = std::min(x1, x2);
    std::int64_t right = std::max(x1, x2);
    std::int64_t top = std::min(y1, y2);
    std::int64_t bottom = std::max(y1, y2);
    if (right - left < 1 || bottom - top < 1) {
        return;
    }
    const std::uint32_t pen = pixelWord(penColor_);
    if (brushSolid_) {
        fill(left + 1, top + 1, right - 1, bottom - 1, pixelWord(brushColor_));
    }
    fill(left, top, right, top + 1, pen);
    fill(left, bottom - 1, right, bottom, pen);
    fill(left, top, left + 1, bottom, pen);
    fill(right - 1, top, right, bottom, pen);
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
    if (x2 <= x1) {
        return;
    }
    for (std::int64_t y = y1; y < y2; ++y) {
        std::uint32_t* row = pixels_.data() + y * width_;
        std::fill(row + x1, row + x2, word);
    }
}

// Pixel i (0 <= i < n) of a line lies at major = m0 + i*sMajor and
// minor = n0 + sMinor * floor((2*i*dMinor + dMajor) / (2*dMajor)), where dMajor >= dMinor
// are the absolute deltas. Only the steps whose major coordinate lies on the surface are
// visited, and the error term is set up exactly at the first of them, so a clipped line
// sets the same pixels as the whole line would and costs at most one surface width.
void Canvas::line(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                  std::uint32_t word) {
    const std::int64_t dx = x1 - x0;
    const std::int64_t dy = y1 - y0;
    if (dx == 0 && dy == 0) {
        return;
    }
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t m0 = xMajor ? x0 : y0;
    const std::int64_t n0 = xMajor ? y0 : x0;
    const std::int64_t dMajor = std::llabs(xMajor ? dx : dy);
    const std::int64_t dMinor = std::llabs(xMajor ? dy : dx);
    const std::int64_t sMajor = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const std::int64_t sMinor = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const std::int64_t majorSize = xMajor ? width_ : height_;
    const std::int64_t minorSize = xMajor ? height_ : width_;

    // Steps i in [first, last) whose major coordinate is within [0, majorSize).
    std::int64_t first = 0;
    std::int64_t last = dMajor;
    if (sMajor > 0) {
        first = std::max(first, -m0);
        last = std::min(last, majorSize - m0);
    } else {
        first = std::max(first, m0 - (majorSize - 1));
        last = std::min(last, m0 + 1);
    }
    if (first >= last || minorSize <= 0) {
        return;
    }

    const std::int64_t twoMajor = 2 * dMajor;
    const Wide numerator = Wide{2} * first * dMinor + dMajor;
    std::int64_t offset = static_cast<std::int64_t>(numerator / twoMajor);
    std::int64_t remainder = static_cast<std::int64_t>(numerator % twoMajor);
    const std::int64_t step = 2 * dMinor;

    std::int64_t major = m0 + first * sMajor;
    for (std::int64_t i = first; i < last; ++i) {
        const std::int64_t minor = n0 + sMinor * offset;
        if (minor >= 0 && minor < minorSize) {
            const std::int64_t x = xMajor ? major : minor;
            const std::int64_t y = xMajor ? minor : major;
            pixels_[static_cast<std::size_t>(y * width_ + x)] = word;
        }
        major += sMajor;
        remainder += step;
        if (remainder >= twoMajor) {
            remainder -= twoMajor;
            ++offset;
        }
    }
}

}  // namespace platform
