// The cost of one picture change: erase the previous picture, project every segment and draw
// it, on the display's canvas of 415 x 359 pixels, against three references measured in the
// same run: the floor, which writes the same erase and draw pixels from precomputed address
// lists and nothing else; the picture's floor, one store to each pixel the picture sets (for
// a big picture the address lists stream from memory, and the picture itself is all that any
// drawing must write); and QPainter drawing the same lines on a QImage. The ratios are
// printed at the end, lines per object size:
//   N = <n>: canvas / floor = <ratio>, QPainter / canvas = <ratio>, floor ns/pixel = <ns>
//   N = <n>: canvas / picture floor = <ratio>, one thread / picture floor = <ratio>
// BM_DemoTick is a tick of the demo with its largest object (999 points, 100,000 lines, as
// TickRateBench types it), turned and drawn (BM_DemoTickTurnedWhileDrawing: turned by the
// drawing); BM_DemoTurn and BM_DemoTurnEachEnd its turn
// alone, each point once and each end on its own. BM_DemoLinesOverPicture/<parts> is the part
// of such a tick that finds nothing to set: the lines of a demo picture, in that many parts,
// each part passed over a mask of tiles of the whole canvas that holds that picture already,
// one part after the other (two cores take one each); BM_DemoLinesOverPictureInBands/2 the
// same with every line passed over each of two bands of rows instead.
// --cores=N runs it on N of the cores, as on a smaller machine.
// Times are wall-clock, since the canvas may draw on several cores; of repeated runs
// (--benchmark_repetitions=N) the quickest counts, as the one least disturbed by others.

#include "bench/CoresFlag.h"
#include "drawing/Canvas.h"
#include "drawing/Projection.h"
#include "drawing/TileMask.h"
#include "drawing/WireframeDrawing.h"
#include "geometry/Mathcalc.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kWidth = 415;
constexpr int kHeight = 359;
constexpr drawing::Color kBack = 0x000000;
constexpr drawing::Color kObject = 0x00FF00;
const std::vector<std::int64_t> kSizes{12, 3000, 100000};

// Segments about 110 pixels long on the screen, spread over the display near z = 0.
geometry::TSegmentArray makeObject(int count) {
    std::mt19937 rng(static_cast<unsigned>(count));
    std::uniform_real_distribution<double> centre(-140.0, 140.0);
    std::uniform_real_distribution<double> depth(-30.0, 30.0);
    std::uniform_real_distribution<double> angle(0.0, 2.0 * 3.14159265358979);
    geometry::TSegmentArray segments(static_cast<std::size_t>(count));
    for (geometry::TSegment& s : segments) {
        const double cx = centre(rng) * 0.9;
        const double cy = centre(rng) * 0.75;
        const double a = angle(rng);
        s.X1 = cx - 55.0 * std::cos(a);
        s.Y1 = cy - 55.0 * std::sin(a);
        s.Z1 = depth(rng);
        s.X2 = cx + 55.0 * std::cos(a);
        s.Y2 = cy + 55.0 * std::sin(a);
        s.Z2 = depth(rng);
    }
    return segments;
}

// The display as RepaintDisplay leaves it: filled with the background.
drawing::Canvas filledDisplay() {
    drawing::Canvas canvas(kWidth, kHeight);
    canvas.setBrushSolid();
    canvas.setBrushColor(kBack);
    canvas.rectangle(-1, -1, kWidth + 1, kHeight + 1);
    return canvas;
}

void setPerSegment(benchmark::State& state) {
    state.counters["per_segment"] = benchmark::Counter(
        static_cast<double>(state.range(0)),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Tick after tick with one way of drawing: erase, project, store, draw.
void drawTickAfterTick(benchmark::State& state, drawing::WireframeDrawing::Strategy strategy) {
    drawing::Canvas canvas = filledDisplay();
    geometry::TSegmentArray segments = makeObject(static_cast<int>(state.range(0)));
    drawing::WireframeDrawing drawing(strategy);
    drawing.draw(canvas, segments, kBack, kObject);
    for (auto _ : state) {
        drawing.draw(canvas, segments, kBack, kObject);
        benchmark::DoNotOptimize(canvas.bits());
    }
    setPerSegment(state);
}

// DrawObject's work on our canvas as the window does it.
void BM_CanvasDrawObject(benchmark::State& state) {
    drawTickAfterTick(state, {});
}

// The same with the erase always by redraw and one thread: the line stepper and the
// projection alone.
void BM_CanvasRedrawOneThread(benchmark::State& state) {
    drawTickAfterTick(state, {drawing::WireframeDrawing::Erase::Redraw, 1});
}

// The same on one thread: how much the helper threads add.
void BM_CanvasDrawObjectOneThread(benchmark::State& state) {
    drawTickAfterTick(state, {drawing::WireframeDrawing::Erase::Cheaper, 1});
}

// A whole timer tick of a held rotate button: turn by one degree, then DrawObject.
void BM_CanvasTick(benchmark::State& state) {
    drawing::Canvas canvas = filledDisplay();
    geometry::TSegmentArray segments = makeObject(static_cast<int>(state.range(0)));
    drawing::WireframeDrawing drawing;
    drawing.draw(canvas, segments, kBack, kObject);
    for (auto _ : state) {
        geometry::RotateObject(segments, 0, 1, 0);
        drawing.draw(canvas, segments, kBack, kObject);
        benchmark::DoNotOptimize(canvas.bits());
    }
    setPerSegment(state);
}

// The demo's largest object as TickRateBench types it into the editor: 999 points in
// -200..200 and 100,000 lines between random pairs of them, z mirrored as the load leaves it.
geometry::TSegmentArray makeDemoObject() {
    constexpr int kPoints = 999;
    constexpr int kLines = 100'000;
    std::mt19937 engine(42);
    std::uniform_int_distribution<int> coordinate(-200, 200);
    std::uniform_int_distribution<int> point(1, kPoints);
    std::vector<std::array<double, 3>> points(kPoints);
    for (std::array<double, 3>& p : points) {
        for (double& c : p) {
            c = coordinate(engine);
        }
    }
    geometry::TSegmentArray segments(kLines);
    for (geometry::TSegment& s : segments) {
        const std::array<double, 3>& a = points[static_cast<std::size_t>(point(engine) - 1)];
        const std::array<double, 3>& b = points[static_cast<std::size_t>(point(engine) - 1)];
        s.X1 = a[0];
        s.Y1 = a[1];
        s.Z1 = -a[2];
        s.X2 = b[0];
        s.Y2 = b[1];
        s.Z2 = -b[2];
    }
    return segments;
}

// Demo ticks with that object drawn by `drawing`: one step of a move about all three axes,
// then DrawObject.
void runDemoTicks(benchmark::State& state, drawing::WireframeDrawing& drawing) {
    drawing::Canvas canvas = filledDisplay();
    geometry::TSegmentArray segments = makeDemoObject();
    geometry::SharedEnds ends;
    drawing.draw(canvas, segments, kBack, kObject);
    for (auto _ : state) {
        geometry::RotateObject(segments, 1, -1, 1, ends);
        drawing.draw(canvas, segments, kBack, kObject);
        benchmark::DoNotOptimize(canvas.bits());
    }
}

void BM_DemoTick(benchmark::State& state) {
    drawing::WireframeDrawing drawing;
    runDemoTicks(state, drawing);
}

// The same, the turn made by the drawing in its pass over the segments, as the window's tick
// makes it.
void BM_DemoTickTurnedWhileDrawing(benchmark::State& state) {
    drawing::Canvas canvas = filledDisplay();
    geometry::TSegmentArray segments = makeDemoObject();
    drawing::WireframeDrawing drawing;
    drawing.draw(canvas, segments, kBack, kObject);
    const geometry::Turn turn(1, -1, 1);
    for (auto _ : state) {
        drawing.draw(canvas, segments, turn, kBack, kObject);
        benchmark::DoNotOptimize(canvas.bits());
    }
}

// The same, the picture gathered in tiles always, on one thread or in two shares.
void BM_DemoTickByTiles(benchmark::State& state) {
    using Drawing = drawing::WireframeDrawing;
    Drawing drawing(
        {Drawing::Erase::Cheaper, static_cast<int>(state.range(0)), Drawing::Tiles::Always});
    runDemoTicks(state, drawing);
}

// The turn of a demo tick alone, each point once and each end on its own.
void BM_DemoTurn(benchmark::State& state) {
    geometry::TSegmentArray segments = makeDemoObject();
    geometry::SharedEnds ends;
    for (auto _ : state) {
        geometry::RotateObject(segments, 1, -1, 1, ends);
        benchmark::DoNotOptimize(segments.data());
    }
}

void BM_DemoTurnEachEnd(benchmark::State& state) {
    geometry::TSegmentArray segments = makeDemoObject();
    for (auto _ : state) {
        geometry::RotateObject(segments, 1, -1, 1);
        benchmark::DoNotOptimize(segments.data());
    }
}

// The lines of a picture the demo reaches after some ticks, which fills nearly all of the
// display, and that picture.
std::vector<drawing::CanvasLine> demoPictureLines(drawing::Canvas& canvas) {
    geometry::TSegmentArray segments = makeDemoObject();
    drawing::WireframeDrawing drawing;
    const geometry::Turn turn(1, -1, 1);
    for (int tick = 0; tick < 30; ++tick) {
        drawing.draw(canvas, segments, turn, kBack, kObject);
    }
    std::vector<drawing::CanvasLine> lines;
    lines.reserve(segments.size());
    for (const geometry::TSegment& s : segments) {
        lines.push_back({s.SX1, s.SY1, s.SX2, s.SY2});
    }
    return lines;
}

// Each mask takes the picture, then its part of the lines (`parts`) or all of them.
void passOverPicture(benchmark::State& state, std::vector<drawing::TileMask>& masks,
                     const drawing::Canvas& canvas, const std::vector<drawing::CanvasLine>& lines,
                     bool parts) {
    const std::uint32_t word = drawing::pixelWord(kObject);
    for (auto _ : state) {
        for (std::size_t k = 0; k < masks.size(); ++k) {
            masks[k].clear();
            masks[k].setWhere(canvas.bits(), word);
            const std::size_t from = parts ? lines.size() * k / masks.size() : 0;
            const std::size_t to = parts ? lines.size() * (k + 1) / masks.size() : lines.size();
            masks[k].lines(lines.data() + from, to - from);
        }
        benchmark::DoNotOptimize(masks.data());
    }
    state.counters["per_line"] = benchmark::Counter(
        static_cast<double>(lines.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_DemoLinesOverPicture(benchmark::State& state) {
    drawing::Canvas canvas = filledDisplay();
    const std::vector<drawing::CanvasLine> lines = demoPictureLines(canvas);
    const auto parts = static_cast<std::size_t>(state.range(0));
    std::vector<drawing::TileMask> masks(parts, drawing::TileMask(kWidth, 0, kHeight));
    passOverPicture(state, masks, canvas, lines, true);
}

void BM_DemoLinesOverPictureInBands(benchmark::State& state) {
    drawing::Canvas canvas = filledDisplay();
    const std::vector<drawing::CanvasLine> lines = demoPictureLines(canvas);
    // Split at whole rows of tiles.
    const auto bands = static_cast<int>(state.range(0));
    const int tileRows =
        (kHeight + drawing::TileMask::kTileSize - 1) / drawing::TileMask::kTileSize;
    const auto bandTop = [&](int band) {
        return std::min(tileRows * band / bands * drawing::TileMask::kTileSize, kHeight);
    };
    std::vector<drawing::TileMask> masks;
    for (int band = 0; band < bands; ++band) {
        masks.emplace_back(kWidth, bandTop(band), bandTop(band + 1));
    }
    passOverPicture(state, masks, canvas, lines, false);
}

// The addresses of the pixels a line sets, by the line rule written out step by step.
void appendLinePixels(std::vector<std::uint32_t>& addresses, std::int64_t x0, std::int64_t y0,
                      std::int64_t x1, std::int64_t y1) {
    const std::int64_t dx = x1 - x0;
    const std::int64_t dy = y1 - y0;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t dMajor = std::llabs(xMajor ? dx : dy);
    const std::int64_t dMinor = std::llabs(xMajor ? dy : dx);
    for (std::int64_t i = 0; i < dMajor; ++i) {
        const std::int64_t along = i * ((xMajor ? dx : dy) < 0 ? -1 : 1);
        const std::int64_t across =
            (2 * i * dMinor + dMajor) / (2 * dMajor) * ((xMajor ? dy : dx) < 0 ? -1 : 1);
        const std::int64_t x = x0 + (xMajor ? along : across);
        const std::int64_t y = y0 + (xMajor ? across : along);
        if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) {
            addresses.push_back(static_cast<std::uint32_t>(y * kWidth + x));
        }
    }
}

// The floor: the erase pixels and then the draw pixels of one DrawObject, written from
// lists made beforehand; checked once to give exactly the canvas's picture.
void BM_Floor(benchmark::State& state) {
    drawing::Canvas canvas = filledDisplay();
    geometry::TSegmentArray segments = makeObject(static_cast<int>(state.range(0)));
    drawing::drawWireframe(canvas, segments, kBack, kObject);
    std::vector<std::uint32_t> erase;
    std::vector<std::uint32_t> draw;
    for (const geometry::TSegment& s : segments) {
        appendLinePixels(erase, s.SX1, s.SY1, s.SX2, s.SY2);
    }
    draw = erase;  // the same picture again, as in BM_CanvasDrawObject

    std::vector<std::uint32_t> pixels(canvas.bits(), canvas.bits() + kWidth * kHeight);
    const std::uint32_t back = drawing::pixelWord(kBack);
    const std::uint32_t object = drawing::pixelWord(kObject);
    const auto writeAll = [&] {
        std::uint32_t* const p = pixels.data();
        for (const std::uint32_t address : erase) {
            p[address] = back;
        }
        for (const std::uint32_t address : draw) {
            p[address] = object;
        }
    };
    writeAll();
    if (!std::equal(pixels.begin(), pixels.end(), canvas.bits())) {
        state.SkipWithError("the address lists do not give the canvas's picture");
        return;
    }
    for (auto _ : state) {
        writeAll();
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    setPerSegment(state);
    state.counters["pixels"] = static_cast<double>(erase.size() + draw.size());
}

// The picture's floor: one store to each pixel the picture sets, from a list made beforehand.
void BM_PictureFloor(benchmark::State& state) {
    drawing::Canvas canvas = filledDisplay();
    geometry::TSegmentArray segments = makeObject(static_cast<int>(state.range(0)));
    drawing::drawWireframe(canvas, segments, kBack, kObject);
    const std::uint32_t object = drawing::pixelWord(kObject);
    std::vector<std::uint32_t> set;
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(kWidth * kHeight); ++i) {
        if (canvas.bits()[i] == object) {
            set.push_back(i);
        }
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth * kHeight),
                                      drawing::pixelWord(kBack));
    for (auto _ : state) {
        std::uint32_t* const p = pixels.data();
        for (const std::uint32_t address : set) {
            p[address] = object;
        }
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    if (!std::equal(pixels.begin(), pixels.end(), canvas.bits())) {
        state.SkipWithError("the list does not give the canvas's picture");
        return;
    }
    setPerSegment(state);
    state.counters["pixels"] = static_cast<double>(set.size());
}

// The same erase, projection and lines with QPainter on a 32-bit QImage.
void BM_QPainterDrawObject(benchmark::State& state) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    geometry::TSegmentArray segments = makeObject(static_cast<int>(state.range(0)));
    const QPen erase(QColor(0, 0, 0), 0);
    const QPen draw(QColor(0, 255, 0), 0);
    auto paint = [&] {
        QPainter painter(&image);
        painter.setPen(erase);
        for (const geometry::TSegment& s : segments) {
            painter.drawLine(s.SX1, s.SY1, s.SX2, s.SY2);
        }
        painter.setPen(draw);
        for (geometry::TSegment& s : segments) {
            const drawing::CanvasLine line = drawing::projectSegment(s, kWidth / 2, kHeight / 2);
            s.SX1 = line.x0;
            s.SY1 = line.y0;
            s.SX2 = line.x1;
            s.SY2 = line.y1;
            painter.drawLine(s.SX1, s.SY1, s.SX2, s.SY2);
        }
    };
    paint();
    for (auto _ : state) {
        paint();
        benchmark::DoNotOptimize(image.constBits());
    }
    setPerSegment(state);
}

BENCHMARK(BM_Floor)->ArgsProduct({kSizes})->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PictureFloor)->ArgsProduct({kSizes})->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_CanvasDrawObject)->ArgsProduct({kSizes})->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_CanvasDrawObjectOneThread)
    ->ArgsProduct({kSizes})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(BM_CanvasRedrawOneThread)
    ->ArgsProduct({kSizes})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(BM_QPainterDrawObject)
    ->ArgsProduct({kSizes})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(BM_CanvasTick)->Arg(3000)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_DemoTick)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_DemoTickTurnedWhileDrawing)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_DemoTickByTiles)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_DemoLinesOverPicture)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_DemoLinesOverPictureInBands)->Arg(2)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_DemoTurn)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_DemoTurnEachEnd)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Keeps the time and the pixel count of every run so that main can print the ratios; of
// repeated runs, the quickest.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so a saved report stays plain text.
    RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

    std::map<std::string, double> nanoseconds;
    std::map<std::string, double> pixels;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) {
                continue;
            }
            const std::string name = run.run_name.function_name + "/" + run.run_name.args;
            const double ns =
                run.GetAdjustedRealTime() * (run.time_unit == benchmark::kMicrosecond ? 1e3 : 1.0);
            const auto known = nanoseconds.find(name);
            if (known == nanoseconds.end() || ns < known->second) {
                nanoseconds[name] = ns;
            }
            if (const auto counted = run.counters.find("pixels"); counted != run.counters.end()) {
                pixels[name] = counted->second;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    const double* find(const std::string& name) const {
        const auto found = nanoseconds.find(name);
        return found == nanoseconds.end() ? nullptr : &found->second;
    }
};

}  // namespace

int main(int argc, char** argv) {
    bench::takeCoresFlag(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const std::int64_t size : kSizes) {
        const std::string n = std::to_string(size);
        const double* floor = reporter.find("BM_Floor/" + n);
        const double* canvas = reporter.find("BM_CanvasDrawObject/" + n);
        const double* painter = reporter.find("BM_QPainterDrawObject/" + n);
        const double* redraw = reporter.find("BM_CanvasRedrawOneThread/" + n);
        const double* oneThread = reporter.find("BM_CanvasDrawObjectOneThread/" + n);
        if (floor != nullptr && canvas != nullptr && painter != nullptr) {
            std::printf(
                "N = %s: canvas / floor = %.2f, QPainter / canvas = %.1f, floor ns/pixel = %.2f\n",
                n.c_str(), *canvas / *floor, *painter / *canvas,
                *floor / reporter.pixels["BM_Floor/" + n]);
        }
        if (floor != nullptr && oneThread != nullptr) {
            std::printf("N = %s: one thread / floor = %.2f\n", n.c_str(), *oneThread / *floor);
        }
        if (floor != nullptr && redraw != nullptr) {
            std::printf("N = %s: redraw on one thread / floor = %.2f\n", n.c_str(),
                        *redraw / *floor);
        }
        const double* picture = reporter.find("BM_PictureFloor/" + n);
        if (picture != nullptr && canvas != nullptr && oneThread != nullptr) {
            std::printf(
                "N = %s: canvas / picture floor = %.2f, one thread / picture floor = %.2f\n",
                n.c_str(), *canvas / *picture, *oneThread / *picture);
        }
    }
    benchmark::Shutdown();
    return 0;
}
