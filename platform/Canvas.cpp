#include "platform/Canvas.h"

#include <algorithm>
#include <cstdlib>

namespace platform {

namespace {
// Ends of 32-bit lines make products up to 2^66 when the error term is set up.
__extension__ using Wide = __int128;
__extension__ using UnsignedWide = unsigned __int128;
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
// are the absolute deltas. Both coordinates are monotonic in i, so the steps that land on
// the surface form one interval, found arithmetically; the error term is set up exactly at
// its first step, so a clipped line sets the same pixels as the whole line would and costs
// at most one surface width or height.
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
    if (majorSize <= 0 || minorSize <= 0) {
        return;
    }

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

    // ... and whose minor offset floor((2*i*dMinor + dMajor) / (2*dMajor)) keeps the minor
    // coordinate within [0, minorSize).
    std::int64_t lowest = sMinor > 0 ? -n0 : n0 - (minorSize - 1);
    const std::int64_t highest = sMinor > 0 ? minorSize - 1 - n0 : n0;
    lowest = std::max<std::int64_t>(lowest, 0);
    if (lowest > highest) {
        return;
    }
    if (dMinor == 0) {
        if (lowest > 0) {
            return;
        }
    } else {
        // The first step whose offset reaches k is ceil((2k - 1) * dMajor / (2 * dMinor)).
        auto firstReaching = [&](std::int64_t k) {
            const Wide numerator = Wide{2 * k - 1} * dMajor;
            const Wide denominator = Wide{2} * dMinor;
            return static_cast<std::int64_t>(
                std::min<Wide>((numerator + denominator - 1) / denominator, dMajor));
        };
        if (lowest > 0) {
            first = std::max(first, firstReaching(lowest));
        }
        if (highest < dMinor) {  // the offset never exceeds dMinor
            last = std::min(last, firstReaching(highest + 1));
        }
    }
    if (first >= last) {
        return;
    }

    const std::int64_t twoMajor = 2 * dMajor;
    const std::int64_t step = 2 * dMinor;
    // The error term at the first step; most lines start on the surface, at step 0.
    std::int64_t offset = 0;
    std::int64_t remainder = dMajor;
    if (first > 0) {
        const Wide numerator = Wide{2} * first * dMinor + dMajor;
        offset = static_cast<std::int64_t>(numerator / twoMajor);
        remainder = static_cast<std::int64_t>(numerator % twoMajor);
    }
    const std::int64_t major = m0 + first * sMajor;
    const std::int64_t minor = n0 + sMinor * offset;
    const std::int64_t x = xMajor ? major : minor;
    const std::int64_t y = xMajor ? minor : major;

    std::uint32_t* const pixels = pixels_.data();
    std::ptrdiff_t index = static_cast<std::ptrdiff_t>(y * width_ + x);
    const std::ptrdiff_t majorStep = static_cast<std::ptrdiff_t>(xMajor ? sMajor : sMajor * width_);
    const std::ptrdiff_t minorStep = static_cast<std::ptrdiff_t>(xMajor ? sMinor * width_ : sMinor);
    const std::int64_t count = last - first;

    if (Wide{count} * twoMajor <= (Wide{1} << 32)) {
        // The minor offset after j steps is floor((remainder + j*step) / twoMajor). In 32.32
        // fixed point with start and slope rounded up, the value runs at most (j+1)/2^32
        // above the exact one, which is less than the gap of 1/twoMajor to the next multiple
        // of 1/twoMajor; so the integer part is exact, and the only carried dependency is
        // one addition per pixel. Here twoMajor <= 2^32, so a numerator below 2^32 times 2^32
        // fits 64 bits; only a 45-degree step of 2^32 needs 128.
        const auto roundedUp = [twoMajor](std::int64_t numerator) {
            const auto divisor = static_cast<std::uint64_t>(twoMajor);
            if (numerator < (std::int64_t{1} << 32)) {
                return ((static_cast<std::uint64_t>(numerator) << 32) + divisor - 1) / divisor;
            }
            return static_cast<std::uint64_t>(((UnsignedWide(numerator) << 32) + divisor - 1) /
                                              divisor);
        };
        const std::uint64_t slope = roundedUp(step);
        // At step 0 the remainder is dMajor, exactly half of twoMajor.
        std::uint64_t fixed = first == 0 ? std::uint64_t{1} << 31 : roundedUp(remainder);
        for (std::int64_t n = count; n > 0; --n) {
            pixels[index + static_cast<std::ptrdiff_t>(fixed >> 32) * minorStep] = word;
            index += majorStep;
            fixed += slope;
        }
        return;
    }

    // Long visible spans of very long lines: the exact integer error term.
    for (std::int64_t n = count; n > 0; --n) {
        pixels[index] = word;
        index += majorStep;
        remainder += step;
        if (remainder >= twoMajor) {
            remainder -= twoMajor;
            index += minorStep;
        }
    }
}

}  // namespace platform
