#pragma once

// A band of rows of a canvas's pixels, drawn into with the canvas's line rule. A band writes
// no pixel outside its rows, so several threads may draw at once into bands that share no row.
// Standard library only.

#include "drawing/CanvasLine.h"

#include <cstddef>
#include <cstdint>

namespace drawing {

class TileMask;

class CanvasRows {
public:
    int top() const { return top_; }
    int bottom() const { return bottom_; }
    // Rows [top, bottom) of these, limited to them.
    CanvasRows rows(int top, int bottom) const;

    // The pixels in these rows of the line from (x0, y0) to (x1, y1): the start pixel and the
    // path up to the end point, the end point excluded. Any 32-bit ends.
    void line(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
              std::uint32_t word) const;
    // The pixels in these rows of every line, each as line() sets them. All in one colour, so
    // the order does not matter: lines are set up a batch ahead of their stepping.
    void lines(const CanvasLine* lines, std::size_t count, std::uint32_t word) const;
    // The same pixels as 1 in `marks`, one byte for every pixel of the canvas, row by row.
    void markLines(std::uint8_t* marks, const CanvasLine* lines, std::size_t count) const;
    // Every pixel of these rows whose mark is not 0; `marks` holds one word for every pixel
    // of the canvas, row by row.
    void setMarked(const std::uint32_t* marks, std::uint32_t word) const;
    // Every pixel of these rows that lies in the mask's rows: `word` where the mask has it
    // set, `background` elsewhere.
    void setTiles(const TileMask& mask, std::uint32_t word, std::uint32_t background) const;
    // Every pixel of rows [from, to) that lies in these rows.
    void fill(std::int64_t from, std::int64_t to, std::uint32_t word) const;

private:
    friend class Canvas;
    CanvasRows(std::uint32_t* pixels, int width, int top, int bottom)
        : pixels_(pixels), width_(width), top_(top), bottom_(bottom) {}

    // Where a line's stepping starts: its first pixel's index, the fixed-point fraction of
    // its minor offset there, and the number of steps.
    struct Start {
        std::int64_t index;
        std::uint64_t fixed;
        std::int64_t count;
    };
    Start startInBand(const CanvasLine& line, std::uint64_t slope, Start start) const;
    // `set(index)` sets the pixel of that index, counted row by row.
    template <typename Set>
    void linesInRows(const CanvasLine* lines, std::size_t count, Set set) const;
    template <typename Set>
    void clippedLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                     Set set) const;

    std::uint32_t* pixels_;
    int width_;
    int top_;
    int bottom_;
};

}  // namespace drawing
