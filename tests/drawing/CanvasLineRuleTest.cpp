#include "drawing/Canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

using drawing::Canvas;

namespace {

__extension__ using Wide = __int128;

// The line rule written out pixel by pixel with exact arithmetic: pixel i of dMajor lies at
// major m0 + i*sMajor, minor n0 + sMinor * floor((2*i*dMinor + dMajor) / (2*dMajor)).
// Marks the line's pixels in `set`, the surface's pixels row by row.
void markReferenceLine(std::vector<bool>& set, int width, int height, std::int64_t x0,
                       std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    const std::int64_t dx = x1 - x0;
    const std::int64_t dy = y1 - y0;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t dMajor = std::llabs(xMajor ? dx : dy);
    const std::int64_t dMinor = std::llabs(xMajor ? dy : dx);
    const std::int64_t sMajor = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const std::int64_t sMinor = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const std::int64_t m0 = xMajor ? x0 : y0;
    const std::int64_t n0 = xMajor ? y0 : x0;
    const std::int64_t majorSize = xMajor ? width : height;
    // Only steps whose major coordinate is on the surface can set a pixel.
    std::int64_t from = sMajor > 0 ? -m0 : m0 - (majorSize - 1);
    std::int64_t to = sMajor > 0 ? majorSize - m0 : m0 + 1;
    from = std::max<std::int64_t>(from, 0);
    to = std::min(to, dMajor);
    for (std::int64_t i = from; i < to; ++i) {
        const std::int64_t major = m0 + i * sMajor;
        const auto offset =
            static_cast<std::int64_t>((Wide{2} * i * dMinor + dMajor) / (Wide{2} * dMajor));
        const std::int64_t minor = n0 + sMinor * offset;
        const std::int64_t x = xMajor ? major : minor;
        const std::int64_t y = xMajor ? minor : major;
        if (x >= 0 && x < width && y >= 0 && y < height) {
            set[static_cast<std::size_t>(y * width + x)] = true;
        }
    }
}

std::vector<bool> referenceLine(int width, int height, std::int64_t x0, std::int64_t y0,
                                std::int64_t x1, std::int64_t y1) {
    std::vector<bool> set(static_cast<std::size_t>(width) * height, false);
    markReferenceLine(set, width, height, x0, y0, x1, y1);
    return set;
}

struct RandomLine {
    int width, height;
    std::int64_t x0, y0, x1, y1;
};

// Lines of every length class, from a few pixels to the 32-bit range, including those near
// the point where the canvas changes from its fixed-point stepping to the exact error term,
// on small canvases and on the display's size.
RandomLine randomLine(std::mt19937_64& rng, int round) {
    const std::int64_t spreads[] = {8, 300, 5000, 1 << 20, 5'200'000, 1LL << 31};
    const int width = round % 25 == 0 ? 415 : 1 + static_cast<int>(rng() % 70);
    const int height = round % 25 == 0 ? 359 : 1 + static_cast<int>(rng() % 70);
    const std::int64_t spread = spreads[round % std::size(spreads)];
    auto pick = [&](int size) {
        const auto value = static_cast<std::int64_t>(rng() % (2 * spread + 1)) - spread;
        return std::clamp<std::int64_t>(size / 2 + value, INT32_MIN, INT32_MAX);
    };
    const std::int64_t x0 = pick(width), y0 = pick(height), x1 = pick(width), y1 = pick(height);
    return {width, height, x0, y0, x1, y1};
}

}  // namespace

TEST(CanvasLineRule, EveryLineSetsExactlyThePixelsOfTheRule) {
    std::mt19937_64 rng(31337);
    for (int round = 0; round < 3000; ++round) {
        const auto [width, height, x0, y0, x1, y1] = randomLine(rng, round);
        Canvas canvas(width, height);
        canvas.setPenColor(0x000000);
        canvas.moveTo(static_cast<std::int32_t>(x0), static_cast<std::int32_t>(y0));
        canvas.lineTo(static_cast<std::int32_t>(x1), static_cast<std::int32_t>(y1));
        const std::vector<bool> expected = referenceLine(width, height, x0, y0, x1, y1);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const bool set = canvas.pixel(x, y) == 0x000000;
                ASSERT_EQ(set, expected[static_cast<std::size_t>(y * width + x)])
                    << x0 << ',' << y0 << " -> " << x1 << ',' << y1 << " on " << width << 'x'
                    << height << " at " << x << ',' << y;
            }
        }
    }
}

// Drawing by bands of rows: a band sets the line's pixels in its rows and nothing else,
// whether the line runs inside the band, crosses its edges or passes it.
TEST(CanvasLineRule, ABandOfRowsGetsExactlyTheLinesPixelsInIt) {
    std::mt19937_64 rng(4242);
    for (int round = 0; round < 3000; ++round) {
        const auto [width, height, x0, y0, x1, y1] = randomLine(rng, round);
        const int top = static_cast<int>(rng() % static_cast<unsigned>(height + 1));
        const int bottom = top + static_cast<int>(rng() % static_cast<unsigned>(height - top + 1));
        Canvas canvas(width, height);
        canvas.rows(top, bottom)
            .line(static_cast<std::int32_t>(x0), static_cast<std::int32_t>(y0),
                  static_cast<std::int32_t>(x1), static_cast<std::int32_t>(y1),
                  drawing::pixelWord(0x000000));
        const std::vector<bool> expected = referenceLine(width, height, x0, y0, x1, y1);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const bool set = canvas.pixel(x, y) == 0x000000;
                const bool inBand = y >= top && y < bottom;
                ASSERT_EQ(set, inBand && expected[static_cast<std::size_t>(y * width + x)])
                    << x0 << ',' << y0 << " -> " << x1 << ',' << y1 << " on " << width << 'x'
                    << height << " rows " << top << ".." << bottom << " at " << x << ',' << y;
            }
        }
    }
}

// Many lines in one call, as the drawing of a picture gives them: the band gets exactly the
// pixels that the lines, each drawn alone, set in its rows, whichever way each line is
// stepped (wholly inside, across the band's edges, beyond the columns, longer than the
// canvas).
TEST(CanvasLineRule, ABatchOfLinesSetsExactlyTheirPixelsInTheBand) {
    std::mt19937_64 rng(2718);
    for (int round = 0; round < 300; ++round) {
        const bool display = round % 3 == 0;
        const int width = display ? 415 : 1 + static_cast<int>(rng() % 70);
        const int height = display ? 359 : 1 + static_cast<int>(rng() % 70);
        const int top = static_cast<int>(rng() % static_cast<unsigned>(height + 1));
        const int bottom = top + static_cast<int>(rng() % static_cast<unsigned>(height - top + 1));
        // Mostly short lines on the canvas, some of every other kind.
        std::vector<drawing::CanvasLine> lines(1 + rng() % 400);
        std::vector<bool> expected(static_cast<std::size_t>(width) * height, false);
        for (drawing::CanvasLine& line : lines) {
            if (rng() % 4 == 0) {
                const RandomLine r = randomLine(rng, static_cast<int>(rng() % 6));
                line = {static_cast<std::int32_t>(r.x0), static_cast<std::int32_t>(r.y0),
                        static_cast<std::int32_t>(r.x1), static_cast<std::int32_t>(r.y1)};
            } else {
                // Ends on the canvas or just beside it.
                const auto near = [&](int size) {
                    return static_cast<std::int32_t>(rng() % static_cast<unsigned>(size + 4)) - 2;
                };
                line = {near(width), near(height), near(width), near(height)};
            }
            markReferenceLine(expected, width, height, line.x0, line.y0, line.x1, line.y1);
        }
        Canvas canvas(width, height);
        canvas.rows(top, bottom).lines(lines.data(), lines.size(), drawing::pixelWord(0x000000));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const bool set = canvas.pixel(x, y) == 0x000000;
                const bool inBand = y >= top && y < bottom;
                ASSERT_EQ(set, inBand && expected[static_cast<std::size_t>(y * width + x)])
                    << lines.size() << " lines on " << width << 'x' << height << " rows " << top
                    << ".." << bottom << " at " << x << ',' << y << " (round " << round << ')';
            }
        }
    }
}

namespace {

std::int64_t inverseModulo(std::int64_t a, std::int64_t m) {
    std::int64_t t = 0, newT = 1, r = m, newR = a % m;
    while (newR != 0) {
        const std::int64_t q = r / newR;
        std::tie(t, newT) = std::make_pair(newT, t - q * newT);
        std::tie(r, newR) = std::make_pair(newR, r - q * newR);
    }
    return r == 1 ? (t < 0 ? t + m : t) : -1;
}

}  // namespace

// A long line whose minor value at a visible step lies just 1/(2*dMajor) below a whole
// number: where rounding errors could add up to cross it, the pixel must not move.
TEST(CanvasLineRule, StepsJustBelowAWholeMinorValueStayExact) {
    int found = 0;
    for (std::int64_t dMajor = INT32_MAX; found < 20; dMajor -= 2) {
        for (std::int64_t step = 300; step <= 414 && found < 20; step += 19) {
            // From (0, 0) the minor value at `step` is (dMajor + 2*step*dMinor) / (2*dMajor);
            // it is a whole number minus 1/(2*dMajor) when step*dMinor = (dMajor-1)/2 mod dMajor.
            const std::int64_t inverse = inverseModulo(step, dMajor);
            if (inverse < 0) {
                continue;
            }
            const auto dMinor =
                static_cast<std::int64_t>((Wide{(dMajor - 1) / 2} * inverse) % dMajor);
            if (dMinor * 414 / dMajor >= 358) {
                continue;  // would leave the display before the step
            }
            SCOPED_TRACE(testing::Message() << "dMajor " << dMajor << " dMinor " << dMinor);
            Canvas canvas(415, 359);
            canvas.setPenColor(0x000000);
            canvas.moveTo(0, 0);
            canvas.lineTo(static_cast<std::int32_t>(dMajor), static_cast<std::int32_t>(dMinor));
            const std::vector<bool> expected = referenceLine(415, 359, 0, 0, dMajor, dMinor);
            for (int x = 0; x < 415; ++x) {
                for (int y = 0; y < 359; ++y) {
                    ASSERT_EQ(canvas.pixel(x, y) == 0x000000, expected[y * 415 + x])
                        << x << ',' << y;
                }
            }
            ++found;
        }
    }
}

// The same for the longest lines drawn wholly on the canvas, stepped from a double quotient:
// along x and along y, a step late in the line whose minor value lies just below a whole
// number keeps its pixel, also where a band's first step is found at that very step.
TEST(CanvasLineRule, LongLinesOnTheCanvasStayExactJustBelowAWholeMinorValue) {
    int found = 0;
    for (std::int64_t dMajor = 16383; found < 8; dMajor -= 2) {
        for (std::int64_t dMinor = 1; dMinor <= 120 && found < 8; ++dMinor) {
            const std::int64_t inverse = inverseModulo(dMinor, dMajor);
            if (inverse < 0) {
                continue;
            }
            const auto step =
                static_cast<std::int64_t>((Wide{(dMajor - 1) / 2} * inverse) % dMajor);
            if (step < dMajor * 9 / 10) {
                continue;  // the error grows with the step: only late ones tell
            }
            const bool alongX = found % 2 == 0;
            SCOPED_TRACE(testing::Message()
                         << "dMajor " << dMajor << " dMinor " << dMinor << " step " << step
                         << (alongX ? " along x" : " along y"));
            const std::int64_t dx = alongX ? dMajor : dMinor;
            const std::int64_t dy = alongX ? dMinor : dMajor;
            const int width = static_cast<int>(dx) + 1;
            const int height = static_cast<int>(dy) + 1;
            // Drawn towards the origin, so the start pixel is the far corner's: whole, and in
            // two bands of rows parted right where the step's successor changes rows or
            // columns, so one band's first step is found across that edge.
            const std::int64_t offset = (2 * step * dMinor + dMajor) / (2 * dMajor);
            const auto parting = static_cast<int>(alongX ? dy - offset : dy - step);
            const std::vector<bool> expected = referenceLine(width, height, dx, dy, 0, 0);
            for (const bool inBands : {false, true}) {
                Canvas canvas(width, height);
                const std::uint32_t black = drawing::pixelWord(0x000000);
                if (inBands) {
                    canvas.rows(0, parting)
                        .line(static_cast<std::int32_t>(dx), static_cast<std::int32_t>(dy), 0, 0,
                              black);
                    canvas.rows(parting, height)
                        .line(static_cast<std::int32_t>(dx), static_cast<std::int32_t>(dy), 0, 0,
                              black);
                } else {
                    canvas.setPenColor(0x000000);
                    canvas.moveTo(static_cast<std::int32_t>(dx), static_cast<std::int32_t>(dy));
                    canvas.lineTo(0, 0);
                }
                for (int y = 0; y < height; ++y) {
                    for (int x = 0; x < width; ++x) {
                        ASSERT_EQ(canvas.pixel(x, y) == 0x000000,
                                  expected[static_cast<std::size_t>(y) * width + x])
                            << x << ',' << y << (inBands ? " in bands" : "");
                    }
                }
            }
            ++found;
        }
    }
}
