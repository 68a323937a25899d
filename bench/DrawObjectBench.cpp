// The cost of one picture change: erase the previous picture by drawing it again, project
// every segment and draw it, on the display's canvas of 415 x 359 pixels. The same lines
// drawn with QPainter on a QImage give the baseline; the ratio is printed at the end.

#include "geometry/Mathcalc.h"
#include "platform/Canvas.h"
#include "viewer/Projection.h"
#include "viewer/WireframeDrawing.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>

#include <unistd.h>

namespace {

constexpr int kWidth = 415;
constexpr int kHeight = 359;
constexpr platform::Color kBack = 0x000000;
constexpr platform::Color kObject = 0x00FF00;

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

void setPerSegment(benchmark::State& state) {
    state.counters["per_segment"] = benchmark::Counter(
        static_cast<double>(state.range(0)),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// DrawObject's work on our canvas: erase, project, store, draw.
void BM_CanvasDrawObject(benchmark::State& state) {
    platform::Canvas canvas(kWidth, kHeight);
    geometry::TSegmentArray segments = makeObject(static_cast<int>(state.range(0)));
    viewer::DrawWireframe(canvas, segments, kBack, kObject);
    for (auto _ : state) {
        viewer::DrawWireframe(canvas, segments, kBack, kObject);
        benchmark::DoNotOptimize(canvas.bits());
    }
    setPerSegment(state);
}

// A whole timer tick of a held rotate button: turn by one degree, then DrawObject.
void BM_CanvasTick(benchmark::State& state) {
    platform::Canvas canvas(kWidth, kHeight);
    geometry::TSegmentArray segments = makeObject(static_cast<int>(state.range(0)));
    viewer::DrawWireframe(canvas, segments, kBack, kObject);
    for (auto _ : state) {
        geometry::RotateObject(segments, 0, 1, 0);
        viewer::DrawWireframe(canvas, segments, kBack, kObject);
        benchmark::DoNotOptimize(canvas.bits());
    }
    setPerSegment(state);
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
            const viewer::ScreenLine line = viewer::ProjectSegment(s, kWidth / 2, kHeight / 2);
            s.SX1 = line.from.x;
            s.SY1 = line.from.y;
            s.SX2 = line.to.x;
            s.SY2 = line.to.y;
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

BENCHMARK(BM_CanvasDrawObject)->Arg(12)->Arg(3000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QPainterDrawObject)->Arg(12)->Arg(3000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CanvasTick)->Arg(3000)->Unit(benchmark::kMicrosecond);

// Keeps the time of every run so that main can print the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so a saved report stays plain text.
    RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

    std::map<std::string, double> nanoseconds;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration) {
                nanoseconds[run.benchmark_name()] =
                    run.GetAdjustedRealTime() *
                    (run.time_unit == benchmark::kMicrosecond ? 1e3 : 1.0);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* n : {"12", "3000", "100000"}) {
        const auto canvas = reporter.nanoseconds.find(std::string("BM_CanvasDrawObject/") + n);
        const auto painter = reporter.nanoseconds.find(std::string("BM_QPainterDrawObject/") + n);
        if (canvas != reporter.nanoseconds.end() && painter != reporter.nanoseconds.end()) {
            std::printf("N = %6s: QPainter / canvas = %.1f\n", n, painter->second / canvas->second);
        }
    }
    benchmark::Shutdown();
    return 0;
}
