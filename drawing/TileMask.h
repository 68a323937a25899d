#pragma once

// The pixels of a picture as bits, eight by eight pixels to a 64-bit tile. Drawing a line
// into it steps over the tiles that are full already without touching their pixels, so a
// picture whose lines cross the same pixels again and again costs about the tiles they
// cross, and its pixels are written once, when the mask is laid on the canvas. Standard
// library only.

#include "drawing/CanvasLine.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace drawing {

class TileMask {
public:
    static constexpr int kTileSize = 8;
    // Tiles are counted in blocks of this many pixels square; a line passes a block whose
    // tiles are all full at once.
    static constexpr int kBlockSize = 32;

    TileMask() : TileMask(0, 0, 0) {}
    // Rows [top, bottom) of a surface `width` pixels wide, no pixel set: a band of the
    // surface, so that threads can each work on a band of their own.
    TileMask(int width, int top, int bottom);

    int width() const { return width_; }
    int top() const { return top_; }
    int bottom() const { return top_ + height_; }
    int tilesAcross() const { return tilesAcross_; }
    int tilesDown() const { return tilesDown_; }

    void clear();
    // Sets every pixel of these rows that holds `word` in `pixels`, the surface's pixels row
    // by row.
    void setWhere(const std::uint32_t* pixels, std::uint32_t word);
    // Sets every pixel of these rows whose mark is 1 in `marks`, one byte of 0 or 1 for each
    // pixel of the surface, row by row.
    void setMarked(const std::uint8_t* marks);
    // Sets the pixels of every line as the canvas's line rule does, those in these rows.
    void lines(const CanvasLine* lines, std::size_t count);
    // The same for every line but those whose indices `set` lists, which are set already (the
    // caller drew them on the surface and took them over with setWhere), and appends to
    // `adding` the index of each line that set pixels no line before it had set; `adding`
    // may be the vector that `set` points into.
    void linesBeside(const CanvasLine* lines, std::size_t count, const std::uint32_t* set,
                     std::size_t setCount, std::vector<std::uint32_t>& adding);
    // From now on linesBeside names only the lines that set new pixels in the blocks of this
    // part of `parts`, the blocks dealt out in turn row by row: so that masks that each
    // pass a part of the lines from the same start do not all name a line for the same new
    // pixels. At first every block is its own.
    void own(int parts, int part);
    // Sets every pixel that `other`, a mask of the same rows, has set.
    void add(const TileMask& other);
    bool pixel(int x, int y) const;
    // Bit 8*row + column is the pixel (8*tileX + column, top + 8*tileY + row). Bits of pixels
    // beyond the surface's right edge or the band's bottom are always set, so that a tile
    // there is full once its pixels in the band are.
    std::uint64_t tile(int tileX, int tileY) const {
        return tiles_[static_cast<std::size_t>(tileY) * static_cast<std::size_t>(tilesAcross_) +
                      static_cast<std::size_t>(tileX)];
    }

private:
    // Each returns whether it set a pixel not set before.
    bool line(const CanvasLine& line);
    template <bool XMajor, bool MajorUp, bool MinorUp>
    bool stepPieces(std::int64_t m0, std::int64_t n0, std::uint64_t slope, std::int64_t first,
                    std::int64_t last);
    template <bool XMajor, bool MajorUp, bool MinorUp>
    bool piecePassed(std::int64_t m0, std::int64_t n0, std::uint64_t slope, std::int64_t first,
                     std::int64_t last) const;
    template <bool XMajor, bool MajorUp, bool MinorUp>
    bool stepShort(std::int64_t m0, std::int64_t n0, std::uint64_t slope, std::int64_t first,
                   std::int64_t last);
    template <bool XMajor, bool MajorUp, bool MinorUp>
    bool stepTiles(std::int64_t m0, std::int64_t n0, std::uint64_t slope, std::int64_t first,
                   std::int64_t last);
    bool longLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1);
    // Sets each tile's pixels from its rows of the canvas-wide `cells`: bitsOf(row, x, end)
    // gives the bits of the row's pixels x..end-1.
    template <class Cell, class RowBits>
    void setFromRows(const Cell* cells, const RowBits& bitsOf);
    void countFullTiles();
    void sumFullTiles();
    bool allFull(std::int64_t tileX0, std::int64_t tileY0, std::int64_t tileX1,
                 std::int64_t tileY1) const;
    // All ones for a tile whose new pixels count, else 0.
    std::uint64_t owned(std::int64_t tile) const {
        return std::uint64_t{0} - owned_[static_cast<std::size_t>(tile)];
    }
    std::size_t blockOfTile(std::int64_t tileX, std::int64_t tileY) const {
        return static_cast<std::size_t>((tileY >> kTilesPerBlockShift) * blocksAcross_ +
                                        (tileX >> kTilesPerBlockShift));
    }

    static constexpr int kTileShift = 3;
    // A line's steps are halved down to this many, then stepped by blocks.
    static constexpr std::int64_t kPieceSteps = 32;
    // The table of sums is brought up to date every this many lines.
    static constexpr std::size_t kSumEvery = 2048;
    static constexpr int kBlockShift = 5;
    static constexpr int kTilesPerBlockShift = kBlockShift - kTileShift;
    static constexpr int kTilesPerBlock = 1 << (2 * kTilesPerBlockShift);

    int width_;
    int top_;
    int height_;
    int tilesAcross_;
    int tilesDown_;
    int blocksAcross_;
    int blocksDown_;
    std::vector<std::uint64_t> tiles_;
    // Per block, its full tiles and those beyond the grid of tiles: kTilesPerBlock when full.
    std::vector<std::uint16_t> fullTiles_;
    // The full tiles in [0, x) x [0, y) at (tilesAcross + 1) * y + x, as of the last sum:
    // tiles only fill, so an old sum still tells which are full.
    std::vector<std::uint32_t> fullSums_;
    // Which lines were set already, for linesBeside.
    std::vector<std::uint8_t> taken_;
    std::vector<std::uint8_t> owned_;  // 1 for each tile whose new pixels name a line
};

}  // namespace drawing
