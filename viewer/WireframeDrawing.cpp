#include "viewer/WireframeDrawing.h"

#include "viewer/FastProjection.h"

#include <algorithm>
#include <latch>
#include <system_error>
#include <thread>

namespace viewer {

namespace {

// Costs in units of one pixel set by a line. A line costs its pixels and about this much
// again for its set-up; a filled pixel, written in a row with its neighbours, a fraction.
constexpr std::int64_t kLineSetUp = 24;
constexpr std::int64_t kFilledPixelsPerLinePixel = 6;
// Below this much work a thread's start costs more than it saves.
constexpr std::int64_t kWorkPerBand = 250'000;
constexpr int kMostBands = 8;

void store(geometry::TSegment& s, const ScreenLine& line) {
    s.SX1 = line.from.x;
    s.SY1 = line.from.y;
    s.SX2 = line.to.x;
    s.SY2 = line.to.y;
}

}  // namespace

void WireframeDrawing::Extent::add(const ScreenLine& line, int width, int height) {
    const std::int32_t x0 = line.from.x;
    const std::int32_t y0 = line.from.y;
    const std::int32_t x1 = line.to.x;
    const std::int32_t y1 = line.to.y;
    if ((x0 == x1 && y0 == y1) || std::max(x0, x1) < 0 || std::min(x0, x1) >= width ||
        std::max(y0, y1) < 0 || std::min(y0, y1) >= height) {
        return;  // sets no pixel
    }
    const int from = std::max(std::min(y0, y1), 0);
    const int to = std::min(std::max(y0, y1), height - 1) + 1;
    if (bottom <= top) {
        top = from;
        bottom = to;
    } else {
        top = std::min(top, from);
        bottom = std::max(bottom, to);
    }
    const std::int64_t dx = std::int64_t{x1} - x0;
    const std::int64_t dy = std::int64_t{y1} - y0;
    pixels +=
        std::min<std::int64_t>(std::max(std::llabs(dx), std::llabs(dy)), std::max(width, height));
}

void WireframeDrawing::Extent::add(const Extent& other) {
    if (other.bottom > other.top) {
        if (bottom <= top) {
            top = other.top;
            bottom = other.bottom;
        } else {
            top = std::min(top, other.top);
            bottom = std::max(bottom, other.bottom);
        }
    }
    pixels += other.pixels;
}

void WireframeDrawing::draw(platform::Canvas& canvas, geometry::TSegmentArray& segments,
                            platform::Color previousColor, platform::Color newColor) {
    // Either way, once the previous lines are drawn in previousColor the canvas holds that
    // colour alone.
    const bool plain = canvas.uniformColor() == previousColor;
    const bool onlyLastPicture = lastRevision_ != 0 && canvas.revision() == lastRevision_ &&
                                 background_ == previousColor && lastSegments_ == segments.data() &&
                                 lastCount_ == segments.size();
    const EraseBy erase = chooseErase(plain, onlyLastPicture, canvas.width(), segments.size());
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

WireframeDrawing::EraseBy WireframeDrawing::chooseErase(bool plain, bool onlyLastPicture, int width,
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
    const std::int64_t fill = std::int64_t{last_.bottom - last_.top} * width;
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
    const std::int32_t halfW = width / 2;
    const std::int32_t halfH = height / 2;
    const platform::CanvasRows rows = canvas.rows(0, height);

    const std::uint32_t eraseWord = platform::pixelWord(previousColor);
    if (erase == EraseBy::Fill) {
        rows.fill(last_.top, last_.bottom, eraseWord);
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
        extent.add(line, width, height);
    }
    return extent;
}

// Two phases, with all threads between them: each band erases its rows while the segments
// are projected share by share into lines_; then each band draws all new lines into its rows
// while the shares are stored into the segments, which no band reads any more.
WireframeDrawing::Extent WireframeDrawing::drawInBands(platform::Canvas& canvas,
                                                       geometry::TSegmentArray& segments,
                                                       EraseBy erase, platform::Color previousColor,
                                                       platform::Color newColor, int bands) {
    const int width = canvas.width();
    const int height = canvas.height();
    const std::int32_t halfW = width / 2;
    const std::int32_t halfH = height / 2;
    const std::uint32_t eraseWord = platform::pixelWord(previousColor);
    const std::uint32_t newWord = platform::pixelWord(newColor);
    const std::size_t count = segments.size();
    lines_.resize(count);

    std::vector<platform::CanvasRows> bandRows;
    bandRows.reserve(static_cast<std::size_t>(bands));
    for (int band = 0; band < bands; ++band) {
        bandRows.push_back(canvas.rows(height * band / bands, height * (band + 1) / bands));
    }
    std::vector<Extent> extents(static_cast<std::size_t>(bands));
    const Extent previous = last_;
    const auto shareBegin = [count, bands](int band) {
        return count * static_cast<std::size_t>(band) / static_cast<std::size_t>(bands);
    };

    const auto erasing = [&](int band) noexcept {
        const platform::CanvasRows& rows = bandRows[static_cast<std::size_t>(band)];
        if (erase == EraseBy::Fill) {
            rows.fill(previous.top, previous.bottom, eraseWord);
        } else if (erase == EraseBy::Redraw) {
            for (const geometry::TSegment& s : segments) {
                rows.line(s.SX1, s.SY1, s.SX2, s.SY2, eraseWord);
            }
        }
        Extent& extent = extents[static_cast<std::size_t>(band)];
        for (std::size_t i = shareBegin(band); i < shareBegin(band + 1); ++i) {
            lines_[i] = ProjectSegmentFast(segments[i], halfW, halfH);
            extent.add(lines_[i], width, height);
        }
    };
    const auto drawing = [&](int band) noexcept {
        for (std::size_t i = shareBegin(band); i < shareBegin(band + 1); ++i) {
            store(segments[i], lines_[i]);
        }
        const platform::CanvasRows& rows = bandRows[static_cast<std::size_t>(band)];
        for (const ScreenLine& line : lines_) {
            rows.line(line.from.x, line.from.y, line.to.x, line.to.y, newWord);
        }
    };

    std::latch erased(bands);
    // This thread takes band 0 and any band whose thread could not be started.
    std::vector<int> ownBands{0};
    ownBands.reserve(static_cast<std::size_t>(bands));
    std::vector<std::jthread> workers;
    workers.reserve(static_cast<std::size_t>(bands - 1));
    for (int band = 1; band < bands; ++band) {
        try {
            workers.emplace_back([&, band] {
                erasing(band);
                erased.arrive_and_wait();
                drawing(band);
            });
        } catch (const std::system_error&) {
            ownBands.push_back(band);
        }
    }
    for (int band : ownBands) {
        erasing(band);
    }
    erased.arrive_and_wait(static_cast<std::ptrdiff_t>(ownBands.size()));
    for (int band : ownBands) {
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
