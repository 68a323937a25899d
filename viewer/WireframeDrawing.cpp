#include "viewer/WireframeDrawing.h"

#include "viewer/FastProjection.h"

#include <algorithm>
#include <barrier>
#include <cstdlib>
#include <system_error>
#include <thread>

namespace viewer {

namespace {

// Costs in units of one pixel set by a line. A line costs its pixels and about this much
// again for its set-up; a filled pixel, written in a row with its neighbours, a fraction.
constexpr std::int64_t kLineSetUp = 24;
constexpr std::int64_t kFilledPixelsPerLinePixel = 6;
// Below this much work a thread's start costs more than it saves.
constexpr std::int64_t kWorkPerBand = 1'000'000;
constexpr int kMostBands = 8;

// Bounds of `bands` bands of rows that cover all rows, each with about an equal share of
// the cost per row.
std::vector<int> splitByCost(const std::vector<float>& rowCost, int bands) {
    const auto height = static_cast<int>(rowCost.size());
    double total = 0.0;
    for (const float cost : rowCost) {
        total += cost;
    }
    std::vector<int> bounds(static_cast<std::size_t>(bands) + 1, height);
    bounds[0] = 0;
    double sum = 0.0;
    int row = 0;
    for (int band = 1; band < bands; ++band) {
        const double share = total * band / bands;
        while (row < height && sum + rowCost[static_cast<std::size_t>(row)] <= share) {
            sum += rowCost[static_cast<std::size_t>(row)];
            ++row;
        }
        bounds[static_cast<std::size_t>(band)] = total > 0.0 ? row : height * band / bands;
    }
    return bounds;
}

// Spreads a line's cost evenly over its rows on the canvas, as differences from row to row
// (height + 1 of them).
void addRowCost(float* rowDeltas, const ScreenLine& line, int height, std::int64_t longest) {
    const std::int32_t low = std::min(line.from.y, line.to.y);
    const std::int32_t high = std::max(line.from.y, line.to.y);
    const bool visible = line.from != line.to && high >= 0 && low < height;
    const int from = std::clamp(low, 0, height - 1);
    const int to = std::clamp(high, 0, height - 1) + 1;
    const std::int64_t dx = std::llabs(std::int64_t{line.to.x} - line.from.x);
    const std::int64_t dy = std::llabs(std::int64_t{high} - low);
    const auto cost = static_cast<float>(std::min(std::max(dx, dy), longest) + kLineSetUp);
    const float perRow = visible ? cost / static_cast<float>(to - from) : 0.0f;
    rowDeltas[from] += perRow;
    rowDeltas[to] -= perRow;
}

void store(geometry::TSegment& s, const ScreenLine& line) {
    s.SX1 = line.from.x;
    s.SY1 = line.from.y;
    s.SX2 = line.to.x;
    s.SY2 = line.to.y;
}

}  // namespace

// Few branches: this runs once per line, between the lines' pixels.
void WireframeDrawing::Extent::add(const ScreenLine& line, std::int64_t longest) {
    const std::int32_t y0 = line.from.y;
    const std::int32_t y1 = line.to.y;
    const bool setsPixels = line.from != line.to;
    top = std::min(top, setsPixels ? std::min(y0, y1) : top);
    bottom = std::max(bottom, setsPixels ? std::max(y0, y1) : bottom);
    const std::int64_t dx = std::llabs(std::int64_t{line.to.x} - line.from.x);
    const std::int64_t dy = std::llabs(std::int64_t{y1} - y0);
    pixels += std::min(std::max(dx, dy), longest);
}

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

void WireframeDrawing::draw(platform::Canvas& canvas, geometry::TSegmentArray& segments,
                            platform::Color previousColor, platform::Color newColor) {
    // Either way, once the previous lines are drawn in previousColor the canvas holds that
    // colour alone.
    const bool plain = canvas.uniformColor() == previousColor;
    const bool onlyLastPicture = lastRevision_ != 0 && canvas.revision() == lastRevision_ &&
                                 background_ == previousColor && lastSegments_ == segments.data() &&
                                 lastCount_ == segments.size();
    const EraseBy erase = chooseErase(plain, onlyLastPicture, canvas, segments.size());
    const int bands = chooseBands(canvas.height());

    last_ = bands == 1 ? drawInOneThread(canvas, segments, erase, previousColor, newColor)
                       : drawInBands(canvas, segments, erase, previousColor, newColor, bands);
    canvas.setPenColor(newColor);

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
                                                        const platform::Canvas& canvas,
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

int WireframeDrawing::chooseBands(int height) const {
    int bands = strategy_.bands;
    if (bands <= 0) {
        // The picture changes little from one call to the next: the last one's size tells.
        // (Asking for the cores reads a file: once is enough.)
        static const int cores = static_cast<int>(std::thread::hardware_concurrency());
        const std::int64_t work = 2 * last_.pixels;
        bands = work < 2 * kWorkPerBand ? 1 : std::clamp(cores, 1, kMostBands);
    }
    return std::clamp(bands, 1, std::max(height, 1));
}

WireframeDrawing::Extent WireframeDrawing::drawInOneThread(platform::Canvas& canvas,
                                                           geometry::TSegmentArray& segments,
                                                           EraseBy erase,
                                                           platform::Color previousColor,
                                                           platform::Color newColor) {
    const int width = canvas.width();
    const int height = canvas.height();
    const std::int64_t longest = std::max(width, height);
    const std::int32_t halfW = width / 2;
    const std::int32_t halfH = height / 2;
    const platform::CanvasRows rows = canvas.rows(0, height);
    rowCost_.clear();

    const std::uint32_t eraseWord = platform::pixelWord(previousColor);
    if (erase == EraseBy::Fill) {
        rows.fill(last_.top, std::int64_t{last_.bottom} + 1, eraseWord);
    } else if (erase == EraseBy::Redraw) {
        for (const geometry::TSegment& s : segments) {
            rows.line(s.SX1, s.SY1, s.SX2, s.SY2, eraseWord);
        }
    }

    const std::uint32_t newWord = platform::pixelWord(newColor);
    Extent extent;
    for (geometry::TSegment& s : segments) {
        const ScreenLine line = ProjectSegmentFast(s, halfW, halfH);
        store(s, line);
        rows.line(s.SX1, s.SY1, s.SX2, s.SY2, newWord);
        extent.add(line, longest);
    }
    return extent;
}

// Two phases, with all threads between them: each band erases its rows while the segments
// are projected share by share into lines_; then each band draws all new lines into its rows
// while the shares are stored into the segments, which no band reads any more. The rows are
// split where the bands get about equal work.
WireframeDrawing::Extent WireframeDrawing::drawInBands(platform::Canvas& canvas,
                                                       geometry::TSegmentArray& segments,
                                                       EraseBy erase, platform::Color previousColor,
                                                       platform::Color newColor, int bands) {
    const int width = canvas.width();
    const int height = canvas.height();
    const std::int64_t longest = std::max(width, height);
    const std::int32_t halfW = width / 2;
    const std::int32_t halfH = height / 2;
    const std::uint32_t eraseWord = platform::pixelWord(previousColor);
    const std::uint32_t newWord = platform::pixelWord(newColor);
    const std::size_t count = segments.size();
    const auto bandCount = static_cast<std::size_t>(bands);
    lines_.resize(count);
    bandRowDeltas_.resize(bandCount);
    for (std::vector<float>& deltas : bandRowDeltas_) {
        deltas.assign(static_cast<std::size_t>(height) + 1, 0.0f);
    }

    const Extent previous = last_;
    std::vector<int> eraseBounds;
    if (erase == EraseBy::Redraw && rowCost_.size() == static_cast<std::size_t>(height)) {
        eraseBounds = splitByCost(rowCost_, bands);
    } else {
        // A fill costs the same in every row; without a record of the lines, so be it.
        const bool filling = erase == EraseBy::Fill && previous.rowsOn(height) > 0;
        const int from = filling ? std::clamp(previous.top, 0, height) : 0;
        const int to = filling ? from + previous.rowsOn(height) : height;
        std::vector<float> even(static_cast<std::size_t>(height), 0.0f);
        std::fill(even.begin() + from, even.begin() + to, 1.0f);
        eraseBounds = splitByCost(even, bands);
    }
    std::vector<int> drawBounds;
    std::vector<Extent> extents(bandCount);
    const platform::CanvasRows all = canvas.rows(0, height);
    const auto shareBegin = [count, bandCount](std::size_t band) {
        return count * band / bandCount;
    };

    const auto erasing = [&](std::size_t band) noexcept {
        const platform::CanvasRows rows = all.rows(eraseBounds[band], eraseBounds[band + 1]);
        if (erase == EraseBy::Fill) {
            rows.fill(previous.top, std::int64_t{previous.bottom} + 1, eraseWord);
        } else if (erase == EraseBy::Redraw) {
            for (const geometry::TSegment& s : segments) {
                if (std::max(s.SY1, s.SY2) >= rows.top() &&
                    std::min(s.SY1, s.SY2) < rows.bottom()) {
                    rows.line(s.SX1, s.SY1, s.SX2, s.SY2, eraseWord);
                }
            }
        }
        // Gathered here and handed over once: neighbouring extents share a cache line.
        Extent extent;
        float* const deltas = bandRowDeltas_[band].data();
        for (std::size_t i = shareBegin(band); i < shareBegin(band + 1); ++i) {
            lines_[i] = ProjectSegmentFast(segments[i], halfW, halfH);
            extent.add(lines_[i], longest);
            addRowCost(deltas, lines_[i], height, longest);
        }
        extents[band] = extent;
    };
    // Runs once, on the last thread to finish erasing, before any goes on.
    const auto splitForDrawing = [&]() noexcept {
        rowCost_.assign(static_cast<std::size_t>(height), 0.0f);
        float cost = 0.0f;
        for (int row = 0; row < height; ++row) {
            for (const std::vector<float>& deltas : bandRowDeltas_) {
                cost += deltas[static_cast<std::size_t>(row)];
            }
            rowCost_[static_cast<std::size_t>(row)] = std::max(cost, 0.0f);
        }
        drawBounds = splitByCost(rowCost_, bands);
    };
    const auto drawing = [&](std::size_t band) noexcept {
        for (std::size_t i = shareBegin(band); i < shareBegin(band + 1); ++i) {
            store(segments[i], lines_[i]);
        }
        const platform::CanvasRows rows = all.rows(drawBounds[band], drawBounds[band + 1]);
        for (const ScreenLine& line : lines_) {
            if (std::max(line.from.y, line.to.y) >= rows.top() &&
                std::min(line.from.y, line.to.y) < rows.bottom()) {
                rows.line(line.from.x, line.from.y, line.to.x, line.to.y, newWord);
            }
        }
    };

    std::barrier erased(bands, splitForDrawing);
    // This thread takes band 0 and any band whose thread could not be started.
    std::vector<std::size_t> ownBands{0};
    ownBands.reserve(bandCount);
    std::vector<std::jthread> workers;
    workers.reserve(bandCount - 1);
    for (std::size_t band = 1; band < bandCount; ++band) {
        try {
            workers.emplace_back([&, band] {
                erasing(band);
                erased.arrive_and_wait();
                drawing(band);
            });
        } catch (const std::system_error&) {
            ownBands.push_back(band);
            erased.arrive_and_drop();  // counted as here; this thread does its work first
        }
    }
    for (std::size_t band : ownBands) {
        erasing(band);
    }
    erased.arrive_and_wait();
    for (std::size_t band : ownBands) {
        drawing(band);
    }
    workers.clear();  // joins

    Extent extent;
    for (const Extent& part : extents) {
        extent.add(part);
    }
    return extent;
}

void DrawWireframe(platform::Canvas& canvas, geometry::TSegmentArray& segments,
                   platform::Color previousColor, platform::Color newColor) {
    WireframeDrawing().draw(canvas, segments, previousColor, newColor);
}

}  // namespace viewer
