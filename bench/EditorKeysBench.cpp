// Key releases and growth by Enter in the editor's tables with 999 entered points and
// 100,000 entered lines: each must stay far below one frame (16 ms), painting included.

#include "editor/Editor.h"
#include "platform/grid/StringGrid.h"
#include "tests/support/EditorFormProbe.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <benchmark/benchmark.h>

namespace {

// Times key presses and releases sent to the cell editors of one shared, prefilled editor form,
// each followed by the repaint it queues. main builds the application and the form, fills both
// tables, shows the window and sets the global pointer before the benchmarks run. They share the
// tables, so rows added by the growth benchmark stay; by default it runs after the key-release
// ones, which therefore still see the line table at its filled size. Each benchmark checks the
// table after its loop and reports an error if the keys had no proper effect.
constexpr int kPoints = 999;
constexpr int kLines = 100000;

// Not owned: points at main's local editor. BENCHMARK registers during static initialisation,
// before a QApplication or a widget can exist, so the functions reach the form through this.
TEditorForm* form = nullptr;

void fill(TEditorForm& f) {
    platform::StringGridModel& points = support::EditorFormProbe(f).points();
    // Two rows more than points: row 0 is left unfilled above them and row 1000 is the empty input
    // row below.
    points.setRowCount(kPoints + 2);
    for (int row = 1; row <= kPoints; ++row) {
        for (int col = 1; col <= 3; ++col) {
            // Stays within -200 to 200: row 1 gives -199, row 400 gives 200, row 401 wraps to
            // -200.
            points.setCell(col, row, QString::number(row % 401 - 200));
        }
    }
    platform::StringGridModel& lines = support::EditorFormProbe(f).lines();
    lines.setRowCount(kLines + 2);
    for (int row = 1; row <= kLines; ++row) {
        // Both ends are valid point numbers from 1 to 999: row 1 joins 2 and 8, row 999 joins 1
        // and 1.
        lines.setCell(1, row, QString::number(row % kPoints + 1));
        lines.setCell(2, row, QString::number((row * 7) % kPoints + 1));
    }
}

void send(QWidget* target, QEvent::Type type, Qt::Key key, const QString& text) {
    QKeyEvent event(type, key, Qt::NoModifier, text);
    // sendEvent delivers synchronously and takes no ownership, so the event may live on the stack.
    QApplication::sendEvent(target, &event);
}

void clickKey(platform::StringGrid* grid, Qt::Key key, const QString& text) {
    send(grid->cellEditor(), QEvent::KeyPress, key, text);
    send(grid->cellEditor(), QEvent::KeyRelease, key, text);
    QApplication::processEvents();  // the repaint it causes
}

// One digit typed into the input row and taken back again: two key releases.
void typeAndErase(benchmark::State& state, platform::StringGrid* grid) {
    platform::StringGridModel& table = *grid->model();
    table.setRow(table.rowCount() - 1);
    table.setCol(1);
    table.setCell(1, table.row(), QStringLiteral("1"));
    // With the cursor at the end and nothing selected, "2" makes "12" and Backspace restores "1",
    // so every pass starts from the same text.
    grid->cellEditor()->end(false);
    for (auto _ : state) {
        clickKey(grid, Qt::Key_2, QStringLiteral("2"));
        clickKey(grid, Qt::Key_Backspace, QStringLiteral("\b"));
    }
    if (table.cell(1, table.row()) != QStringLiteral("1")) {
        state.SkipWithError("the cell did not keep its text");
    }
    state.SetItemsProcessed(state.iterations() * 2);
}

void BM_PointTableKeyRelease(benchmark::State& state) {
    typeAndErase(state, support::EditorFormProbe(*form).StringGrid1());
}
BENCHMARK(BM_PointTableKeyRelease);

void BM_LineTableKeyRelease(benchmark::State& state) {
    typeAndErase(state, support::EditorFormProbe(*form).StringGrid2());
}
BENCHMARK(BM_LineTableKeyRelease);

// Enter in the complete input row of the line table adds a row each time.
void BM_LineTableGrowthByEnter(benchmark::State& state) {
    platform::StringGrid* grid = support::EditorFormProbe(*form).StringGrid2();
    platform::StringGridModel& lines = *grid->model();
    const int before = lines.rowCount();
    for (auto _ : state) {
        // Read afresh on each pass, because the Enter before it moved the input row down by one.
        const int row = lines.rowCount() - 1;
        lines.setRow(row);
        lines.setCell(1, row, QStringLiteral("1"));
        lines.setCell(2, row, QStringLiteral("2"));
        clickKey(grid, Qt::Key_Return, QStringLiteral("\r"));
    }
    if (lines.rowCount() != before + static_cast<int>(state.iterations())) {
        state.SkipWithError("Enter did not add a row each time");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LineTableGrowthByEnter);

// Enter in the complete input row P1000: the point limit, its message and the clearing.
void BM_PointTableEnterAtTheLimit(benchmark::State& state) {
    platform::StringGrid* grid = support::EditorFormProbe(*form).StringGrid1();
    platform::StringGridModel& points = *grid->model();
    for (auto _ : state) {
        const int row = points.rowCount() - 1;
        points.setRow(row);
        for (int col = 1; col <= 3; ++col) {
            // Filled again on each pass, as the clearing at the limit empties the input.
            points.setCell(col, row, QStringLiteral("7"));
        }
        clickKey(grid, Qt::Key_Return, QStringLiteral("\r"));
    }
    if (points.rowCount() != kPoints + 2) {
        state.SkipWithError("the point table grew past its limit");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PointTableEnterAtTheLimit);

}  // namespace

int main(int argc, char** argv) {
    // Must precede QApplication, whose constructor picks the platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    support::ScriptedDialogs dialogs;  // the limit's message box, without waiting
    TEditorForm editor;
    fill(editor);
    editor.show();
    // Handles the events queued by showing the window now, so that they don't count towards the
    // first benchmark.
    QApplication::processEvents();
    form = &editor;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
