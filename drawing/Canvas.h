#pragma once

// The display's pixel surface: a pen, a solid brush, lines and rectangles.
// Standard library only, so the drawing can be tested and measured without a window.

#include "drawing/CanvasRows.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace drawing {

// 24-bit colour in the window system's form: red in the low byte, blue in the high byte.
using Color = std::uint32_t;

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    void setPenColor(Color color) { penColor_ = color; }
    Color penColor() const { return penColor_; }
    void setBrushSolid() { brushSolid_ = true; }
    void setBrushColor(Color color) { brushColor_ = color; }
    Color brushColor() const { return brushColor_; }

    void moveTo(std::int32_t x, std::int32_t y);
    // Sets the start pixel and the path up to the end point, the end point excluded;
    // clipped to the surface, so any 32-bit ends are fine. The pen moves to the end.
    void lineTo(std::int32_t x, std::int32_t y);
    // Outline with the pen along x1, x2 - 1, y1 and y2 - 1; filled inside with the brush.
    void rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

    // Rows [top, bottom) of the surface, limited to it, for drawing by band; the pen stays.
    // Counts as a change of the surface, made now.
    CanvasRows rows(int top, int bottom);

    Color pixel(int x, int y) const;
    // Pixels as 0xFFRRGGBB words, row by row, ready for a 32-bit RGB image.
    const std::uint32_t* bits() const { return pixels_.data(); }

    // Changes with every drawing operation; no two surfaces of different content share one,
    // so a drawer can tell whether the surface is still as it left it.
    std::uint64_t revision() const { return revision_; }
    // The colour of every pixel while that is known to be one: from a fill of the whole
    // surface until something of another colour is drawn.
    std::optional<Color> uniformColor() const { return uniformColor_; }

private:
    void fill(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
              std::uint32_t word);
    void changed() { revision_ = nextRevision(); }
    static std::uint64_t nextRevision();

    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
    Color penColor_ = 0;
    Color brushColor_ = 0xFFFFFF;
    bool brushSolid_ = true;
    std::int32_t penX_ = 0;
    std::int32_t penY_ = 0;
    std::uint64_t revision_ = nextRevision();
    std::optional<Color> uniformColor_ = 0xFFFFFF;
};

// 0xFFRRGGBB word of a window-system colour.
constexpr std::uint32_t pixelWord(Color color) {
    return 0xFF000000u | ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}

constexpr Color colorOfWord(std::uint32_t word) {
    return ((word >> 16) & 0xFFu) | (word & 0xFF00u) | ((word & 0xFFu) << 16);
}

}  // namespace drawing
