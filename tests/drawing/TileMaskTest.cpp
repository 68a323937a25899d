#include "drawing/Canvas.h"
#include "drawing/TileMask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

using drawing::Canvas;
using drawing::CanvasLine;
using drawing::TileMask;

namespace {

// Lines as a picture gives them, many over the same few pixels so that tiles fill and later
// lines lie wholly in full ones, with some of every other kind: beside or across the edges,
// off the surface, longer than the fixed point holds, up to the 32-bit range.
std::vector<CanvasLine> randomLines(std::mt19937_64& rng, int width, int height) {
    std::vector<CanvasLine> lines(1 + rng() % 3000);
    const int cx = static_cast<int>(rng() % static_cast<unsigned>(width + 1));
    const int cy = static_cast<int>(rng() % static_cast<unsigned>(height + 1));
    const int spread = 2 + static_cast<int>(rng() % 60);
    const auto around = [&](int centre) {
        return centre + static_cast<int>(rng() % static_cast<unsigned>(2 * spread + 1)) - spread;
    };
    const auto anywhere = [&](int size, std::int64_t reach) {
        const auto value = static_cast<std::int64_t>(rng() % (2 * reach + 1)) - reach;
        return static_cast<std::int32_t>(
            std::clamp<std::int64_t>(size / 2 + value, INT32_MIN, INT32_MAX));
    };
    for (CanvasLine& line : lines) {
        switch (rng() % 8) {
            case 0: {
                const std::int64_t reaches[] = {300, 20000, 1 << 20, 1LL << 31};
                const std::int64_t reach = reaches[rng() % 4];
                line = {anywhere(width, reach), anywhere(height, reach), anywhere(width, reach),
                        anywhere(height, reach)};
                break;
            }
            case 1:
                line = {around(0), around(cy), around(width), around(cy)};
                break;
            default:
                line = {around(cx), around(cy), around(cx), around(cy)};
                break;
        }
    }
    return lines;
}

// A surface of up to 90 x 90 pixels or the display's, and a band of its rows: from the top or
// anywhere.
struct Band {
    int width;
    int height;
    int top;
    int bottom;
};

Band randomBand(std::mt19937_64& rng, bool display, bool fromTop) {
    Band band{};
    band.width = display ? 415 : 1 + static_cast<int>(rng() % 90);
    band.height = display ? 359 : 1 + static_cast<int>(rng() % 90);
    band.top = fromTop ? 0 : static_cast<int>(rng() % static_cast<unsigned>(band.height));
    band.bottom =
        band.top + 1 + static_cast<int>(rng() % static_cast<unsigned>(band.height - band.top));
    return band;
}

// Whether the mask holds exactly the canvas's black pixels in the band's rows, and no other.
testing::AssertionResult holdsTheCanvasInItsRows(const TileMask& mask, const Canvas& canvas,
                                                 const Band& band) {
    for (int y = 0; y < band.height; ++y) {
        for (int x = 0; x < band.width; ++x) {
            const bool inBand = y >= band.top && y < band.bottom;
            if (mask.pixel(x, y) != (inBand && canvas.pixel(x, y) == 0x000000)) {
                return testing::AssertionFailure()
                       << band.width << 'x' << band.height << ", rows " << band.top << ".."
                       << band.bottom << ", at " << x << ',' << y;
            }
        }
    }
    return testing::AssertionSuccess();
}

}  // namespace

// A band of tiles gets exactly the pixels that the canvas's lines set in its rows, on
// surfaces of every size (whole tiles or not) and bands starting anywhere, however many of
// the lines it steps over because their tiles are full.
TEST(TileMask, ABandSetsExactlyThePixelsTheCanvasDrawsInItsRows) {
    std::mt19937_64 rng(97);
    for (int round = 0; round < 150; ++round) {
        const bool display = round % 5 == 0;
        const Band band = randomBand(rng, display, round % 3 == 0);
        const auto [width, height, top, bottom] = band;
        const std::vector<CanvasLine> lines = randomLines(rng, width, height);
        Canvas canvas(width, height);
        canvas.rows(0, height).lines(lines.data(), lines.size(), drawing::pixelWord(0x000000));
        TileMask mask(width, top, bottom);
        // In two calls, the second on a mask partly full already.
        const std::size_t half = lines.size() / 2;
        mask.lines(lines.data(), half);
        mask.lines(lines.data() + half, lines.size() - half);
        ASSERT_TRUE(holdsTheCanvasInItsRows(mask, canvas, band))
            << lines.size() << " lines, round " << round;
        mask.clear();
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                ASSERT_FALSE(mask.pixel(x, y)) << "cleared, at " << x << ',' << y;
            }
        }
    }
}

// Lines marked in bytes mark exactly the pixels that the canvas draws, those along and beside
// the edges too, and a band takes over exactly the marked pixels in its rows, on surfaces of
// whole tiles or not.
TEST(TileMask, FromMarksItHoldsThePixelsTheCanvasDraws) {
    std::mt19937_64 rng(53);
    for (int round = 0; round < 100; ++round) {
        const Band band = randomBand(rng, round % 5 == 0, round % 3 == 0);
        const auto [width, height, top, bottom] = band;
        std::vector<CanvasLine> lines = randomLines(rng, width, height);
        // Along the edges, upright and level, and beside the surface.
        lines.push_back({0, -5, 0, height + 5});
        lines.push_back({width - 1, height - 1, width - 1, 0});
        lines.push_back({-3, height - 1, width + 3, height - 1});
        lines.push_back({width, 0, -1, 0});
        lines.push_back({-10, -10, -1, height + 10});
        Canvas canvas(width, height);
        canvas.rows(0, height).lines(lines.data(), lines.size(), drawing::pixelWord(0x000000));
        std::vector<std::uint8_t> marks(static_cast<std::size_t>(width) *
                                        static_cast<std::size_t>(height));
        canvas.rows(0, height).markLines(marks.data(), lines.data(), lines.size());
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                ASSERT_EQ(marks[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                static_cast<std::size_t>(x)],
                          canvas.pixel(x, y) == 0x000000 ? 1 : 0)
                    << width << 'x' << height << ", at " << x << ',' << y << ", round " << round;
            }
        }
        TileMask mask(width, top, bottom);
        mask.setMarked(marks.data());
        ASSERT_TRUE(holdsTheCanvasInItsRows(mask, canvas, band)) << "round " << round;
    }
}

// Beside lines set already (taken over from the canvas), a band sets the pixels of the rest
// and names exactly those of them that set a pixel in its rows that neither the lines set
// already nor the ones before them had set; when it owns only some blocks, a pixel in
// those.
TEST(TileMask, BesideLinesSetAlreadyItNamesTheLinesThatAddPixels) {
    std::mt19937_64 rng(41);
    const std::uint32_t word = drawing::pixelWord(0x000000);
    for (int round = 0; round < 40; ++round) {
        const Band band = randomBand(rng, false, false);
        const auto [width, height, top, bottom] = band;
        std::vector<CanvasLine> lines = randomLines(rng, width, height);
        lines.resize(std::min<std::size_t>(lines.size(), 300));
        std::vector<std::uint32_t> set;
        std::vector<char> isSet(lines.size(), 0);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (rng() % 4 == 0) {
                set.push_back(static_cast<std::uint32_t>(i));
                isSet[i] = 1;
            }
        }
        set.push_back(static_cast<std::uint32_t>(lines.size() + 5));  // beyond: no line
        Canvas canvas(width, height);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (isSet[i] != 0) {
                canvas.rows(0, height).lines(&lines[i], 1, word);
            }
        }
        TileMask mask(width, top, bottom);
        // Every other round the mask owns every third block, the blocks counted row by row.
        const int parts = round % 2 == 0 ? 1 : 3;
        const int part = round % 3;
        if (parts > 1) {
            mask.own(parts, part);
        }
        const int blocksAcross = (width + TileMask::kBlockSize - 1) / TileMask::kBlockSize;
        const auto owns = [&](int x, int y) {
            const int block =
                (y - top) / TileMask::kBlockSize * blocksAcross + x / TileMask::kBlockSize;
            return parts == 1 || block % parts == part;
        };
        mask.setWhere(canvas.bits(), word);
        std::vector<std::uint32_t> adding;
        mask.linesBeside(lines.data(), lines.size(), set.data(), set.size(), adding);

        std::vector<std::uint32_t> expected;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (isSet[i] != 0) {
                continue;
            }
            Canvas alone(width, height);
            alone.rows(top, bottom).lines(&lines[i], 1, word);
            bool adds = false;
            for (int y = top; y < bottom; ++y) {
                for (int x = 0; x < width; ++x) {
                    adds |= alone.pixel(x, y) == 0x000000 && canvas.pixel(x, y) != 0x000000 &&
                            owns(x, y);
                }
            }
            if (adds) {
                expected.push_back(static_cast<std::uint32_t>(i));
            }
            canvas.rows(0, height).lines(&lines[i], 1, word);
        }
        ASSERT_EQ(adding, expected) << lines.size() << " lines, round " << round;
        ASSERT_TRUE(holdsTheCanvasInItsRows(mask, canvas, band)) << "round " << round;
    }
}

// Masks of the same rows that each took a part of the lines, added up, hold the pixels of
// all the lines, and lines taken after that set exactly the rest: the full tiles it counts
// are those of the sum.
TEST(TileMask, AddedUpItHoldsEveryPartsPixels) {
    std::mt19937_64 rng(23);
    const std::uint32_t word = drawing::pixelWord(0x000000);
    for (int round = 0; round < 60; ++round) {
        const bool display = round % 6 == 0;
        const Band band = randomBand(rng, display, round % 3 == 0);
        const auto [width, height, top, bottom] = band;
        const std::vector<CanvasLine> lines = randomLines(rng, width, height);
        const std::size_t first = lines.size() / 3;
        const std::size_t second = 2 * lines.size() / 3;
        TileMask sum(width, top, bottom);
        TileMask part(width, top, bottom);
        sum.lines(lines.data(), first);
        part.lines(lines.data() + first, second - first);
        sum.add(part);
        sum.lines(lines.data() + second, lines.size() - second);
        Canvas canvas(width, height);
        canvas.rows(0, height).lines(lines.data(), lines.size(), word);
        ASSERT_TRUE(holdsTheCanvasInItsRows(sum, canvas, band))
            << lines.size() << " lines, round " << round;
    }
}

// Laid on the canvas, a band writes the word where it is set and the background elsewhere in
// its rows, within the rows of the canvas's band, and nothing else.
TEST(TileMask, LaidOnTheCanvasItWritesEveryPixelOfItsRowsAndNoOther) {
    std::mt19937_64 rng(5);
    for (int round = 0; round < 60; ++round) {
        const int width = 1 + static_cast<int>(rng() % 70);
        const int height = 1 + static_cast<int>(rng() % 70);
        const int top = static_cast<int>(rng() % static_cast<unsigned>(height));
        const int bottom = top + 1 + static_cast<int>(rng() % static_cast<unsigned>(height - top));
        const int rowsTop = static_cast<int>(rng() % static_cast<unsigned>(height + 1));
        const int rowsBottom =
            rowsTop + static_cast<int>(rng() % static_cast<unsigned>(height - rowsTop + 1));
        const std::vector<CanvasLine> lines = randomLines(rng, width, height);
        TileMask mask(width, top, bottom);
        mask.lines(lines.data(), lines.size());
        Canvas canvas(width, height);  // white
        canvas.rows(rowsTop, rowsBottom)
            .setTiles(mask, drawing::pixelWord(0x00FF00), drawing::pixelWord(0x800080));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const bool written =
                    y >= std::max(top, rowsTop) && y < std::min(bottom, rowsBottom);
                const drawing::Color expected =
                    !written ? 0xFFFFFF : (mask.pixel(x, y) ? 0x00FF00 : 0x800080);
                ASSERT_EQ(canvas.pixel(x, y), expected)
                    << width << 'x' << height << ", mask rows " << top << ".." << bottom
                    << ", canvas rows " << rowsTop << ".." << rowsBottom << ", at " << x << ','
                    << y;
            }
        }
    }
}
