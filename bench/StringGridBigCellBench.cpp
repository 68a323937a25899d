// The point table on screen with a cell of 5,000,000 characters, as Open of the big-cell file
// leaves it: the table's picture, a click from one small cell to another (which repaints the
// table), a click onto the big cell and off it again (the cell editor taking it and letting it
// go), and a digit typed there, which replaces it. Beside them, a key in a long cell that the
// editor edits in place. Each is timed with its painting, as the window would do it.

#include "platform/grid/StringGrid.h"
#include "platform/text/PackedTexts.h"
#include "platform/text/StringGridModel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr qsizetype kBigCell = 5'000'000;

// P1 = (1, 2, 3), P2 with a big X, the input row P3 empty, as the file reads.
std::unique_ptr<platform::StringGrid> pointTable(qsizetype bigCell = kBigCell) {
    auto grid = std::make_unique<platform::StringGrid>(4, 4);
    grid->resize(145, 175);
    platform::StringGridModel& model = *grid->model();
    model.setRowLabelPrefix(QStringLiteral("P"));
    model.setCell(1, 0, QStringLiteral("X"));
    model.setCell(2, 0, QStringLiteral("Y"));
    model.setCell(3, 0, QStringLiteral("Z"));
    QString big;
    big.reserve(bigCell);
    while (big.size() < bigCell) {
        big += QStringLiteral("0123456789abcdef");
    }
    big.resize(bigCell);
    auto texts = std::make_shared<platform::PackedTexts>();
    for (const QString& text :
         {QStringLiteral("1"), big, QString(), QStringLiteral("2"), QStringLiteral("0"), QString(),
          QStringLiteral("3"), QStringLiteral("0"), QString()}) {
        texts->append(text);
    }
    model.setDataCells(std::move(texts));
    grid->show();
    QApplication::setActiveWindow(grid.get());
    grid->setFocus();
    QApplication::processEvents();
    return grid;
}

void click(platform::StringGrid& grid, int col, int row) {
    QWidget* viewport = grid.viewport();
    const QPointF at = grid.cellRect(col, row).center();
    const QPointF global = viewport->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, {}, {});
    QApplication::sendEvent(viewport, &release);
    viewport->repaint();
    grid.cellEditor()->repaint();
}

void key(QWidget* target, int key, const QString& text = {}) {
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &event);
    }
}

void BM_PaintTheTable(benchmark::State& state) {
    const std::unique_ptr<platform::StringGrid> grid = pointTable();
    for (auto _ : state) {
        grid->viewport()->repaint();
    }
}
BENCHMARK(BM_PaintTheTable)->Unit(benchmark::kMillisecond);

// From Y of P1 to Z of P1 and back: the big cell stays in view, not in the editor.
void BM_ClickFromCellToCell(benchmark::State& state) {
    const std::unique_ptr<platform::StringGrid> grid = pointTable();
    int clicks = 0;
    for (auto _ : state) {
        click(*grid, 2 + clicks++ % 2, 1);
    }
    state.SetItemsProcessed(clicks);
}
BENCHMARK(BM_ClickFromCellToCell)->Unit(benchmark::kMillisecond);

// Onto X of P2 and back to X of P1: the editor takes the big text and lets it go.
void BM_ClickOntoTheBigCellAndOff(benchmark::State& state) {
    const std::unique_ptr<platform::StringGrid> grid = pointTable();
    for (auto _ : state) {
        click(*grid, 1, 2);
        click(*grid, 1, 1);
    }
    if (grid->model()->cell(1, 2).size() != kBigCell) {
        state.SkipWithError("the big cell lost its text");
    }
}
BENCHMARK(BM_ClickOntoTheBigCellAndOff)->Unit(benchmark::kMillisecond);

// A digit typed at the end of a long cell and taken back, the editor holding the whole text:
// up to the longest text it edits in place.
void BM_EditALongCellInPlace(benchmark::State& state) {
    const qsizetype size = state.range(0);
    const std::unique_ptr<platform::StringGrid> grid = pointTable(size);
    click(*grid, 1, 2);
    QLineEdit* editor = grid->cellEditor();
    key(editor, Qt::Key_End);
    for (auto _ : state) {
        key(editor, Qt::Key_5, QStringLiteral("5"));
        editor->repaint();
        key(editor, Qt::Key_Backspace);
        editor->repaint();
    }
    if (grid->model()->cell(1, 2).size() != size) {
        state.SkipWithError("the cell lost its text");
    }
    state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_EditALongCellInPlace)
    ->Arg(40'000)
    ->Arg(platform::StringGrid::kLongestEdited)
    ->Unit(benchmark::kMillisecond);

// Onto the big cell and a digit typed, which replaces its text.
void BM_ReplaceTheBigCell(benchmark::State& state) {
    const std::unique_ptr<platform::StringGrid> grid = pointTable();
    const std::shared_ptr<const platform::PackedTexts> texts = grid->model()->dataCells();
    for (auto _ : state) {
        click(*grid, 1, 2);
        key(grid->cellEditor(), Qt::Key_5, QStringLiteral("5"));
        grid->viewport()->repaint();
        grid->cellEditor()->repaint();
        state.PauseTiming();
        if (grid->model()->cell(1, 2) != QStringLiteral("5")) {
            state.SkipWithError("the digit did not replace the text");
        }
        click(*grid, 1, 1);
        grid->model()->setDataCells(texts);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReplaceTheBigCell)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
