#include "drawing/CanvasRows.h"

#include "drawing/LineSteps.h"
#include "drawing/TileMask.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>

namespace drawing {

namespace {

// Ends of 32-bit lines make products up to 2^66 when the error term is set up.
__extension__ using Wide = __int128;
__extension__ using UnsignedWide = unsigned __int128;

// Steps along y whose pixels lie less than this many indices apart are stepped with the
// index and the offset in one accumulator: this times 2^32 fits 63 bits.
constexpr std::int64_t kAccumulatedSpan = std::int64_t{1} << 30;

// For each eight bits of a mask's row, a lane of all ones for every bit set: a pixel's word
// is then picked without a branch, eight at a time.
constexpr auto kLanes = [] {
    std::array<std::array<std::uint32_t, 8>, 256> lanes{};
    for (std::size_t bits = 0; bits < 256; ++bits) {
        for (std::size_t k = 0; k < 8; ++k) {
            lanes[bits][k] = ((bits >> k) & 1u) != 0 ? ~std::uint32_t{0} : 0;
        }
    }
    return lanes;
}();

}  // namespace

CanvasRows CanvasRows::rows(int top, int bottom) const {
    top = std::clamp(top, top_, bottom_);
    bottom = std::clamp(bottom, top, bottom_);
    return CanvasRows(pixels_, width_, top, bottom);
}

void CanvasRows::fill(std::int64_t from, std::int64_t to, std::uint32_t word) const {
    from = std::max<std::int64_t>(from, top_);
    to = std::min<std::int64_t>(to, bottom_);
    if (from >= to) {
        return;
    }
    // Whole rows lie one after another.
    std::fill(pixels_ + from * width_, pixels_ + to * width_, word);
}

void CanvasRows::setTiles(const TileMask& mask, std::uint32_t word,
                          std::uint32_t background) const {
    const int from = std::max(top_, mask.top());
    const int to = std::min(bottom_, mask.bottom());
    const int width = std::min(width_, mask.width());
    const std::uint32_t change = word ^ background;
    for (int y = from; y < to; ++y) {
        std::uint32_t* const row = pixels_ + std::ptrdiff_t{y} * width_;
        const int tileY = (y - mask.top()) / TileMask::kTileSize;
        const int shift = (y - mask.top()) % TileMask::kTileSize * 8;
        int x = 0;
        for (; x + TileMask::kTileSize <= width; x += TileMask::kTileSize) {
            const auto bits = static_cast<std::size_t>(
                (mask.tile(x / TileMask::kTileSize, tileY) >> shift) & 0xFFu);
            const std::array<std::uint32_t, 8>& lanes = kLanes[bits];
            for (std::size_t k = 0; k < 8; ++k) {
                row[x + static_cast<int>(k)] = background ^ (change & lanes[k]);
            }
        }
        if (x < width) {
            const auto bits = static_cast<std::size_t>(
                (mask.tile(x / TileMask::kTileSize, tileY) >> shift) & 0xFFu);
            for (int k = 0; x + k < width; ++k) {
                row[x + k] = background ^ (change & kLanes[bits][static_cast<std::size_t>(k)]);
            }
        }
    }
}

void CanvasRows::setMarked(const std::uint32_t* marks, std::uint32_t word) const {
    const std::ptrdiff_t end = std::ptrdiff_t{bottom_} * width_;
    for (std::ptrdiff_t i = std::ptrdiff_t{top_} * width_; i < end; ++i) {
        pixels_[i] = marks[i] != 0 ? word : pixels_[i];
    }
}

void CanvasRows::line(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                      std::uint32_t word) const {
    const CanvasLine one{x0, y0, x1, y1};
    lines(&one, 1, word);
}

// A short line with both ends in the columns that crosses an edge of the band, from its start
// on the whole: its first pixel in the band, the fraction of its offset there and its steps
// in the band, none when it has no pixel there.
CanvasRows::Start CanvasRows::startInBand(const CanvasLine& line, std::uint64_t slope,
                                          Start start) const {
    const std::int64_t dx = std::int64_t{line.x1} - line.x0;
    const std::int64_t dy = std::int64_t{line.y1} - line.y0;
    const std::int64_t adx = std::llabs(dx);
    const std::int64_t ady = std::llabs(dy);
    const bool xMajor = adx >= ady;
    const std::int64_t dMinor = xMajor ? ady : adx;
    // Steps [first, last) whose row is in the band; rows counted from y0 towards y1.
    const std::int64_t y0 = line.y0;
    const std::int64_t low = dy < 0 ? y0 - (std::int64_t{bottom_} - 1) : top_ - y0;
    const std::int64_t high = dy < 0 ? y0 - top_ : bottom_ - 1 - y0;
    std::int64_t first = 0;
    std::int64_t last = start.count;
    if (xMajor) {
        // The exact stepping reaches row offset k first at ceil((k*2^32 - 2^31) / slope).
        const auto firstReaching = [slope, dMinor](std::int64_t k) {
            if (k <= 0) {
                return std::int64_t{0};
            }
            const auto target = (static_cast<std::uint64_t>(std::min(k, dMinor + 1)) << 32) -
                                (std::uint64_t{1} << 31);
            return static_cast<std::int64_t>((target + slope - 1) / slope);
        };
        first = firstReaching(low);
        last = std::min(last, firstReaching(high + 1));
    } else {
        first = std::max<std::int64_t>(low, 0);
        last = std::min(last, high + 1);
    }
    if (first >= last) {
        return {start.index, start.fixed, 0};
    }
    const std::uint64_t fixed = start.fixed + static_cast<std::uint64_t>(first) * slope;
    const auto offset = static_cast<std::int64_t>(fixed >> 32);
    const std::int64_t xSign = dx < 0 ? -1 : 1;
    const std::int64_t ySign = dy < 0 ? -1 : 1;
    start.index +=
        xMajor ? xSign * first + ySign * offset * width_ : ySign * first * width_ + xSign * offset;
    start.fixed = fixed & 0xFFFFFFFFu;  // offsets from here on count from the first pixel's
    start.count = last - first;
    return start;
}

// Pixel i (0 <= i < dMajor) of a line lies at major = m0 + i*sMajor and
// minor = n0 + sMinor * floor((2*i*dMinor + dMajor) / (2*dMajor)), where dMajor >= dMinor
// are the absolute deltas. A short line with both ends in the columns has every pixel in
// them; the steps in the band's rows are found from the stepping itself. A batch of such
// lines is set up first and stepped after: the set-up of one line no longer waits for the
// end of the last one's stepping, whose end is rarely foreseen. Lines along x and along y
// are stepped apart, each kind in its own loop; any other line is clipped on its own.
void CanvasRows::lines(const CanvasLine* lines, std::size_t count, std::uint32_t word) const {
    std::uint32_t* const pixels = pixels_;
    linesInRows(lines, count, [pixels, word](std::int64_t index) { pixels[index] = word; });
}

void CanvasRows::markLines(std::uint8_t* marks, const CanvasLine* lines, std::size_t count) const {
    linesInRows(lines, count, [marks](std::int64_t index) { marks[index] = 1; });
}

template <typename Set>
void CanvasRows::linesInRows(const CanvasLine* lines, std::size_t count, Set set) const {
    // The minor offset of step j from the first is floor(fixed_j / 2^32), fixed_j = fixed +
    // j*slope in 32.32 fixed point.
    struct AlongX {
        std::int64_t index;  // of the first pixel
        std::int64_t columnStep;
        std::int64_t rowStep;
        std::uint64_t fixed;
        std::uint64_t slope;
        std::int64_t count;
    };
    // Along y the minor step is one pixel, so the pixel's index, counted from the first
    // pixel's, and the offset add up in one 32.32 accumulator: a carry out of the fraction
    // moves one column. Leftwards it carries 2^32 - fixed_j, whose floor is
    // -floor(fixed_j / 2^32), since fixed_j is never a whole multiple of 2^32: it starts at a
    // half and runs strictly above the exact value, yet below the next multiple of
    // 1/(2*dMajor).
    struct AlongY {
        std::int64_t index;  // of the first pixel
        std::int64_t accumulator;
        std::int64_t step;
        std::int64_t count;
    };
    constexpr std::size_t kBatch = 128;
    std::array<AlongX, kBatch> alongX;
    std::array<AlongY, kBatch> alongY;
    std::array<std::size_t, kBatch> crossing;  // lines that cross an edge of the band
    const auto top = static_cast<std::int64_t>(top_);
    const auto bottom = static_cast<std::int64_t>(bottom_);
    const auto width = static_cast<std::int64_t>(width_);
    // The accumulator's indices stay below kAccumulatedSpan: longer runs along y, only on
    // canvases of many thousand columns, are clipped on their own.
    const std::int64_t longestAlongY = (kAccumulatedSpan - 1) / (width + 1);
    for (std::size_t begin = 0; begin < count; begin += kBatch) {
        const std::size_t end = std::min(count, begin + kBatch);
        std::size_t xCount = 0;
        std::size_t yCount = 0;
        std::size_t crossingCount = 0;
        const auto add = [&](const CanvasLine& line, std::uint64_t slope, const Start& start) {
            const std::int64_t dx = std::int64_t{line.x1} - line.x0;
            const std::int64_t dy = std::int64_t{line.y1} - line.y0;
            const std::int64_t rowStep = dy < 0 ? -width : width;
            if (std::llabs(dx) >= std::llabs(dy)) {
                alongX[xCount++] = {start.index, dx < 0 ? -1 : 1, rowStep,
                                    start.fixed, slope,           start.count};
            } else if (start.count <= longestAlongY) {
                const auto fixed = static_cast<std::int64_t>(start.fixed);
                const auto signedSlope = static_cast<std::int64_t>(slope);
                alongY[yCount++] = {
                    start.index, dx < 0 ? (std::int64_t{1} << 32) - fixed : fixed,
                    rowStep * (std::int64_t{1} << 32) + (dx < 0 ? -signedSlope : signedSlope),
                    start.count};
            } else {
                clippedLine(line.x0, line.y0, line.x1, line.y1, set);
            }
        };
        for (std::size_t i = begin; i < end; ++i) {
            const std::int64_t x0 = lines[i].x0;
            const std::int64_t y0 = lines[i].y0;
            const std::int64_t x1 = lines[i].x1;
            const std::int64_t y1 = lines[i].y1;
            // Every pixel of a line lies within the rows and columns of its two ends.
            if (std::max(y0, y1) < top || std::min(y0, y1) >= bottom || std::max(x0, x1) < 0 ||
                std::min(x0, x1) >= width) {
                continue;
            }
            const std::int64_t dx = x1 - x0;
            const std::int64_t dy = y1 - y0;
            const std::int64_t adx = dx < 0 ? -dx : dx;
            const std::int64_t ady = dy < 0 ? -dy : dy;
            if (std::min(x0, x1) < 0 || std::max(x0, x1) >= width || adx > kShortMajor ||
                ady > kShortMajor) {
                clippedLine(x0, y0, x1, y1, set);
                continue;
            }
            if (std::min(y0, y1) < top || std::max(y0, y1) >= bottom) {
                crossing[crossingCount++] = i;  // set up after the rest, off their path
                continue;
            }
            // Most lines lie in the band: their first pixel, with half an offset, starts.
            const std::int64_t dMajor = std::max(adx, ady);
            add(lines[i], lineSlope(std::min(adx, ady), dMajor),
                Start{y0 * width + x0, std::uint64_t{1} << 31, dMajor});
        }
        for (std::size_t c = 0; c < crossingCount; ++c) {
            const CanvasLine& line = lines[crossing[c]];
            const std::int64_t adx = std::llabs(std::int64_t{line.x1} - line.x0);
            const std::int64_t ady = std::llabs(std::int64_t{line.y1} - line.y0);
            const std::int64_t dMajor = std::max(adx, ady);
            const std::uint64_t slope = lineSlope(std::min(adx, ady), dMajor);
            const Start start = startInBand(
                line, slope,
                Start{std::int64_t{line.y0} * width + line.x0, std::uint64_t{1} << 31, dMajor});
            if (start.count > 0) {
                add(line, slope, start);
            }
        }
        // Each line's values read one by one: a copy of the whole record would be read back
        // from the stack, in halves that the processor cannot always forward.
        for (std::size_t k = 0; k < xCount; ++k) {
            const std::int64_t columnStep = alongX[k].columnStep;
            const std::int64_t rowStep = alongX[k].rowStep;
            const std::uint64_t slope = alongX[k].slope;
            // An index, not a pointer: the step after the last pixel may lie off the canvas.
            std::int64_t index = alongX[k].index;
            std::uint64_t fixed = alongX[k].fixed;
#pragma GCC unroll 4
            for (std::int64_t n = alongX[k].count; n > 0; --n) {
                set(index + static_cast<std::int64_t>(fixed >> 32) * rowStep);
                index += columnStep;
                fixed += slope;
            }
        }
        for (std::size_t k = 0; k < yCount; ++k) {
            const std::int64_t first = alongY[k].index;
            const std::int64_t step = alongY[k].step;
            std::int64_t accumulator = alongY[k].accumulator;
#pragma GCC unroll 4
            for (std::int64_t n = alongY[k].count; n > 0; --n) {
                set(first + (accumulator >> 32));
                accumulator += step;
            }
        }
    }
}

// The steps that land in the band form one interval; the error term is set up exactly at its
// first step, so a clipped line sets the same pixels as the whole line would and costs at
// most one band width or height.
template <typename Set>
void CanvasRows::clippedLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                             Set set) const {
    const LineSteps line = LineSteps::of(x0, y0, x1, y1);
    const auto [first, last] = line.within(width_, top_, bottom_);
    if (first >= last) {
        return;
    }
    const bool xMajor = line.xMajor;
    const std::int64_t m0 = line.m0;
    const std::int64_t n0 = line.n0;
    const std::int64_t dMajor = line.dMajor;
    const std::int64_t sMajor = line.sMajor;
    const std::int64_t sMinor = line.sMinor;
    const std::int64_t twoMajor = 2 * dMajor;
    const std::int64_t step = 2 * line.dMinor;
    auto [offset, remainder] = line.at(first);
    const std::int64_t major = m0 + first * sMajor;
    const std::int64_t minor = n0 + sMinor * offset;
    const std::int64_t x = xMajor ? major : minor;
    const std::int64_t y = xMajor ? minor : major;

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
            set(index + static_cast<std::ptrdiff_t>(fixed >> 32) * minorStep);
            index += majorStep;
            fixed += slope;
        }
        return;
    }

    // Long visible spans of very long lines: the exact integer error term.
    for (std::int64_t n = count; n > 0; --n) {
        set(index);
        index += majorStep;
        remainder += step;
        if (remainder >= twoMajor) {
            remainder -= twoMajor;
            index += minorStep;
        }
    }
}

}  // namespace drawing
