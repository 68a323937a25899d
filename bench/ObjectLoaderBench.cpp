/*
 * Times the viewer's load of two filled tables into a segment array, and beside it a bare fetch of
 * the line cells. Both benchmarks fill their tables before the timed loop from the same fixed
 * seed, so they read identical cells. Both count lines as items, so their rates compare directly.
 */
#include "editor/GridTables.h"
#include "geometry/Mathcalc.h"
#include "platform/text/StringGridModel.h"
#include "viewer/ObjectLoader.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <random>

namespace {

constexpr int kPoints = 999;
constexpr int kLines = 100'000;

// The largest object the editor takes: 999 points, and lines joining random pairs of them.
void fillTables(platform::StringGridModel& points, platform::StringGridModel& lines) {
    std::mt19937 engine(42);
    std::uniform_int_distribution<int> coordinate(-200, 200);
    std::uniform_int_distribution<int> point(1, kPoints);
    // Row 0 is left for headers and the last row stays empty for input, so 999 points take 1001
    // rows.
    points.setRowCount(kPoints + 2);
    for (int row = 1; row <= kPoints; ++row) {
        for (int col = 1; col <= 3; ++col) {
            points.setCell(col, row, QString::number(coordinate(engine)));
        }
    }
    lines.setRowCount(kLines + 2);
    for (int row = 1; row <= kLines; ++row) {
        // The two ends are drawn independently, so a line may join a point to itself.
        lines.setCell(1, row, QString::number(point(engine)));
        lines.setCell(2, row, QString::number(point(engine)));
    }
}

void BM_LoadLargestObject(benchmark::State& state) {
    platform::StringGridModel points(4, 2);
    platform::StringGridModel lines(3, 2);
    fillTables(points, lines);
    const editor::GridTables tables(points, lines);
    geometry::TSegmentArray segments;
    for (auto _ : state) {
        benchmark::DoNotOptimize(viewer::loadObjectCoordinates(tables, segments));
        // Makes the compiler treat the segments as read, so their writes cannot be dropped.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_LoadLargestObject)->Unit(benchmark::kMillisecond);

// The floor under any loader: fetching the two point numbers of every line from the table.
void BM_FetchLineCellsOnly(benchmark::State& state) {
    platform::StringGridModel points(4, 2);
    platform::StringGridModel lines(3, 2);
    fillTables(points, lines);
    for (auto _ : state) {
        qsizetype characters = 0;
        for (int row = 1; row <= kLines; ++row) {
            // Summing the lengths makes the result depend on both cells without parsing them.
            characters += lines.cell(1, row).size() + lines.cell(2, row).size();
        }
        benchmark::DoNotOptimize(characters);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_FetchLineCellsOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
