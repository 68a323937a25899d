/*
 * Keeps a band of a surface as one bit per pixel and draws lines by setting bits, passing over
 * stretches that are full. Fullness is kept at three levels: the tile words, a count per block and
 * a table of sums over the tiles. A line is first rejected or clipped, then halved into pieces,
 * stepped by blocks and finally by tiles; one with too many steps for fixed point goes pixel by
 * pixel. Drawing updates words and block counts together, but the sums only now and then, so both
 * entry points for drawing rebuild them before their first line.
 */
#include "drawing/TileMask.h"

#include "drawing/LineSteps.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

namespace drawing {

namespace {

constexpr std::uint64_t kFull = ~std::uint64_t{0};

// The bits of a tile's pixels in columns [from, 8) of every row, and in rows [from, 8).
constexpr std::uint64_t columnsFrom(int from) {
    // For from = 3 the row is 0xF8, bits 3 to 7, and the product copies that byte into all eight
    // rows. The mask drops what the shift pushes beyond the eighth column.
    const std::uint64_t row = (0xFFu << from) & 0xFFu;
    return row * 0x0101010101010101u;
}
constexpr std::uint64_t rowsFrom(int from) {
    // A shift by 64 is undefined, so from = 8 needs its own answer. For from = 3 the shift is 24,
    // which leaves rows 0 to 2 clear.
    return from >= 8 ? 0 : kFull << (8 * from);
}

// Only the low three bits of each coordinate count, so the caller must pick the tile itself. Pixel
// (10, 5) gives bit 5 * 8 + 2 = 42 of tile (1, 0).
std::uint64_t bitOf(std::int64_t x, std::int64_t y) {
    return std::uint64_t{1} << (((y & 7) << 3) | (x & 7));
}

}  // namespace

// The initializers build on one another in the order the header declares the members, so that
// order must stay. Sizes round up: a width of 70 gives 9 tiles and 3 blocks across. The table of
// sums has one more row and column than the tiles; its first row and column stay 0, so that a
// rectangle at the edge needs no special case.
TileMask::TileMask(int width, int top, int bottom)
    : width_(std::max(width, 0)),
      top_(top),
      height_(std::max(bottom - top, 0)),
      tilesAcross_((width_ + kTileSize - 1) / kTileSize),
      tilesDown_((height_ + kTileSize - 1) / kTileSize),
      blocksAcross_((width_ + kBlockSize - 1) / kBlockSize),
      blocksDown_((height_ + kBlockSize - 1) / kBlockSize),
      tiles_(static_cast<std::size_t>(tilesAcross_) * static_cast<std::size_t>(tilesDown_)),
      fullTiles_(static_cast<std::size_t>(blocksAcross_) * static_cast<std::size_t>(blocksDown_)),
      fullSums_(static_cast<std::size_t>(tilesAcross_ + 1) *
                static_cast<std::size_t>(tilesDown_ + 1)),
      owned_(tiles_.size(), 1) {
    clear();
}

// Blocks are numbered row by row and dealt by remainder: with 3 blocks across and 2 parts, block
// (1, 1) has number 4 and falls to part 0. `parts` must be positive. Ownership changes only which
// new pixels are reported; a line is still drawn into every tile it crosses.
void TileMask::own(int parts, int part) {
    owned_.resize(tiles_.size());
    for (int y = 0; y < tilesDown_; ++y) {
        for (int x = 0; x < tilesAcross_; ++x) {
            const auto block =
                static_cast<int>(blockOfTile(x, y) % static_cast<std::size_t>(parts));
            owned_[static_cast<std::size_t>(y) * tilesAcross_ + x] = block == part ? 1 : 0;
        }
    }
}

// Puts back the padding bits after zeroing, since without them a tile cut by the edge could never
// equal kFull. With a width of 70, columns 6 and 7 of the last tile in each row are set. The sums
// are left as they were and may claim too much until sumFullTiles runs again; ownership is kept.
void TileMask::clear() {
    std::fill(tiles_.begin(), tiles_.end(), 0);
    const int columns = width_ % kTileSize;
    const int rows = height_ % kTileSize;
    if (columns != 0) {
        for (int y = 0; y < tilesDown_; ++y) {
            tiles_[static_cast<std::size_t>(y) * tilesAcross_ + tilesAcross_ - 1] |=
                columnsFrom(columns);
        }
    }
    // A remainder other than 0 means a height above 0, so the last row of tiles exists.
    if (rows != 0) {
        for (int x = 0; x < tilesAcross_; ++x) {
            tiles_[static_cast<std::size_t>(tilesDown_ - 1) * tilesAcross_ + x] |= rowsFrom(rows);
        }
    }
    countFullTiles();
}

// Recounts from the tile words alone, for the methods that change many tiles without tracking
// which became full.
void TileMask::countFullTiles() {
    constexpr int kTilesPerSide = 1 << kTilesPerBlockShift;
    // Tiles beyond the grid count as full.
    for (int by = 0; by < blocksDown_; ++by) {
        for (int bx = 0; bx < blocksAcross_; ++bx) {
            // With 9 tiles across, the third block has only 1 column of them; if it is 4 tiles
            // high, its count starts at 16 - 4 = 12 and reaches 16 once those 4 are full.
            const int across = std::min(kTilesPerSide, tilesAcross_ - bx * kTilesPerSide);
            const int down = std::min(kTilesPerSide, tilesDown_ - by * kTilesPerSide);
            fullTiles_[static_cast<std::size_t>(by) * blocksAcross_ + bx] =
                static_cast<std::uint16_t>(kTilesPerBlock - across * down);
        }
    }
    for (int y = 0; y < tilesDown_; ++y) {
        for (int x = 0; x < tilesAcross_; ++x) {
            if (tile(x, y) == kFull) {
                ++fullTiles_[blockOfTile(x, y)];
            }
        }
    }
}

// Each entry is the one above it plus the full tiles so far in the current row, so one pass over
// the grid is enough. Row 0 and column 0 of the table are not written and keep their zeros.
void TileMask::sumFullTiles() {
    const std::size_t stride = static_cast<std::size_t>(tilesAcross_) + 1;
    for (int y = 0; y < tilesDown_; ++y) {
        std::uint32_t inRow = 0;
        const std::uint32_t* above = fullSums_.data() + static_cast<std::size_t>(y) * stride;
        std::uint32_t* sums = fullSums_.data() + static_cast<std::size_t>(y + 1) * stride;
        for (int x = 0; x < tilesAcross_; ++x) {
            inRow += tile(x, y) == kFull ? 1 : 0;
            sums[x + 1] = above[x + 1] + inRow;
        }
    }
}

// Both corners are inclusive and must lie in the grid, as nothing is checked here. Four lookups
// give the count whatever the size of the rectangle. A table older than the latest drawing can
// miss a full tile, which costs time only; one older than a clear would wrongly pass tiles that
// have been emptied.
bool TileMask::allFull(std::int64_t tileX0, std::int64_t tileY0, std::int64_t tileX1,
                       std::int64_t tileY1) const {
    const std::int64_t stride = tilesAcross_ + 1;
    const std::uint32_t* sums = fullSums_.data();
    // Widening the first entry makes the whole sum signed 64-bit. For tiles 2 to 4 of one row the
    // result must be 3.
    const std::int64_t full = std::int64_t{sums[(tileY1 + 1) * stride + tileX1 + 1]} -
                              sums[tileY0 * stride + tileX1 + 1] -
                              sums[(tileY1 + 1) * stride + tileX0] + sums[tileY0 * stride + tileX0];
    return full == (tileX1 - tileX0 + 1) * (tileY1 - tileY0 + 1);
}

template <class Cell, class RowBits>
void TileMask::setFromRows(const Cell* cells, const RowBits& bitsOf) {
    // Rows are found by the surface's own numbering, top_ + y, with width_ as the stride, so the
    // mask must be as wide as the surface. Bits are only added; pixels set earlier stay.
    for (int y = 0; y < height_; ++y) {
        const Cell* const row =
            cells + (static_cast<std::size_t>(top_) + static_cast<std::size_t>(y)) *
                        static_cast<std::size_t>(width_);
        std::uint64_t* const tiles =
            tiles_.data() + static_cast<std::size_t>(y / kTileSize) * tilesAcross_;
        // Row 13 belongs to the second row of tiles, and its eight bits start at 5 * 8 = 40.
        // bitsOf must return nothing above bit 7, or the bits would land in the rows below.
        const int shift = y % kTileSize * 8;
        for (int x = 0; x < width_; x += kTileSize) {
            tiles[x / kTileSize] |= bitsOf(row, x, std::min(x + kTileSize, width_)) << shift;
        }
    }
    countFullTiles();
}

// Compares the whole 32-bit word, so pixels that differ in any bit of it do not match.
void TileMask::setWhere(const std::uint32_t* pixels, std::uint32_t word) {
    setFromRows(pixels, [word](const std::uint32_t* row, int x, int end) {
        std::uint64_t bits = 0;
        for (int k = x; k < end; ++k) {
            bits |= static_cast<std::uint64_t>(row[k] == word) << (k - x);
        }
        return bits;
    });
}

void TileMask::setMarked(const std::uint8_t* marks) {
    setFromRows(marks, [](const std::uint8_t* row, int x, int end) {
        std::uint64_t bits = 0;
        if constexpr (std::endian::native == std::endian::little) {
            // Eight marks of 0 or 1 at once: the product gathers mark k into bit 56 + k.
            std::uint64_t eight = 0;
            // Copies only the marks left in the row, fewer than eight at the right edge, so that
            // nothing beyond it is read; the remaining bytes stay 0.
            std::memcpy(&eight, row + x, static_cast<std::size_t>(end - x));
            // Mark k sits at bit 8k, and the multiplier's bit 56 - 7k carries it to 56 + k: mark 3
            // goes from bit 24 by 35 to bit 59, then to bit 3. No two partial products share a
            // bit, so nothing carries. A mark other than 0 or 1 would spill into its neighbours'
            // bits.
            bits = (eight * 0x0102040810204080u) >> 56;
        } else {
            for (int k = x; k < end; ++k) {
                bits |= static_cast<std::uint64_t>(row[k]) << (k - x);
            }
        }
        return bits;
    });
}

void TileMask::add(const TileMask& other) {
    const std::size_t size = std::min(tiles_.size(), other.tiles_.size());
    for (std::size_t t = 0; t < size; ++t) {
        tiles_[t] |= other.tiles_[t];
    }
    // Merged words may have filled tiles that were full in neither mask, so the counts cannot
    // simply be added up.
    countFullTiles();
}

bool TileMask::pixel(int x, int y) const {
    // Callers pass surface rows, while tiles are numbered from the band's top. tile() has no range
    // check, hence the test that follows.
    y -= top_;
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return false;
    }
    return (tile(x / kTileSize, y / kTileSize) & bitOf(x, y)) != 0;
}

void TileMask::lines(const CanvasLine* lines, std::size_t count) {
    if (width_ == 0 || height_ == 0) {
        return;
    }
    sumFullTiles();
    for (std::size_t i = 0; i < count; ++i) {
        // Rebuilding visits every tile, so it is spaced out; in between, the older table merely
        // passes fewer lines at once.
        if (i % kSumEvery == kSumEvery - 1) {
            sumFullTiles();
        }
        line(lines[i]);
    }
}

void TileMask::linesBeside(const CanvasLine* lines, std::size_t count, const std::uint32_t* set,
                           std::size_t setCount, std::vector<std::uint32_t>& adding) {
    if (width_ == 0 || height_ == 0) {
        return;
    }
    // The listed indices are copied into flags before anything is appended, since growing `adding`
    // may move the storage that `set` points into. Indices of `count` or more are ignored.
    taken_.assign(count, 0);
    for (std::size_t k = 0; k < setCount; ++k) {
        if (set[k] < count) {
            taken_[set[k]] = 1;
        }
    }
    sumFullTiles();
    std::size_t drawn = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (taken_[i] != 0) {
            continue;
        }
        // Counts the lines drawn rather than the index, so skipped lines do not hasten a rebuild.
        if (++drawn % kSumEvery == 0) {
            sumFullTiles();
        }
        if (line(lines[i])) {
            adding.push_back(static_cast<std::uint32_t>(i));
        }
    }
}

// Tries the cheapest tests first: the bounding box against the band, then against the full tiles,
// and only then the stepping itself. False means either that nothing new was set or that the new
// pixels lie in tiles owned by another part.
bool TileMask::line(const CanvasLine& line) {
    const std::int64_t width = width_;
    const std::int64_t height = height_;
    // In the band's coordinates: the steps of a line do not change when it moves.
    const std::int64_t x0 = line.x0;
    // Widened before the subtraction, which could overflow in 32 bits.
    const std::int64_t y0 = std::int64_t{line.y0} - top_;
    const std::int64_t x1 = line.x1;
    const std::int64_t y1 = std::int64_t{line.y1} - top_;
    // Every pixel of a line lies within the rows and columns of its two ends.
    const std::int64_t left = std::max<std::int64_t>(std::min(x0, x1), 0);
    const std::int64_t right = std::min(std::max(x0, x1), width - 1);
    const std::int64_t top = std::max<std::int64_t>(std::min(y0, y1), 0);
    const std::int64_t bottom = std::min(std::max(y0, y1), height - 1);
    // The order matters: an empty box would hand allFull tile indices outside the grid.
    if (left > right || top > bottom ||
        allFull(left >> kTileShift, top >> kTileShift, right >> kTileShift, bottom >> kTileShift)) {
        return false;
    }
    const std::int64_t adx = std::llabs(x1 - x0);
    const std::int64_t ady = std::llabs(y1 - y0);
    if (adx > kShortMajor || ady > kShortMajor) {
        return longLine(x0, y0, x1, y1);
    }
    const bool xMajor = adx >= ady;
    const std::int64_t dMajor = xMajor ? adx : ady;
    const std::int64_t dMinor = xMajor ? ady : adx;
    // The end pixel is not a step: a line from (0, 0) to (5, 2) has steps 0 to 4.
    LineSteps::Range steps{0, dMajor};
    if (std::min(x0, x1) < 0 || std::max(x0, x1) >= width || std::min(y0, y1) < 0 ||
        std::max(y0, y1) >= height) {
        steps = LineSteps::of(x0, y0, x1, y1).within(width, 0, height);
    }
    // Also stops a line of zero length, which has no steps and no slope.
    if (steps.first >= steps.last) {
        return false;
    }
    // For the line from (0, 0) to (5, 2) the slope is 0.4; starting from one half, the steps reach
    // 0.5, 0.9, 1.3, 1.7 and 2.1, so the rows are 0, 0, 1, 1 and 2.
    const std::uint64_t slope = lineSlope(dMinor, dMajor);
    const bool rightwards = x1 >= x0;
    const bool downwards = y1 >= y0;
    const auto [first, last] = steps;
    // One loop for each direction: the signs are then no variables.
    switch ((xMajor ? 4 : 0) | (rightwards ? 2 : 0) | (downwards ? 1 : 0)) {
        case 7:
            return stepPieces<true, true, true>(x0, y0, slope, first, last);
        case 6:
            return stepPieces<true, true, false>(x0, y0, slope, first, last);
        case 5:
            return stepPieces<true, false, true>(x0, y0, slope, first, last);
        case 4:
            return stepPieces<true, false, false>(x0, y0, slope, first, last);
        case 3:
            // From here on y is the major axis, so the coordinates swap and the flags with them:
            // MajorUp follows `downwards` and MinorUp follows `rightwards`. Case 2, rightwards but
            // not downwards, is therefore false, true in the last two arguments.
            return stepPieces<false, true, true>(y0, x0, slope, first, last);
        case 2:
            return stepPieces<false, false, true>(y0, x0, slope, first, last);
        case 1:
            return stepPieces<false, true, false>(y0, x0, slope, first, last);
        default:
            return stepPieces<false, false, false>(y0, x0, slope, first, last);
    }
}

// Steps [first, last) of a short line, all on the surface, in halves: each passed when the
// tiles of its pixels' rows and columns are full, else halved again down to kPieceSteps.
// A line whose rows and columns hold a tile not full mostly misses that tile.
template <bool XMajor, bool MajorUp, bool MinorUp>
bool TileMask::stepPieces(std::int64_t m0, std::int64_t n0, std::uint64_t slope, std::int64_t first,
                          std::int64_t last) {
    // Ends the recursion. A line of the full 2^14 steps is halved at most 9 times to get here.
    if (last - first <= kPieceSteps) {
        return stepShort<XMajor, MajorUp, MinorUp>(m0, n0, slope, first, last);
    }
    const std::int64_t middle = first + (last - first) / 2;
    // The two halves are kept in separate variables: joining the calls with || would leave the
    // second half undrawn whenever the first had set a pixel.
    const bool firstAdded = !piecePassed<XMajor, MajorUp, MinorUp>(m0, n0, slope, first, middle) &&
                            stepPieces<XMajor, MajorUp, MinorUp>(m0, n0, slope, first, middle);
    const bool secondAdded = !piecePassed<XMajor, MajorUp, MinorUp>(m0, n0, slope, middle, last) &&
                             stepPieces<XMajor, MajorUp, MinorUp>(m0, n0, slope, middle, last);
    return firstAdded || secondAdded;
}

// Whether steps [first, last) lie in full tiles: the minor offset only grows, so their pixels
// lie between those of the first and the last step.
template <bool XMajor, bool MajorUp, bool MinorUp>
bool TileMask::piecePassed(std::int64_t m0, std::int64_t n0, std::uint64_t slope,
                           std::int64_t first, std::int64_t last) const {
    // Needs first < last, as the last pixel is that of step last - 1. The box may hold tiles the
    // line misses, so a false answer says only that the piece needs a closer look.
    const auto offsetA =
        static_cast<std::int64_t>((kHalfStep + static_cast<std::uint64_t>(first) * slope) >> 32);
    const auto offsetB =
        static_cast<std::int64_t>((kHalfStep + static_cast<std::uint64_t>(last - 1) * slope) >> 32);
    // Going down, the last step has the lowest coordinate: steps 0 to 15 from m0 = 100 cover 85 to
    // 100. The minor axis swaps its ends in the same way.
    const std::int64_t majorLow = MajorUp ? m0 + first : m0 - (last - 1);
    const std::int64_t majorHigh = MajorUp ? m0 + (last - 1) : m0 - first;
    const std::int64_t minorLow = MinorUp ? n0 + offsetA : n0 - offsetB;
    const std::int64_t minorHigh = MinorUp ? n0 + offsetB : n0 - offsetA;
    const std::int64_t left = (XMajor ? majorLow : minorLow) >> kTileShift;
    const std::int64_t right = (XMajor ? majorHigh : minorHigh) >> kTileShift;
    const std::int64_t top = (XMajor ? minorLow : majorLow) >> kTileShift;
    const std::int64_t bottom = (XMajor ? minorHigh : majorHigh) >> kTileShift;
    return allFull(left, top, right, bottom);
}

// Steps [first, last) of a short line, all on the surface, pixel i at major m0 +- i and
// minor n0 +- ((kHalfStep + i*slope) >> 32), in runs that stay in one column (along x) or
// one row (along y) of blocks. Such a run moves less than a block across, so it touches one
// block or two neighbours; when both are full it is passed, else stepped by tiles.
template <bool XMajor, bool MajorUp, bool MinorUp>
bool TileMask::stepShort(std::int64_t m0, std::int64_t n0, std::uint64_t slope, std::int64_t first,
                         std::int64_t last) {
    constexpr std::int64_t kMask = kBlockSize - 1;
    bool added = false;
    const std::uint16_t* const full = fullTiles_.data();
    const std::int64_t across = blocksAcross_;
    for (std::int64_t i = first; i < last;) {
        const std::int64_t major = MajorUp ? m0 + i : m0 - i;
        // Runs up to the block's edge in the direction of travel: from 70, which is 6 into its
        // block, 26 steps upwards to 95 or 7 steps downwards to 64.
        const std::int64_t run =
            std::min(MajorUp ? kBlockSize - (major & kMask) : (major & kMask) + 1, last - i);
        // Worked out afresh from i, so a passed run leaves no state to carry on. The product stays
        // near 2^46 at most, well within 64 bits.
        const std::uint64_t fixed = kHalfStep + static_cast<std::uint64_t>(i) * slope;
        const auto offsetA = static_cast<std::int64_t>(fixed >> 32);
        const auto offsetB =
            static_cast<std::int64_t>((fixed + static_cast<std::uint64_t>(run - 1) * slope) >> 32);
        const std::int64_t low = (MinorUp ? n0 + offsetA : n0 - offsetB) >> kBlockShift;
        const std::int64_t high = (MinorUp ? n0 + offsetB : n0 - offsetA) >> kBlockShift;
        const std::int64_t blockMajor = major >> kBlockShift;
        const std::uint16_t a =
            full[XMajor ? low * across + blockMajor : blockMajor * across + low];
        const std::uint16_t b =
            full[XMajor ? high * across + blockMajor : blockMajor * across + high];
        // These counts are kept current while drawing, so tiles filled since the last rebuild of
        // the sums are passed here too.
        if (a != kTilesPerBlock || b != kTilesPerBlock) {
            added |= stepTiles<XMajor, MajorUp, MinorUp>(m0, n0, slope, i, i + run);
        }
        i += run;
    }
    return added;
}

// The same by tiles: a run of at most 8 steps touches one tile or two neighbours, and is
// passed when both are full; else its pixels are gathered per tile and set at once.
template <bool XMajor, bool MajorUp, bool MinorUp>
bool TileMask::stepTiles(std::int64_t m0, std::int64_t n0, std::uint64_t slope, std::int64_t first,
                         std::int64_t last) {
    constexpr std::int64_t kMask = kTileSize - 1;
    std::uint64_t added = 0;
    std::uint64_t* const tiles = tiles_.data();
    const std::int64_t across = tilesAcross_;
    for (std::int64_t i = first; i < last;) {
        const std::int64_t major = MajorUp ? m0 + i : m0 - i;
        const std::int64_t run =
            std::min(MajorUp ? kTileSize - (major & kMask) : (major & kMask) + 1, last - i);
        const std::uint64_t fixed = kHalfStep + static_cast<std::uint64_t>(i) * slope;
        const auto offsetA = static_cast<std::int64_t>(fixed >> 32);
        const auto offsetB =
            static_cast<std::int64_t>((fixed + static_cast<std::uint64_t>(run - 1) * slope) >> 32);
        const std::int64_t low = (MinorUp ? n0 + offsetA : n0 - offsetB) >> kTileShift;
        const std::int64_t high = (MinorUp ? n0 + offsetB : n0 - offsetA) >> kTileShift;
        const std::int64_t tileMajor = major >> kTileShift;
        const std::int64_t tileA = XMajor ? low * across + tileMajor : tileMajor * across + low;
        const std::int64_t tileB = XMajor ? high * across + tileMajor : tileMajor * across + high;
        // The AND equals kFull only when both words do, and it holds equally when both indices
        // name the same tile.
        if ((tiles[tileA] & tiles[tileB]) != kFull) {
            std::uint64_t bitsA = 0;
            std::uint64_t bitsB = 0;
            std::uint64_t f = fixed;
            for (std::int64_t k = 0; k < run; ++k) {
                const std::int64_t m = MajorUp ? major + k : major - k;
                const auto offset = static_cast<std::int64_t>(f >> 32);
                const std::int64_t n = MinorUp ? n0 + offset : n0 - offset;
                const std::uint64_t bit = XMajor ? bitOf(m, n) : bitOf(n, m);
                // All ones when the pixel has left tile `low`, else 0, so the bit goes to one of
                // the two words without a branch. If the run stays in one tile, bitsB remains 0.
                const std::uint64_t inB =
                    std::uint64_t{0} - static_cast<std::uint64_t>((n >> kTileShift) != low);
                bitsA |= bit & ~inB;
                bitsB |= bit & inB;
                f += slope;
            }
            const std::uint64_t wasA = tiles[tileA];
            // Pixels in a tile of another part are set all the same, but masked out of the result.
            added |= bitsA & ~wasA & owned(tileA);
            tiles[tileA] = wasA | bitsA;
            // Counts a tile only at the moment it fills; counting it again would push the block
            // past kTilesPerBlock, and the test for a full block would fail.
            if (wasA != kFull && (wasA | bitsA) == kFull) {
                ++fullTiles_[XMajor ? blockOfTile(tileMajor, low) : blockOfTile(low, tileMajor)];
            }
            // Read after tile A is written: when both are the same tile, this sees the new bits,
            // writes them back unchanged and does not count the tile twice.
            const std::uint64_t wasB = tiles[tileB];
            added |= bitsB & ~wasB & owned(tileB);
            tiles[tileB] = wasB | bitsB;
            if (wasB != kFull && (wasB | bitsB) == kFull) {
                ++fullTiles_[XMajor ? blockOfTile(tileMajor, high) : blockOfTile(high, tileMajor)];
            }
        }
        i += run;
    }
    return added != 0;
}

// A line of more steps than the fixed point holds: its steps on the surface, at most the
// surface's width or height, with the exact error term.
bool TileMask::longLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    const LineSteps steps = LineSteps::of(x0, y0, x1, y1);
    // Clipping first keeps each index below within the tiles, as the loop checks no bounds.
    const auto [first, last] = steps.within(width_, 0, height_);
    if (first >= last) {
        return false;
    }
    bool added = false;
    auto [offset, remainder] = steps.at(first);
    const std::int64_t twoMajor = 2 * steps.dMajor;
    std::int64_t major = steps.m0 + steps.sMajor * first;
    std::int64_t minor = steps.n0 + steps.sMinor * offset;
    for (std::int64_t n = last - first; n > 0; --n) {
        const std::int64_t x = steps.xMajor ? major : minor;
        const std::int64_t y = steps.xMajor ? minor : major;
        std::uint64_t& tile = tiles_[static_cast<std::size_t>((y >> 3) * tilesAcross_ + (x >> 3))];
        const std::uint64_t was = tile;
        tile = was | bitOf(x, y);
        added |= tile != was && owned((y >> 3) * tilesAcross_ + (x >> 3)) != 0;
        if (was != kFull && tile == kFull) {
            ++fullTiles_[blockOfTile(x >> kTileShift, y >> kTileShift)];
        }
        major += steps.sMajor;
        // As dMinor is at most dMajor, one subtraction is enough per step. With deltas 20000 and
        // 5000 the remainder starts at 20000 and grows by 10000; at step 2 it reaches 40000, the
        // minor coordinate moves by one and the remainder returns to 0.
        remainder += 2 * steps.dMinor;
        if (remainder >= twoMajor) {
            remainder -= twoMajor;
            minor += steps.sMinor;
        }
    }
    return added;
}

}  // namespace drawing
