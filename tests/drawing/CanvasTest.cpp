/*
 * Draws on in-memory canvases and checks the pixels read back, the known uniform colour and the
 * revision number. The tests share three helpers: one fills the surface, one draws a single
 * segment, and one gathers the coordinates of a colour so that whole pictures compare as sets.
 * Filling changes the pen and the brush, so a test has to choose its pen again before it draws.
 * Random lines come from fixed seeds.
 */
#include "drawing/Canvas.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <utility>

using drawing::Canvas;
using drawing::Color;

namespace {

constexpr Color kBlack = 0x000000;
constexpr Color kGreen = 0x00FF00;

std::set<std::pair<int, int>> setPixels(const Canvas& c, Color color) {
    std::set<std::pair<int, int>> result;
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            if (c.pixel(x, y) == color) {
                result.insert({x, y});
            }
        }
    }
    return result;
}

// The right and bottom bounds are exclusive, so the outline runs along x = -1, x = width, y = -1
// and y = height, all off the surface, and the brush alone fills it. Pen and brush both keep this
// colour afterwards.
void clear(Canvas& c, Color color) {
    c.setPenColor(color);
    c.setBrushSolid();
    c.setBrushColor(color);
    c.rectangle(-1, -1, c.width() + 1, c.height() + 1);
}

void line(Canvas& c, int x0, int y0, int x1, int y1) {
    c.moveTo(x0, y0);
    c.lineTo(x1, y1);
}

}  // namespace

TEST(CanvasLine, SetsStartExcludesEndAndZeroLengthSetsNothing) {
    Canvas c(20, 20);
    clear(c, kBlack);
    c.setPenColor(kGreen);

    line(c, 2, 3, 6, 3);
    EXPECT_EQ(setPixels(c, kGreen),
              (std::set<std::pair<int, int>>{{2, 3}, {3, 3}, {4, 3}, {5, 3}}));

    clear(c, kBlack);
    c.setPenColor(kGreen);
    // Drawn up and to the left, the line still owns its start (5, 5) and leaves out its end (2,
    // 2).
    line(c, 5, 5, 2, 2);
    EXPECT_EQ(setPixels(c, kGreen), (std::set<std::pair<int, int>>{{5, 5}, {4, 4}, {3, 3}}));

    clear(c, kBlack);
    c.setPenColor(kGreen);
    line(c, 7, 7, 7, 7);
    EXPECT_TRUE(setPixels(c, kGreen).empty());

    // A polyline: each lineTo starts where the last one ended.
    c.moveTo(0, 0);
    // This call stops short of the corner (0, 2); the next one sets it as its own start, so the
    // joint is neither missed nor drawn by both.
    c.lineTo(0, 2);
    c.lineTo(2, 2);
    EXPECT_EQ(setPixels(c, kGreen),
              (std::set<std::pair<int, int>>{{0, 0}, {0, 1}, {0, 2}, {1, 2}}));
}

TEST(CanvasLine, ClippedLinesSetTheSamePixelsAsUnclippedOnes) {
    // The small canvas is a window onto the big one at offset (300, 200).
    Canvas big(1000, 700);
    Canvas small(415, 359);
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> coord(-100, 900);
    for (int i = 0; i < 400; ++i) {
        clear(big, kBlack);
        clear(small, kBlack);
        // The remainder keeps its sign, so y runs from -100 to 699 and x from -100 to 900: lines
        // may leave the big canvas at the left and top, but not at the right or bottom.
        const int x0 = coord(rng), y0 = coord(rng) % 700, x1 = coord(rng), y1 = coord(rng) % 700;
        big.setPenColor(kGreen);
        small.setPenColor(kGreen);
        line(big, x0, y0, x1, y1);
        line(small, x0 - 300, y0 - 200, x1 - 300, y1 - 200);
        for (int y = 0; y < small.height(); ++y) {
            for (int x = 0; x < small.width(); ++x) {
                ASSERT_EQ(small.pixel(x, y), big.pixel(x + 300, y + 200))
                    << "line " << x0 << ',' << y0 << " -> " << x1 << ',' << y1 << " at " << x << ','
                    << y;
            }
        }
    }
}

TEST(CanvasLine, DrawThenEraseLeavesTheBackgroundExactly) {
    Canvas c(415, 359);
    clear(c, kBlack);
    std::mt19937 rng(777);
    std::uniform_int_distribution<int> near(-600, 1000);
    std::uniform_int_distribution<int> any(INT_MIN, INT_MAX);
    std::vector<std::array<int, 4>> lines;
    for (int i = 0; i < 3000; ++i) {
        // Every fifth line takes its ends from the whole int range, where the difference of two
        // coordinates can need more than 32 bits.
        const bool huge = i % 5 == 0;
        auto pick = [&] { return huge ? any(rng) : near(rng); };
        lines.push_back({pick(), pick(), pick(), pick()});
    }
    // Here both differences are 2^32 - 1, the largest two ints can have.
    lines.push_back({INT_MIN, INT_MIN, INT_MAX, INT_MAX});
    lines.push_back({INT_MAX, 0, INT_MIN, 358});
    lines.push_back({0, INT_MIN, 414, INT_MAX});

    c.setPenColor(kGreen);
    for (const auto& l : lines) {
        line(c, l[0], l[1], l[2], l[3]);
    }
    // Without this check, lines that drew nothing would pass the erase test too.
    EXPECT_FALSE(setPixels(c, kGreen).empty());
    c.setPenColor(kBlack);
    // The ends keep their order, since a reversed line covers other pixels: (2, 3) to (6, 3) sets
    // x = 2 to 5, but the way back sets 6 to 3 and would leave x = 2 green.
    for (const auto& l : lines) {
        line(c, l[0], l[1], l[2], l[3]);
    }
    EXPECT_TRUE(setPixels(c, kGreen).empty());
    EXPECT_EQ(setPixels(c, kBlack).size(), 415u * 359u);
}

TEST(CanvasRectangle, OutlineWithPenAndFillWithBrush) {
    Canvas c(6, 5);
    c.setPenColor(0x0000FF);
    c.setBrushSolid();
    c.setBrushColor(0xC0C0C0);
    c.rectangle(1, 1, 5, 4);  // outline x = 1 and 4, y = 1 and 3
    EXPECT_EQ(c.pixel(1, 1), 0x0000FFu);
    EXPECT_EQ(c.pixel(4, 3), 0x0000FFu);
    EXPECT_EQ(c.pixel(2, 2), 0xC0C0C0u);
    EXPECT_EQ(c.pixel(3, 2), 0xC0C0C0u);
    // (5, 4) is the corner passed to the call, which is exclusive, so the pen must not reach it.
    EXPECT_NE(c.pixel(5, 4), 0x0000FFu);
    EXPECT_NE(c.pixel(0, 0), 0x0000FFu);

    // The whole-display fill puts its outline just outside the surface.
    c.setPenColor(0xFF0000);
    c.setBrushColor(0x808080);
    c.rectangle(-1, -1, 7, 6);
    // All 6 * 5 pixels have the brush's colour, so no blue outline pixel landed on the surface.
    EXPECT_EQ(setPixels(c, 0x808080).size(), 30u);
}

TEST(CanvasColor, PixelWordsKeepTheWindowSystemByteOrder) {
    EXPECT_EQ(drawing::pixelWord(0x0000FF), 0xFFFF0000u);  // red in the low byte
    EXPECT_EQ(drawing::pixelWord(0xFF0000), 0xFF0000FFu);  // blue in the high byte
    // Three different bytes reveal a swapped channel, which a grey value would hide.
    EXPECT_EQ(drawing::colorOfWord(drawing::pixelWord(0x123456)), 0x123456u);
}

// What a drawer may rely on to know the canvas's content without reading it.
TEST(CanvasContent, OneColourIsKnownFromAWholeFillUntilAnotherColourIsDrawn) {
    Canvas c(30, 20);
    EXPECT_EQ(c.uniformColor(), 0xFFFFFFu);  // a new canvas is white

    clear(c, kBlack);
    EXPECT_EQ(c.uniformColor(), kBlack);
    c.setPenColor(kBlack);
    line(c, 0, 0, 29, 19);  // a line in that colour changes nothing
    EXPECT_EQ(c.uniformColor(), kBlack);
    c.setPenColor(kGreen);
    line(c, 0, 0, 29, 19);
    EXPECT_EQ(c.uniformColor(), std::nullopt);

    // Only a fill that covers the surface counts, whatever the pen's colour.
    c.setPenColor(kGreen);
    c.setBrushColor(kBlack);
    c.rectangle(-1, -1, 31, 21);
    EXPECT_EQ(c.uniformColor(), kBlack);
    // Now the outline lies on the surface, at x = 0 and 29 and y = 0 and 19, so green surrounds
    // the black fill.
    c.rectangle(0, 0, 30, 20);
    EXPECT_EQ(c.uniformColor(), std::nullopt);

    clear(c, kBlack);
    // Asking for the band is enough to give up the known colour, even though nothing is written
    // through it here.
    c.rows(3, 5);  // drawing by band, in whatever colour
    EXPECT_EQ(c.uniformColor(), std::nullopt);
}

TEST(CanvasContent, EveryDrawingGivesANewRevisionAndNoTwoCanvasesShareOne) {
    Canvas a(10, 10);
    Canvas b(10, 10);
    EXPECT_NE(a.revision(), b.revision());

    std::set<std::uint64_t> seen{a.revision(), b.revision()};
    const auto drawn = [&](const char* what) {
        SCOPED_TRACE(what);
        // The insertion fails for a number seen before, so each revision must differ from all
        // earlier ones and from b's, not just from the last.
        EXPECT_TRUE(seen.insert(a.revision()).second);
    };
    a.setPenColor(kGreen);
    line(a, 0, 0, 0, 0);  // even one that sets no pixel
    drawn("line");
    a.rectangle(2, 2, 5, 5);
    drawn("rectangle");
    a.rows(0, 10);
    drawn("band");

    const std::uint64_t before = a.revision();
    a.moveTo(3, 3);
    a.setPenColor(kBlack);
    a.setBrushColor(kBlack);
    // The corner keeps the green it was outlined with, although the pen is black by now.
    EXPECT_EQ(a.pixel(2, 2), kGreen);
    EXPECT_EQ(a.revision(), before);  // the pen, the brush and reading draw nothing
}
