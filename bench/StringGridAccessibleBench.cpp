// A screen reader's reading of a table of 1,000 to 2,000,000,000 rows: a cell far down with its
// row label, the cursor's moves reported as the focus, all children at once (as AT-SPI's
// GetChildren asks), and a walk down a column, cell by cell. Each must cost the same at every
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

// Every child, as GetChildren hands them out, the memory for them included: a screenful.
void BM_AllChildren(benchmark::State& state) {
    const auto rows = static_cast<int>(state.range(0));
    const std::unique_ptr<platform::StringGrid> grid = pointTable(rows);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid.get());
    int children = 0;
    for (auto _ : state) {
        children = table->childCount();
        for (int i = 0; i < children; ++i) {
            benchmark::DoNotOptimize(QAccessible::uniqueId(table->child(i)));
        }
    }
    state.counters["children"] = children;
}
BENCHMARK(BM_AllChildren)->Arg(1000)->Arg(1600001)->Arg(2000000000);

// Cells read one after the other down a column, the cells left behind dropped as the event
// loop runs between requests.
void BM_WalkDownAColumn(benchmark::State& state) {
    const auto rows = static_cast<int>(state.range(0));
    const std::unique_ptr<platform::StringGrid> grid = pointTable(rows);
    QAccessibleTableInterface* table =
        QAccessible::queryAccessibleInterface(grid.get())->tableInterface();
    int row = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(table->cellAt(row, 1)->text(QAccessible::Name));
        row = (row + 1) % (rows - 1);
        if (row % 64 == 0) {
            QCoreApplication::processEvents();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WalkDownAColumn)->Arg(1000)->Arg(1600001)->Arg(2000000000);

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
