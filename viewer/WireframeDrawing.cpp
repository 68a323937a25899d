#include "viewer/WireframeDrawing.h"

#include "viewer/FastProjection.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <functional>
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

// Asking for the cores reads a file: once is enough.
int machineCores() {
    static const int cores = std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
    return cores;
}

platform::CanvasLine canvasLine(const ScreenLine& line) {
    return {line.from.x, line.from.y, line.to.x, line.to.y};
}

platform::CanvasLine storedLine(const geometry::TSegment& s) {
    return {s.SX1, s.SY1, s.SX2, s.SY2};
}

void store(geometry::TSegment& s, const platform::CanvasLine& line) {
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

    const auto started = std::chrono::steady_clock::now();
    const std::int64_t work = last_.pixels;
    last_ = bands == 1 ? drawInOneThread(canvas, segments, erase, previousColor, newColor)
                       : drawInBands(canvas, segments, erase, previousColor, newColor, bands);
    canvas.setPenColor(newColor);
    if (strategy_.bands <= 0 && work >= kWorkPerBand) {
        const auto taken = std::chrono::steady_clock::now() - started;
        timings_.add(bands > 1, std::chrono::duration<double, std::nano>(taken).count() /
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

int WireframeDrawing::chooseBands(int height) {
    int bands = strategy_.bands;
    if (bands <= 0) {
        // The picture changes little from one call to the next: the last one's size tells.
        // Whether bands pay depends on the machine: on cores that share their units or are
        // busy with other work they cost more than they save. So the bands by core are
        // timed against one thread, and the quicker is taken.
        const std::int64_t work = 2 * last_.pixels;
        const int byCores = std::clamp(machineCores(), 1, kMostBands);
        bands = work < 2 * kWorkPerBand || byCores == 1 || !timings_.bandsQuicker() ? 1 : byCores;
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
    const std::size_t count = segments.size();
    lines_.resize(count);
    rowCost_.clear();

    const std::uint32_t eraseWord = platform::pixelWord(previousColor);
    if (erase == EraseBy::Fill) {
        rows.fill(last_.top, std::int64_t{last_.bottom} + 1, eraseWord);
    } else if (erase == EraseBy::Redraw) {
        for (std::size_t i = 0; i < count; ++i) {
            lines_[i] = storedLine(segments[i]);
        }
        rows.lines(lines_.data(), count, eraseWord);
    }

    // Projected in one pass and drawn in the next: neither waits on the other's latencies.
    Extent extent;
    // By blocks, kept apart from what is done with them: a line just returned and then read
    // as a whole would come back from the stack in a way the processor cannot forward.
    constexpr std::size_t kBlock = 256;
    std::array<ScreenLine, kBlock> projected;
    for (std::size_t begin = 0; begin < count; begin += kBlock) {
        const std::size_t size = std::min(kBlock, count - begin);
        for (std::size_t k = 0; k < size; ++k) {
            projected[k] = projectSegmentFast(segments[begin + k], halfW, halfH);
        }
        for (std::size_t k = 0; k < size; ++k) {
            const platform::CanvasLine line = canvasLine(projected[k]);
            store(segments[begin + k], line);
            lines_[begin + k] = line;
            extent.add(line, longest);
        }
    }
    rows.lines(lines_.data(), count, platform::pixelWord(newColor));
    return extent;
}

// Two phases, each in parts that this thread and the helpers take as they come free. First
// the rows of each band are erased, and each share of the segments is projected into the
// segments and lines_; then each band draws every new line that crosses it, clipped to it.
// The bands are split where they get about equal work, as the last picture's cost row by
// row tells.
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
    const std::size_t shareCount = bandCount;
    lines_.resize(count);
    shareRowCosts_.resize(shareCount);
    for (std::vector<float>& costs : shareRowCosts_) {
        costs.assign(static_cast<std::size_t>(height), 0.0f);
    }

    const Extent previous = last_;
    const bool costKnown = rowCost_.size() == static_cast<std::size_t>(height);
    std::vector<float> even(static_cast<std::size_t>(height), 1.0f);
    const std::vector<int> drawBounds = splitByCost(costKnown ? rowCost_ : even, bands);
    if (erase == EraseBy::Fill) {
        // A fill costs the same in every row it fills.
        const int from = std::clamp(previous.top, 0, height);
        std::fill(even.begin(), even.begin() + from, 0.0f);
        std::fill(even.begin() + from + previous.rowsOn(height), even.end(), 0.0f);
    }
    const std::vector<int> eraseBounds =
        erase == EraseBy::Redraw && costKnown ? drawBounds : splitByCost(even, bands);
    std::vector<Extent> extents(shareCount);
    const platform::CanvasRows all = canvas.rows(0, height);
    const auto shareBegin = [count, shareCount](std::size_t share) {
        return count * share / shareCount;
    };

    // The old lines apart, so that the segments can take the new ones at once.
    if (erase == EraseBy::Redraw) {
        oldLines_.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            oldLines_[i] = storedLine(segments[i]);
        }
    }

    const std::function<void(std::size_t)> eraseAndProject = [&](std::size_t part) noexcept {
        if (part < bandCount) {
            const platform::CanvasRows rows = all.rows(eraseBounds[part], eraseBounds[part + 1]);
            if (erase == EraseBy::Fill) {
                rows.fill(previous.top, std::int64_t{previous.bottom} + 1, eraseWord);
            } else if (erase == EraseBy::Redraw) {
                rows.lines(oldLines_.data(), count, eraseWord);
            }
            return;
        }
        const std::size_t share = part - bandCount;
        // Gathered here and handed over once: neighbouring extents share a cache line.
        Extent extent;
        float* const rowCost = shareRowCosts_[share].data();
        for (std::size_t i = shareBegin(share); i < shareBegin(share + 1); ++i) {
            const platform::CanvasLine line =
                canvasLine(projectSegmentFast(segments[i], halfW, halfH));
            store(segments[i], line);
            lines_[i] = line;
            extent.add(line, longest);
            const std::int32_t low = std::min(line.y0, line.y1);
            const std::int32_t high = std::max(line.y0, line.y1);
            if ((line.x0 == line.x1 && line.y0 == line.y1) || high < 0 || low >= height ||
                std::max(line.x0, line.x1) < 0 || std::min(line.x0, line.x1) >= width) {
                continue;  // sets no pixel
            }
            const std::int64_t dx = std::llabs(std::int64_t{line.x1} - line.x0);
            rowCost[(std::max(low, 0) + std::min(high, height - 1)) / 2] += static_cast<float>(
                std::min(std::max<std::int64_t>(dx, high - low), longest) + kLineSetUp);
        }
        extents[share] = extent;
    };
    const std::function<void(std::size_t)> drawBand = [&](std::size_t band) noexcept {
        all.rows(drawBounds[band], drawBounds[band + 1]).lines(lines_.data(), count, newWord);
    };
    if (!helpers_) {
        helpers_ = std::make_unique<WireframeDrawingHelpers>(machineCores() - 1);
    }
    helpers_->run(bandCount + shareCount, eraseAndProject);
    helpers_->run(bandCount, drawBand);

    rowCost_.assign(static_cast<std::size_t>(height), 0.0f);
    for (const std::vector<float>& costs : shareRowCosts_) {
        for (std::size_t row = 0; row < costs.size(); ++row) {
            rowCost_[row] += costs[row];
        }
    }
    Extent extent;
    for (const Extent& part : extents) {
        extent.add(part);
    }
    return extent;
}

void drawWireframe(platform::Canvas& canvas, geometry::TSegmentArray& segments,
                   platform::Color previousColor, platform::Color newColor) {
    WireframeDrawing().draw(canvas, segments, previousColor, newColor);
}

}  // namespace viewer
