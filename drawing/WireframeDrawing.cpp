#include "drawing/WireframeDrawing.h"

#include "base/Cores.h"
#include "drawing/FastProjection.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace drawing {

namespace {

// Costs in units of one pixel set by a line. A line costs its pixels and about this much
// again for its set-up; a filled pixel, written in a row with its neighbours, a fraction.
constexpr std::int64_t kLineSetUp = 24;
constexpr std::int64_t kFilledPixelsPerLinePixel = 6;
// Below this much work the helpers' waking costs more than they save.
constexpr std::int64_t kWorkPerShare = 1'000'000;
constexpr int kSharesPerThread = 8;
constexpr int kMostShares = 64;
// From this many times the canvas's pixels of work, the picture is gathered in tiles.
constexpr std::int64_t kTilesFromOverdraw = 8;
// The lines likely to set pixels of their own, up to this many times the canvas's pixels,
// are marked first, and every part's mask starts from their marks: stepping their pixels
// there costs less than in a mask, and the more of them, the more of the rest fall on full
// tiles.
constexpr std::int64_t kStraightOverdraw = 9;
// A band of tiles has at least this many rows of them, so that few lines cross its edges.
constexpr int kLeastTileRowsPerBand = 3;
// A drawing hands its helpers several jobs one after another, each of a fraction of a
// millisecond: a helper that went to sleep after one starts late on the next.
constexpr std::chrono::microseconds kLookForNextJob{50};
// Every this many big drawings, the slower of the tiles and the lines' shares is timed again.
constexpr std::uint32_t kRetryOtherPath = 128;

// The cores this process may run on, asked once: the answer costs a system call.
int machineCores() {
    static const int cores = base::usableCores();
    return cores;
}

// An end's coordinates lie one after another, as a point's on the canvas begin.
constexpr std::size_t kEndBytes = 3 * sizeof(double);
static_assert(offsetof(geometry::TSegment, Z1) == offsetof(geometry::TSegment, X1) + 16 &&
              offsetof(geometry::TSegment, Y1) == offsetof(geometry::TSegment, X1) + 8 &&
              offsetof(geometry::TSegment, Z2) == offsetof(geometry::TSegment, X2) + 16 &&
              offsetof(geometry::TSegment, Y2) == offsetof(geometry::TSegment, X2) + 8);

drawing::CanvasLine storedLine(const geometry::TSegment& s) {
    return {s.SX1, s.SY1, s.SX2, s.SY2};
}

void store(geometry::TSegment& s, const drawing::CanvasLine& line) {
    s.SX1 = line.x0;
    s.SY1 = line.y0;
    s.SX2 = line.x1;
    s.SY2 = line.y1;
}

}  // namespace

void WireframeDrawing::Extent::add(const Extent& other) {
    top = std::min(top, other.top);
    bottom = std::max(bottom, other.bottom);
    pixels += other.pixels;
}

int WireframeDrawing::Extent::rowsOn(int height) const {
    const std::int64_t from = std::clamp<std::int64_t>(top, 0, height);
    const std::int64_t to = std::clamp<std::int64_t>(std::int64_t{bottom} + 1, 0, height);
    return static_cast<int>(std::max<std::int64_t>(to - from, 0));
}

void WireframeDrawing::draw(drawing::Canvas& canvas, geometry::TSegmentArray& segments,
                            drawing::Color previousColor, drawing::Color newColor) {
    drawTurned(canvas, segments, nullptr, previousColor, newColor);
}

void WireframeDrawing::draw(drawing::Canvas& canvas, geometry::TSegmentArray& segments,
                            const geometry::Turn& turn, drawing::Color previousColor,
                            drawing::Color newColor) {
    drawTurned(canvas, segments, turn.none() ? nullptr : &turn, previousColor, newColor);
}

void WireframeDrawing::drawTurned(drawing::Canvas& canvas, geometry::TSegmentArray& segments,
                                  const geometry::Turn* turn, drawing::Color previousColor,
                                  drawing::Color newColor) {
    // Either way, once the previous lines are drawn in previousColor the canvas holds that
    // colour alone.
    const bool plain = canvas.uniformColor() == previousColor;
    const bool onlyLastPicture = lastRevision_ != 0 && canvas.revision() == lastRevision_ &&
                                 background_ == previousColor && lastSegments_ == segments.data() &&
                                 lastCount_ == segments.size();
    const bool tiles = chooseTiles(plain, onlyLastPicture, canvas);
    // The likely lines of the tiles are those of the picture before only right after it: the
    // first picture by tiles after others is not timed, and the next one goes by tiles too.
    const bool timed = !tiles || lastByTiles_;
    timeTilesNext_ = !timed;
    lastByTiles_ = tiles;
    WireframeDrawingTimings& timings = tiles ? tileTimings_ : timings_;
    const int shares = chooseShares(timings);

    const auto started = std::chrono::steady_clock::now();
    const std::int64_t work = last_.pixels;
    projectPoints(segments, turn, canvas.width() / 2, canvas.height() / 2);
    if (tiles) {
        last_ = drawByTiles(canvas, segments, previousColor, newColor, shares);
    } else {
        const EraseBy erase = chooseErase(plain, onlyLastPicture, canvas, segments.size());
        last_ = shares == 1
                    ? drawInOneThread(canvas, segments, erase, previousColor, newColor)
                    : drawInShares(canvas, segments, erase, previousColor, newColor, shares);
    }
    turn_ = nullptr;
    if (byPoints_) {
        ends_.noteMisses(misses_.exchange(0));
    }
    canvas.setPenColor(newColor);
    if (strategy_.shares <= 0 && work >= kWorkPerShare && timed) {
        const auto taken = std::chrono::steady_clock::now() - started;
        timings.add(shares > 1, std::chrono::duration<double, std::nano>(taken).count() /
                                    static_cast<double>(work));
    }

    if (plain || onlyLastPicture) {
        lastRevision_ = canvas.revision();
        background_ = previousColor;
        lastSegments_ = segments.data();
        lastCount_ = segments.size();
    } else {
        lastRevision_ = 0;
    }
}

WireframeDrawing::EraseBy WireframeDrawing::chooseErase(bool plain, bool onlyLastPicture,
                                                        const drawing::Canvas& canvas,
                                                        std::size_t segmentCount) const {
    if (strategy_.erase == Erase::Redraw) {
        return EraseBy::Redraw;
    }
    if (plain) {
        return EraseBy::Nothing;
    }
    if (!onlyLastPicture) {
        return EraseBy::Redraw;
    }
    if (strategy_.erase == Erase::FillRows) {
        return EraseBy::Fill;
    }
    const std::int64_t fill = std::int64_t{last_.rowsOn(canvas.height())} * canvas.width();
    const std::int64_t redraw = last_.pixels + kLineSetUp * static_cast<std::int64_t>(segmentCount);
    return fill < kFilledPixelsPerLinePixel * redraw ? EraseBy::Fill : EraseBy::Redraw;
}

// The ends before the eye lie where projectSegment puts them, each on its own: where
// projectPoint puts its point. With a turn, each point is turned first as its ends will be,
// and remembered as it was, so that the projection can tell the ends that held it.
void WireframeDrawing::projectPoints(geometry::TSegmentArray& segments, const geometry::Turn* turn,
                                     std::int32_t halfW, std::int32_t halfH) {
    static_assert(offsetof(PointOnCanvas, x) == 0 && offsetof(PointOnCanvas, y) == 8 &&
                  offsetof(PointOnCanvas, z) == 16 && sizeof(PointBefore) == kEndBytes);
    turn_ = nullptr;
    byPoints_ = ends_.fit(segments.data(), segments.size());
    if (!byPoints_) {
        if (turn != nullptr) {
            geometry::RotateObject(segments, turn->xAngle, turn->yAngle, turn->zAngle);
        }
        return;
    }
    turn_ = turn;
    const std::size_t count = ends_.pointCount();
    const std::uint32_t* const firstEnds = ends_.firstEnds();
    points_.resize(count);
    if (turn != nullptr) {
        before_.resize(count);
    }
    for (std::size_t p = 0; p < count; ++p) {
        const geometry::TSegment& holder = segments[firstEnds[p] / 2];
        const bool second = firstEnds[p] % 2 != 0;
        PointOnCanvas& point = points_[p];
        point.x = second ? holder.X2 : holder.X1;
        point.y = second ? holder.Y2 : holder.Y1;
        point.z = second ? holder.Z2 : holder.Z1;
        if (turn != nullptr) {
            before_[p] = {point.x, point.y, point.z};
            turn->apply(point.x, point.y, point.z);
        }
        point.beforeEye = kEyeDistance + static_cast<long double>(point.z) > 0;
        const ScreenPoint on = projectPoint(point.x, point.y, point.z, halfW, halfH);
        point.sx = on.x;
        point.sy = on.y;
    }
}

// Segments [begin, end): projected, stored and put into lines_. By blocks, kept apart from
// what is done with them: a line just returned and then read as a whole would come back from
// the stack in a way the processor cannot forward.
WireframeDrawing::Extent WireframeDrawing::project(geometry::TSegmentArray& segments,
                                                   std::size_t begin, std::size_t end,
                                                   std::int32_t halfW, std::int32_t halfH,
                                                   std::int64_t longest) {
    constexpr std::size_t kBlock = 256;
    // Segments are asked for this far ahead: each is read and written back, one cache line.
    constexpr std::size_t kAhead = 12;
    std::array<CanvasLine, kBlock> projected;
    Extent extent;
    std::size_t misses = 0;
    // Bit for bit: 0.0 and -0.0 apart, a NaN like itself.
    const auto holds = [](const geometry::TSegment& segment, std::size_t offset,
                          const PointOnCanvas& point) {
        return std::memcmp(reinterpret_cast<const unsigned char*>(&segment) + offset, &point,
                           kEndBytes) == 0;
    };
    // An end that held its point takes the point turned; any other is turned on its own.
    const auto turnEnd = [this](geometry::TSegment& segment, std::size_t offset,
                                const PointBefore& before, const PointOnCanvas& after) {
        unsigned char* const at = reinterpret_cast<unsigned char*>(&segment) + offset;
        if (std::memcmp(at, &before, kEndBytes) == 0) {
            std::memcpy(at, &after, kEndBytes);
            return true;
        }
        double xyz[3];
        std::memcpy(xyz, at, kEndBytes);
        turn_->apply(xyz[0], xyz[1], xyz[2]);
        std::memcpy(at, xyz, kEndBytes);
        return false;
    };
    for (std::size_t from = begin; from < end; from += kBlock) {
        const std::size_t size = std::min(kBlock, end - from);
        if (byPoints_ && turn_ != nullptr) {
            const std::uint32_t* const pointOf = ends_.pointOfEnds() + 2 * from;
            for (std::size_t k = 0; k < size; ++k) {
                geometry::TSegment& s = segments[from + k];
                __builtin_prefetch(&segments[std::min(from + k + kAhead, end - 1)], 1);
                const std::uint32_t a = pointOf[2 * k];
                const std::uint32_t b = pointOf[2 * k + 1];
                const PointOnCanvas& p = points_[a];
                const PointOnCanvas& q = points_[b];
                const bool first = turnEnd(s, offsetof(geometry::TSegment, X1), before_[a], p);
                const bool second = turnEnd(s, offsetof(geometry::TSegment, X2), before_[b], q);
                misses += (first ? 0 : 1) + (second ? 0 : 1);
                projected[k] = first && second && p.beforeEye && q.beforeEye
                                   ? CanvasLine{p.sx, p.sy, q.sx, q.sy}
                                   : projectSegmentFast(s, halfW, halfH);
            }
        } else if (byPoints_) {
            const std::uint32_t* const pointOf = ends_.pointOfEnds() + 2 * from;
            for (std::size_t k = 0; k < size; ++k) {
                const geometry::TSegment& s = segments[from + k];
                const PointOnCanvas& p = points_[pointOf[2 * k]];
                const PointOnCanvas& q = points_[pointOf[2 * k + 1]];
                const bool first = holds(s, offsetof(geometry::TSegment, X1), p);
                const bool second = holds(s, offsetof(geometry::TSegment, X2), q);
                misses += (first ? 0 : 1) + (second ? 0 : 1);
                projected[k] = first && second && p.beforeEye && q.beforeEye
                                   ? CanvasLine{p.sx, p.sy, q.sx, q.sy}
                                   : projectSegmentFast(s, halfW, halfH);
            }
        } else {
            for (std::size_t k = 0; k < size; ++k) {
                projected[k] = projectSegmentFast(segments[from + k], halfW, halfH);
            }
        }
        for (std::size_t k = 0; k < size; ++k) {
            const CanvasLine& line = projected[k];
            store(segments[from + k], line);
            lines_[from + k] = line;
            extent.add(line, longest);
        }
    }
    if (misses != 0) {
        misses_.fetch_add(misses, std::memory_order_relaxed);
    }
    return extent;
}

// Only on a canvas that holds previousColor alone, or that and the last picture, is the new
// picture its lines' pixels alone; erasing by redraw would leave other pixels as they are.
bool WireframeDrawing::chooseTiles(bool plain, bool onlyLastPicture,
                                   const drawing::Canvas& canvas) {
    if (strategy_.tiles == Tiles::Never || strategy_.erase == Erase::Redraw ||
        !(plain || onlyLastPicture)) {
        return false;
    }
    if (strategy_.tiles == Tiles::Always) {
        return true;
    }
    const std::int64_t area = std::int64_t{canvas.width()} * canvas.height();
    if (last_.pixels < kTilesFromOverdraw * area) {
        return false;
    }
    ++bigDrawings_;
    if (strategy_.tiles == Tiles::InTurns) {
        return bigDrawings_ % 2 == 0;
    }
    if (strategy_.shares > 0 || last_.pixels < kWorkPerShare || timeTilesNext_) {
        return true;
    }
    // The tiles write each pixel once, but every band of them reads all lines; the lines'
    // shares split the lines among all cores. Which pays depends on the cores free, so both
    // are timed, each at its quicker, and the quicker taken, the other now and then.
    const bool sharesPossible = machineCores() > 1;
    const double byTiles = tileTimings_.quickest(sharesPossible);
    if (byTiles == 0.0) {
        return true;
    }
    const double byLines = timings_.quickest(sharesPossible);
    if (byLines == 0.0) {
        return false;
    }
    const bool quicker = byTiles <= byLines;
    return bigDrawings_ % kRetryOtherPath == 0 ? !quicker : quicker;
}

int WireframeDrawing::chooseShares(WireframeDrawingTimings& timings) {
    if (strategy_.shares > 0) {
        return strategy_.shares;
    }
    // The picture changes little from one call to the next: the last one's size tells.
    // Whether helpers pay depends on the machine: on cores that share their units or are busy
    // with other work they cost more than they save. So the shares are timed against one
    // thread, and the quicker is taken. Many small shares: a helper that is held up holds
    // up the end of the drawing by one share at most.
    const std::int64_t work = 2 * last_.pixels;
    const int byCores = std::clamp(kSharesPerThread * machineCores(), 1, kMostShares);
    return work < 2 * kWorkPerShare || machineCores() == 1 || !timings.sharesQuicker() ? 1
                                                                                       : byCores;
}

WireframeDrawing::Extent WireframeDrawing::drawInOneThread(drawing::Canvas& canvas,
                                                           geometry::TSegmentArray& segments,
                                                           EraseBy erase,
                                                           drawing::Color previousColor,
                                                           drawing::Color newColor) {
    const int width = canvas.width();
    const int height = canvas.height();
    const std::int64_t longest = std::max(width, height);
    const std::int32_t halfW = width / 2;
    const std::int32_t halfH = height / 2;
    const drawing::CanvasRows rows = canvas.rows(0, height);
    const std::size_t count = segments.size();
    lines_.resize(count);

    const std::uint32_t eraseWord = drawing::pixelWord(previousColor);
    if (erase == EraseBy::Fill) {
        rows.fill(last_.top, std::int64_t{last_.bottom} + 1, eraseWord);
    } else if (erase == EraseBy::Redraw) {
        for (std::size_t i = 0; i < count; ++i) {
            lines_[i] = storedLine(segments[i]);
        }
        rows.lines(lines_.data(), count, eraseWord);
    }

    // Projected in one pass and drawn in the next: neither waits on the other's latencies.
    const Extent extent = project(segments, 0, count, halfW, halfH, longest);
    rows.lines(lines_.data(), count, drawing::pixelWord(newColor));
    return extent;
}

// Two phases, each in parts that this thread and the helpers take as they come free: first
// the old lines are erased and the segments projected, then the new lines drawn, each in
// shares of the lines. This thread draws its shares straight onto the canvas; a helper draws
// its own into a canvas of marks of its own, laid over the canvas once all are done. So no
// two threads write the same pixels, and no line is cut.
WireframeDrawing::Extent WireframeDrawing::drawInShares(drawing::Canvas& canvas,
                                                        geometry::TSegmentArray& segments,
                                                        EraseBy erase, drawing::Color previousColor,
                                                        drawing::Color newColor, int shares) {
    const int width = canvas.width();
    const int height = canvas.height();
    const std::int64_t longest = std::max(width, height);
    const std::int32_t halfW = width / 2;
    const std::int32_t halfH = height / 2;
    const std::uint32_t eraseWord = drawing::pixelWord(previousColor);
    const std::uint32_t newWord = drawing::pixelWord(newColor);
    const std::size_t count = segments.size();
    const auto shareCount = static_cast<std::size_t>(shares);
    lines_.resize(count);
    startHelpers();
    const auto helperCount = static_cast<std::size_t>(helpers_->count());
    if (marks_.size() != helperCount ||
        (helperCount > 0 && (marks_[0].width() != width || marks_[0].height() != height))) {
        marks_.assign(helperCount, drawing::Canvas(width, height));
    }
    std::vector<char> marked(helperCount, 0);  // each written by its own thread only

    const drawing::CanvasRows all = canvas.rows(0, height);
    const auto shareBegin = [count, shareCount](std::size_t share) {
        return count * share / shareCount;
    };
    const auto drawShare = [&](const std::vector<drawing::CanvasLine>& lines, std::size_t share,
                               std::uint32_t word, int thread) {
        const drawing::CanvasLine* const from = lines.data() + shareBegin(share);
        const std::size_t size = shareBegin(share + 1) - shareBegin(share);
        if (thread == 0) {
            all.lines(from, size, word);
            return;
        }
        drawing::Canvas& marks = marks_[static_cast<std::size_t>(thread) - 1];
        const drawing::CanvasRows rows = marks.rows(0, height);
        if (marked[static_cast<std::size_t>(thread) - 1] == 0) {
            rows.fill(0, height, 0);
            marked[static_cast<std::size_t>(thread) - 1] = 1;
        }
        rows.lines(from, size, 1);
    };
    const auto layMarks = [&](std::uint32_t word) {
        for (std::size_t helper = 0; helper < helperCount; ++helper) {
            if (marked[helper] != 0) {
                all.setMarked(marks_[helper].bits(), word);
                marked[helper] = 0;
            }
        }
    };

    // The old lines apart, so that the segments can take the new ones at once.
    std::size_t eraseShares = 0;
    if (erase == EraseBy::Fill) {
        all.fill(last_.top, std::int64_t{last_.bottom} + 1, eraseWord);
    } else if (erase == EraseBy::Redraw) {
        oldLines_.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            oldLines_[i] = storedLine(segments[i]);
        }
        eraseShares = shareCount;
    }
    std::vector<Extent> extents(shareCount);
    const std::function<void(std::size_t, int)> eraseAndProject = [&](std::size_t part,
                                                                      int thread) noexcept {
        if (part < eraseShares) {
            drawShare(oldLines_, part, eraseWord, thread);
            return;
        }
        const std::size_t share = part - eraseShares;
        // Gathered here and handed over once: neighbouring extents share a cache line.
        const Extent extent =
            project(segments, shareBegin(share), shareBegin(share + 1), halfW, halfH, longest);
        extents[share] = extent;
    };
    helpers_->run(eraseShares + shareCount, eraseAndProject);
    layMarks(eraseWord);
    const std::function<void(std::size_t, int)> drawNew =
        [&](std::size_t share, int thread) noexcept { drawShare(lines_, share, newWord, thread); };
    helpers_->run(shareCount, drawNew);
    layMarks(newWord);

    Extent extent;
    for (const Extent& part : extents) {
        extent.add(part);
    }
    return extent;
}

void WireframeDrawing::startHelpers() {
    if (!helpers_) {
        helpers_ = std::make_unique<base::HelperThreads>(machineCores() - 1, kLookForNextJob);
    }
}

// The segments projected, in shares when there are several; each part's likely lines marked
// and taken into a mask of its own, and those masks added up; each part's other lines passed
// over a mask that starts from that sum; the masks added up and laid on the canvas band by
// band: no two threads write the same pixels, and each pixel is written once.
WireframeDrawing::Extent WireframeDrawing::drawByTiles(drawing::Canvas& canvas,
                                                       geometry::TSegmentArray& segments,
                                                       drawing::Color previousColor,
                                                       drawing::Color newColor, int shares) {
    const int width = canvas.width();
    const int height = canvas.height();
    const std::int64_t longest = std::max(width, height);
    const std::int32_t halfW = width / 2;
    const std::int32_t halfH = height / 2;
    const std::uint32_t backgroundWord = drawing::pixelWord(previousColor);
    const std::uint32_t newWord = drawing::pixelWord(newColor);
    const std::size_t count = segments.size();
    const drawing::CanvasRows all = canvas.rows(0, height);
    lines_.resize(count);

    Extent extent;
    int threads = 1;
    if (shares == 1) {
        extent = project(segments, 0, count, halfW, halfH, longest);
    } else {
        startHelpers();
        threads = helpers_->count() + 1;
        const auto shareCount = static_cast<std::size_t>(shares);
        std::vector<Extent> extents(shareCount);
        const std::function<void(std::size_t, int)> projectShare = [&](std::size_t share,
                                                                       int) noexcept {
            extents[share] = project(segments, count * share / shareCount,
                                     count * (share + 1) / shareCount, halfW, halfH, longest);
        };
        helpers_->run(shareCount, projectShare);
        for (const Extent& part : extents) {
            extent.add(part);
        }
    }

    const int tileRows = (height + TileMask::kTileSize - 1) / TileMask::kTileSize;
    const int bandCount =
        std::clamp(std::min(threads, tileRows / kLeastTileRowsPerBand), 1, std::max(tileRows, 1));
    const auto bandTop = [&](int band) {
        return std::min(tileRows * band / bandCount * TileMask::kTileSize, height);
    };
    // Each thread passes a part of the lines over a mask of the whole canvas of its own: a
    // band of rows would read every line, and most lines cross several bands.
    // A share count that is set gives as many parts, so they are had on any machine.
    const auto partCount =
        static_cast<std::size_t>(strategy_.shares > 0 ? strategy_.shares : threads);
    const auto partBegin = [&](std::size_t part) { return count * part / partCount; };
    // Kept when the parts change back and forth, as the timing tries both: fresh memory for
    // each would make every try slow.
    if (!masks_.empty() && (masks_[0].width() != width || masks_[0].bottom() != height)) {
        masks_.clear();
        ownedBy_ = 0;
    }
    if (masks_.size() < partCount) {
        masks_.resize(partCount, TileMask(width, 0, height));
        ownedBy_ = 0;
    }
    if (ownedBy_ != partCount) {
        // Each part names lines for the new pixels of its own blocks only: every part starts
        // from the same likely lines, and would name one for each hole they leave.
        for (std::size_t part = 0; part < partCount; ++part) {
            masks_[part].own(static_cast<int>(partCount), static_cast<int>(part));
        }
        ownedBy_ = partCount;
    }
    if (likely_.size() != partCount) {
        // Dealt out again, not dropped, when the threads change: a picture drawn without them
        // is slow, and timed so it would keep the threads from changing back.
        std::vector<std::vector<std::uint32_t>> before(partCount);
        before.swap(likely_);
        for (std::size_t part = 0; part < before.size(); ++part) {
            const std::size_t begin = count * part / before.size();
            for (const std::uint32_t i : before[part]) {
                const std::size_t line = begin + i;
                if (line >= count) {
                    continue;
                }
                std::size_t into = std::min(line * partCount / count, partCount - 1);
                while (partBegin(into) > line) {
                    --into;
                }
                while (partBegin(into + 1) <= line) {
                    ++into;
                }
                likely_[into].push_back(static_cast<std::uint32_t>(line - partBegin(into)));
            }
        }
    }
    // The lines of each part that set pixels of their own last time go first, as much of
    // them as kStraightOverdraw allows, the newest first: the picture turned a little needs
    // mostly the same ones, and the rest then mostly fall on full tiles, in every part's
    // mask.
    straight_.clear();
    straightBegins_.assign(partCount + 1, 0);
    for (std::size_t part = 0; part < partCount; ++part) {
        const std::size_t begin = partBegin(part);
        const std::size_t size = partBegin(part + 1) - begin;
        for (const std::uint32_t i : likely_[part]) {
            if (i < size) {
                straight_.push_back(lines_[begin + i]);
            }
        }
        straightBegins_[part + 1] = straight_.size();
    }
    // Each part's likely lines as marks of their pixels, taken into its mask: a band of rows
    // would read every line, and clip those that cross its edges; marks of its own keep a
    // thread from writing the cache lines that another writes, and take a quarter of the
    // canvas's room. The marks are left clear for the next picture.
    const std::size_t area = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (!straightMarks_.empty() && straightMarks_[0].size() != area) {
        straightMarks_.clear();
    }
    if (straightMarks_.size() < partCount) {
        straightMarks_.resize(partCount, std::vector<std::uint8_t>(area, 0));
    }
    const auto drawStraight = [&](std::size_t part) {
        std::vector<std::uint8_t>& marks = straightMarks_[part];
        all.markLines(marks.data(), straight_.data() + straightBegins_[part],
                      straightBegins_[part + 1] - straightBegins_[part]);
        TileMask& mask = masks_[part];
        mask.clear();
        mask.setMarked(marks.data());
        std::fill(marks.begin(), marks.end(), 0);
    };
    const std::int64_t most =
        kStraightOverdraw * width * height / static_cast<std::int64_t>(partCount);
    const auto gather = [&](std::size_t part) {
        TileMask& mask = masks_[part];
        std::vector<std::uint32_t>& likely = likely_[part];
        const std::size_t begin = partBegin(part);
        const std::size_t size = partBegin(part + 1) - begin;
        if (partCount > 1) {
            mask.add(seed_);
        }
        mask.linesBeside(lines_.data() + begin, size, likely.data(), likely.size(), likely);
        // The oldest go beyond the allowance.
        Extent kept;
        std::size_t from = likely.size();
        while (from > 0 && kept.pixels < most) {
            const std::uint32_t i = likely[from - 1];
            if (i < size) {
                kept.add(lines_[begin + i], longest);
            }
            --from;
        }
        likely.erase(likely.begin(), likely.begin() + static_cast<std::ptrdiff_t>(from));
    };
    // The mask writes every pixel of the canvas: nothing before it needs erasing.
    const auto lay = [&](std::size_t band) {
        all.rows(bandTop(static_cast<int>(band)), bandTop(static_cast<int>(band) + 1))
            .setTiles(masks_[0], newWord, backgroundWord);
    };
    if (partCount == 1) {
        drawStraight(0);
        gather(0);
        lay(0);
        return extent;
    }
    const std::function<void(std::size_t, int)> drawStraightPart =
        [&](std::size_t part, int) noexcept { drawStraight(part); };
    helpers_->run(partCount, drawStraightPart);
    // Every part then starts from all likely lines.
    if (seed_.width() != width || seed_.bottom() != height) {
        seed_ = TileMask(width, 0, height);
    }
    seed_.clear();
    for (std::size_t part = 0; part < partCount; ++part) {
        seed_.add(masks_[part]);
    }
    const std::function<void(std::size_t, int)> gatherPart = [&](std::size_t part, int) noexcept {
        gather(part);
    };
    helpers_->run(partCount, gatherPart);
    for (std::size_t part = 1; part < partCount; ++part) {
        masks_[0].add(masks_[part]);
    }
    const auto bands = static_cast<std::size_t>(bandCount);
    const std::function<void(std::size_t, int)> layBand = [&](std::size_t band, int) noexcept {
        lay(band);
    };
    helpers_->run(bands, layBand);
    return extent;
}

void drawWireframe(drawing::Canvas& canvas, geometry::TSegmentArray& segments,
                   drawing::Color previousColor, drawing::Color newColor) {
    WireframeDrawing().draw(canvas, segments, previousColor, newColor);
}

}  // namespace drawing
