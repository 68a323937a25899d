// A screen reader's reading of a table of 1,000 to 2,000,000,000 rows: a cell far down with its
// row label, and the cursor's moves reported as the focus. Each must cost the same at every
// length, as no step goes through the rows.

#include "platform/grid/StringGrid.h"
#include "tests/support/AccessibilityRecorder.h"

#include <QAccessible>
#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kCols = 4;

std::unique_ptr<platform::StringGrid> pointTable(int rows) {
    auto grid = std::make_unique<platform::StringGrid>(kCols, rows);
    grid->resize(145, 175);
    grid->model()->setRowLabelPrefix(QStringLiteral("P"));
    grid->model()->setCell(kCols - 1, rows - 2, QStringLiteral("-200"));
    return grid;
}

void BM_ReadACellFarDown(benchmark::State& state) {
    const auto rows = static_cast<int>(state.range(0));
    const std::unique_ptr<platform::StringGrid> grid = pointTable(rows);
    QAccessibleTableInterface* table =
        QAccessible::queryAccessibleInterface(grid.get())->tableInterface();
    for (auto _ : state) {
        QAccessibleInterface* cell = table->cellAt(rows - 3, kCols - 2);
        benchmark::DoNotOptimize(cell->text(QAccessible::Name));
        benchmark::DoNotOptimize(table->rowDescription(rows - 3));
    }
    if (table->cellAt(rows - 3, kCols - 2)->text(QAccessible::Name) != QStringLiteral("-200")) {
        state.SkipWithError("the cell did not read its text");
    }
}
BENCHMARK(BM_ReadACellFarDown)->Arg(1000)->Arg(1000000)->Arg(2000000000);

// The cursor stepping between the last two rows of a shown, focused table.
void BM_CursorMoveReportedAsFocus(benchmark::State& state) {
    const auto rows = static_cast<int>(state.range(0));
    const std::unique_ptr<platform::StringGrid> grid = pointTable(rows);
    grid->show();
    QApplication::setActiveWindow(grid.get());
    grid->setFocus();
    support::AccessibilityRecorder recorder;
    platform::StringGridModel& model = *grid->model();
    int moves = 0;
    for (auto _ : state) {
        model.setRow(rows - 1 - (moves++ % 2));
        recorder.clear();
    }
    model.setRow(1);
    if (recorder.reports(QAccessible::Focus).size() != 1) {
        state.SkipWithError("a move was not reported");
    }
    state.SetItemsProcessed(moves);
}
BENCHMARK(BM_CursorMoveReportedAsFocus)->Arg(1000)->Arg(1000000)->Arg(2000000000);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
