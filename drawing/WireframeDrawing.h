#pragma once

// Replacing the picture of the object on a canvas, as erase-by-redraw would. Standard library
// only, so the window, the tests and the benchmark share this one path.

#include "base/HelperThreads.h"
#include "drawing/Canvas.h"
#include "drawing/CanvasLine.h"
#include "drawing/Projection.h"
#include "drawing/TileMask.h"
#include "drawing/WireframeDrawingTimings.h"
#include "geometry/Mathcalc.h"
#include "geometry/SharedEnds.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

namespace drawing {

// Draws every segment's stored line again in previousColor (the background to erase it,
// the object colour to keep it), then projects each segment onto the canvas, whose centre
// is the model origin, stores its new line and draws it in newColor. The pixels are always
// those of doing exactly that; the way there is chosen per call:
// - while the canvas holds nothing but this drawing's last picture on previousColor, the
//   picture may be erased by filling the rows it touched, when that is cheaper;
// - on a canvas of previousColor alone there is nothing to erase;
// - on either such canvas the new picture is its lines' pixels in newColor on previousColor,
//   whatever the order of the lines: a picture of many lines over the same pixels is then
//   gathered in a mask of tiles, which steps over the tiles already full, and laid on the
//   canvas with every pixel written once, while that is timed quicker than the shares below;
// - much work is split into shares of the lines, drawn by this thread and by helper threads
//   kept for the next call, one colour at a time; all are done before draw returns.
// What it remembers of the canvas holds while nothing but this drawing changes the segments'
// stored lines; another array or another length it notices.
class WireframeDrawing {
public:
    enum class Erase {
        Cheaper,   // the fill or the redraw, whichever costs less
        Redraw,    // always draw the previous lines again
        FillRows,  // fill whenever the canvas allows it
    };
    enum class Tiles {
        ByWork,  // for pictures of many times the canvas's pixels, when timed quicker
        Never,
        Always,   // whenever the canvas allows it
        InTurns,  // for such pictures, every other one: as the timing may switch
    };
    struct Strategy {
        Erase erase = Erase::Cheaper;
        int shares = 0;  // of the lines, for threads; 0: by the work, the cores and timing
        Tiles tiles = Tiles::ByWork;
    };

    WireframeDrawing() = default;
    explicit WireframeDrawing(Strategy strategy) : strategy_(strategy) {}

    void draw(drawing::Canvas& canvas, geometry::TSegmentArray& segments,
              drawing::Color previousColor, drawing::Color newColor);
    // The same after turning the object by `turn`, each segment turned in the pass that
    // projects it, on as many threads: the model coordinates come out as RotateObject's.
    void draw(drawing::Canvas& canvas, geometry::TSegmentArray& segments,
              const geometry::Turn& turn, drawing::Color previousColor, drawing::Color newColor);

    // Which ends of the segments it draws hold the same point: other turns of those segments
    // take it too, so that one grouping serves them all.
    geometry::SharedEnds& sharedEnds() { return ends_; }

private:
    // The rows a picture's lines span, [top, bottom] unlimited by the canvas (none while
    // top > bottom), and how many pixels it set at most: the rows to fill and the work.
    struct Extent {
        std::int32_t top = std::numeric_limits<std::int32_t>::max();
        std::int32_t bottom = std::numeric_limits<std::int32_t>::min();
        std::int64_t pixels = 0;
        // `longest`: the most pixels a line sets on the canvas. Inline, with few branches:
        // this runs once per line.
        void add(const drawing::CanvasLine& line, std::int64_t longest) {
            const bool setsPixels = line.x0 != line.x1 || line.y0 != line.y1;
            top = std::min(top, setsPixels ? std::min(line.y0, line.y1) : top);
            bottom = std::max(bottom, setsPixels ? std::max(line.y0, line.y1) : bottom);
            const std::int64_t dx = std::llabs(std::int64_t{line.x1} - line.x0);
            const std::int64_t dy = std::llabs(std::int64_t{line.y1} - line.y0);
            pixels += std::min(std::max(dx, dy), longest);
        }
        void add(const Extent& other);
        // The number of the canvas's rows that it spans.
        int rowsOn(int height) const;
    };
    enum class EraseBy { Nothing, Fill, Redraw };

    void drawTurned(drawing::Canvas& canvas, geometry::TSegmentArray& segments,
                    const geometry::Turn* turn, drawing::Color previousColor,
                    drawing::Color newColor);
    EraseBy chooseErase(bool plain, bool onlyLastPicture, const drawing::Canvas& canvas,
                        std::size_t segmentCount) const;
    int chooseShares(WireframeDrawingTimings& timings);
    bool chooseTiles(bool plain, bool onlyLastPicture, const drawing::Canvas& canvas);
    Extent project(geometry::TSegmentArray& segments, std::size_t begin, std::size_t end,
                   std::int32_t halfW, std::int32_t halfH, std::int64_t longest);
    Extent drawInOneThread(drawing::Canvas& canvas, geometry::TSegmentArray& segments,
                           EraseBy erase, drawing::Color previousColor, drawing::Color newColor);
    Extent drawInShares(drawing::Canvas& canvas, geometry::TSegmentArray& segments, EraseBy erase,
                        drawing::Color previousColor, drawing::Color newColor, int shares);
    Extent drawByTiles(drawing::Canvas& canvas, geometry::TSegmentArray& segments,
                       drawing::Color previousColor, drawing::Color newColor, int shares);
    void projectPoints(geometry::TSegmentArray& segments, const geometry::Turn* turn,
                       std::int32_t halfW, std::int32_t halfH);
    void startHelpers();

    Strategy strategy_;
    WireframeDrawingTimings timings_;
    WireframeDrawingTimings tileTimings_;
    std::uint32_t bigDrawings_ = 0;  // that might have gathered their picture in tiles
    bool lastByTiles_ = false;
    bool timeTilesNext_ = false;
    // The canvas as the last draw left it, when it held nothing but that picture on
    // `background`: its revision then (0: no such picture), and the picture's segments.
    std::uint64_t lastRevision_ = 0;
    drawing::Color background_ = 0;
    const geometry::TSegment* lastSegments_ = nullptr;
    std::size_t lastCount_ = 0;
    Extent last_;
    // The new lines, drawn after all are projected; for drawing in shares the old ones to be
    // erased by redrawing, and each helper's marks.
    std::vector<drawing::CanvasLine> lines_;
    std::vector<drawing::CanvasLine> oldLines_;
    std::vector<drawing::Canvas> marks_;
    // A picture gathered in tiles: a mask of the whole canvas for each thread, which passes
    // a part of the lines over it.
    std::vector<drawing::TileMask> masks_;  // the first as many as there are parts
    std::size_t ownedBy_ = 0;               // the parts the masks' blocks are dealt out to
    // For each part, the lines found to set pixels of their own in its mask, oldest first,
    // counted from the part's first line; and all parts' such lines as drawn now.
    std::vector<std::vector<std::uint32_t>> likely_;
    std::vector<drawing::CanvasLine> straight_;
    std::vector<std::size_t> straightBegins_;  // of each part's in straight_
    // Each part's likely lines' pixels, one byte each, clear between drawings; and all
    // parts' likely lines in a mask.
    std::vector<std::vector<std::uint8_t>> straightMarks_;
    drawing::TileMask seed_;
    // The segments' distinct end points and where each lies on the canvas, so that an end
    // holding one takes its place there without projecting it again.
    struct PointOnCanvas {
        // First, as an end's coordinates lie in a segment.
        double x;
        double y;
        double z;
        std::int32_t sx;
        std::int32_t sy;
        bool beforeEye;  // the segment's line is then its ends' points
    };
    geometry::SharedEnds ends_;
    bool byPoints_ = false;
    std::vector<PointOnCanvas> points_;
    // While a draw turns the object: the turn, and each point as it was before it.
    struct PointBefore {
        double x;
        double y;
        double z;
    };
    const geometry::Turn* turn_ = nullptr;
    std::vector<PointBefore> before_;
    std::atomic<std::size_t> misses_ = 0;
    // Started with the first drawing in shares.
    std::unique_ptr<base::HelperThreads> helpers_;
};

// One drawing as above, with no memory of earlier ones.
void drawWireframe(drawing::Canvas& canvas, geometry::TSegmentArray& segments,
                   drawing::Color previousColor, drawing::Color newColor);

}  // namespace drawing
