// Saving the picture of a 1.6 M-line object as SVG and as PDF, the lines as the display stores
// them, and the worksheet of an object of 100,000 points and lines, against the floor: writing
// the same number of bytes to the same kind of file in 64 KiB pieces, in the same run. The
// ratios are printed at the end:
//   SVG: <ms> for <MB>, floor <ms>: <ratio> × the floor
// Of repeated runs (--benchmark_repetitions=N) the quickest counts.

#include "viewer/PictureExport.h"
#include "viewer/PicturePainting.h"
#include "viewer/WorksheetPainting.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr std::size_t kLines = 1600000;
// The worksheet lists every row: of 100,000 points and lines, some 760 pages.
constexpr std::size_t kWorksheetRows = 100000;
constexpr std::size_t kPiece = 1 << 16;

// Lines about 110 pixels long spread over the display, as the drawing benchmark's objects.
const viewer::PictureLines& bigPicture() {
    static const viewer::PictureLines picture = [] {
        viewer::PictureLines p{415, 359, 0x00FF00, 0x000000, {}};
        std::mt19937 rng(1600000);
        std::uniform_int_distribution<int> x(0, 414);
        std::uniform_int_distribution<int> y(0, 358);
        std::uniform_int_distribution<int> d(-78, 78);
        p.lines.resize(kLines);
        for (drawing::CanvasLine& l : p.lines) {
            l.x0 = x(rng);
            l.y0 = y(rng);
            l.x1 = l.x0 + d(rng);
            l.y1 = l.y0 + d(rng);
        }
        return p;
    }();
    return picture;
}

// A file in the temporary folder that the bytes go to, as Save's file would take them.
class ScratchFile {
public:
    ScratchFile() : name_("/tmp/gralon-picture-bench-" + std::to_string(::getpid())) {}
    ~ScratchFile() { std::remove(name_.c_str()); }
    std::FILE* open() const { return std::fopen(name_.c_str(), "wb"); }

private:
    std::string name_;
};

struct Figures {
    double seconds = 0;
    double bytes = 0;
    double floorSeconds = 0;
};
std::map<std::string, Figures>& figures() {
    static std::map<std::string, Figures> all;
    return all;
}

template <class Write>
void measure(benchmark::State& state, const std::string& name, Write write) {
    const ScratchFile scratch;
    std::size_t bytes = 0;
    double best = 1e300;
    for (auto _ : state) {
        std::FILE* file = scratch.open();
        bytes = 0;
        const auto start = std::chrono::steady_clock::now();
        write([&](std::string_view piece) {
            std::fwrite(piece.data(), 1, piece.size(), file);
            bytes += piece.size();
        });
        std::fclose(file);
        best = std::min(
            best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    // The floor: as many bytes to the same file in pieces of 64 KiB, quickest of three.
    const std::string block(kPiece, 'x');
    double floor = 1e300;
    for (int round = 0; round < 3; ++round) {
        std::FILE* file = scratch.open();
        const auto start = std::chrono::steady_clock::now();
        for (std::size_t done = 0; done < bytes; done += kPiece) {
            std::fwrite(block.data(), 1, std::min(kPiece, bytes - done), file);
        }
        std::fclose(file);
        floor = std::min(
            floor, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    Figures& f = figures()[name];
    if (f.seconds == 0 || best < f.seconds) {
        f = {best, static_cast<double>(bytes), floor};
    }
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["floor_ms"] = floor * 1e3;
    state.counters["ratio"] = best / floor;
}

void BM_Svg(benchmark::State& state) {
    measure(state, "SVG",
            [](const platform::ByteSink& sink) { viewer::writeSvg(bigPicture(), sink); });
}
BENCHMARK(BM_Svg)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_Pdf(benchmark::State& state) {
    measure(state, "PDF",
            [](const platform::ByteSink& sink) { viewer::writePdf(bigPicture(), sink); });
}
BENCHMARK(BM_Pdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// A worksheet of an object as typed, its points and lines in the three views and both tables.
const viewer::TypedObject& bigObject() {
    static const viewer::TypedObject object = [] {
        viewer::TypedObject o;
        std::mt19937 rng(1600001);
        std::uniform_int_distribution<int> coordinate(-200, 200);
        std::uniform_int_distribution<int> point(1, static_cast<int>(kWorksheetRows));
        o.points.resize(kWorksheetRows);
        for (viewer::TypedPoint& p : o.points) {
            p = {coordinate(rng), coordinate(rng), coordinate(rng)};
        }
        o.lines.resize(kWorksheetRows);
        for (viewer::TypedLine& l : o.lines) {
            l = {point(rng), point(rng)};
        }
        return o;
    }();
    return object;
}

void BM_Worksheet(benchmark::State& state) {
    const viewer::WorksheetContent content{bigObject(), bigPicture(), QStringLiteral("gross.obj"),
                                           QDate(2026, 12, 19)};
    measure(state, "Worksheet",
            [&](const platform::ByteSink& sink) { viewer::writeWorksheetPdf(content, {}, sink); });
}
BENCHMARK(BM_Worksheet)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    // The PDF writer needs fonts from a GUI application; no window is shown.
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    for (const auto& [name, f] : figures()) {
        std::printf("%s: %.0f ms for %.1f MB, floor %.1f ms: %.1f x the floor\n", name.c_str(),
                    f.seconds * 1e3, f.bytes / 1e6, f.floorSeconds * 1e3,
                    f.seconds / f.floorSeconds);
    }
    benchmark::Shutdown();
    return 0;
}
