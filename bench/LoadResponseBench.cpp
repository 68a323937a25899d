// How long the window's thread is busy, and how long the window shows neither an answer nor
// the progress dialog, from the press of "&Ok" (or a file given to the program) until the
// picture stands. A precise 1 ms timer on the window's thread counts the turns of the event
// loop: the longest gap between two of its ticks is the longest stretch the thread did not
// answer. Runs on the offscreen platform. It writes its input itself: a Wavefront file of
// --points points and --lines random lines between them (default 1.6 M and 6.4 M).
//
// Counters: busy_ms, the longest gap between two turns of the event loop; before_progress_ms,
// from the press until the first progress dialog shows; uncovered_ms, the longest stretch
// after that, until the picture stands, with no progress dialog on the screen (measured
// between turns of the event loop, so never less than it was); total_s.
// LoadPicture: the load's picture drawn as the load's sequence draws it, and drawn once.

#include "editor/Editor.h"
#include "formats/OpenedFile.h"
#include "platform/PaintBox.h"
#include "platform/text/TextLines.h"
#include "tests/support/EditorFormProbe.h"
#include "tests/viewer/TVFormProbe.h"
#include "viewer/LoadedPicture.h"
#include "viewer/Main.h"
#include "viewer/ObjectLoader.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <string>

namespace {

long pointCount = 1'600'000;
long lineCount = 6'400'000;
QString inputFile;

void writeInput(const QString& path) {
    std::ofstream out(path.toStdString(), std::ios::binary);
    std::mt19937 engine(42);
    std::uniform_int_distribution<int> coordinate(-200, 200);
    std::uniform_int_distribution<long> point(1, pointCount);
    std::string text;
    for (long p = 0; p < pointCount; ++p) {
        text += "v " + std::to_string(coordinate(engine)) + ' ' +
                std::to_string(coordinate(engine)) + ' ' + std::to_string(coordinate(engine)) +
                '\n';
    }
    for (long l = 0; l < lineCount; ++l) {
        text += "l " + std::to_string(point(engine)) + ' ' + std::to_string(point(engine)) + '\n';
        if (text.size() > (1u << 24)) {
            out << text;
            text.clear();
        }
    }
    out << text;
}

// The turns of the event loop and the progress dialogs' showing, from start() on.
class ResponseWatch : public QObject {
public:
    ResponseWatch() {
        turns_.setTimerType(Qt::PreciseTimer);
        turns_.setInterval(1);
        QObject::connect(&turns_, &QTimer::timeout, [this] { turn(); });
        qApp->installEventFilter(this);
    }
    ~ResponseWatch() override { qApp->removeEventFilter(this); }

    void start() {
        clock_.start();
        last_ = 0;
        busy_ = 0;
        firstShown_ = -1;
        coveredAt_ = 0;
        uncovered_ = 0;
        turns_.start();
    }
    // The picture stands.
    void stop() {
        turn();
        turns_.stop();
    }
    double busyMs() const { return static_cast<double>(busy_) / 1e6; }
    double beforeProgressMs() const {
        return firstShown_ < 0 ? -1.0 : static_cast<double>(firstShown_) / 1e6;
    }
    double uncoveredMs() const { return static_cast<double>(uncovered_) / 1e6; }
    double totalSeconds() const { return static_cast<double>(last_) / 1e9; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && firstShown_ < 0 && clock_.isValid() &&
            qobject_cast<QProgressDialog*>(watched) != nullptr) {
            firstShown_ = clock_.nsecsElapsed();
            coveredAt_ = firstShown_;
        }
        return false;
    }

private:
    static bool progressShown() {
        const QList<QWidget*> windows = QApplication::topLevelWidgets();
        return std::any_of(windows.begin(), windows.end(), [](QWidget* window) {
            return window->isVisible() && qobject_cast<QProgressDialog*>(window) != nullptr;
        });
    }

    // A dialog destroyed while shown reports no hiding: each turn looks whether one shows,
    // and a stretch counts from the last turn that saw one, so it is never less than it was.
    void turn() {
        const qint64 now = clock_.nsecsElapsed();
        busy_ = std::max(busy_, now - last_);
        last_ = now;
        if (firstShown_ >= 0) {
            uncovered_ = std::max(uncovered_, now - coveredAt_);
            if (progressShown()) {
                coveredAt_ = now;
            }
        }
    }

    QTimer turns_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 busy_ = 0;
    qint64 firstShown_ = -1;
    qint64 coveredAt_ = 0;
    qint64 uncovered_ = 0;
};

struct Windows {
    TVForm form;
    TEditorForm editor;
    Windows() {
        form.setEditorForm(&editor);
        form.show();
        QEventLoop settle;
        QTimer::singleShot(200, &settle, &QEventLoop::quit);
        settle.exec();
    }
};

// The lines in the editor's table: the file's, less the repeats that Open merged.
std::size_t lineRows(Windows& w) {
    return static_cast<std::size_t>(
        std::max(support::EditorFormProbe(w.editor).lines().rowCount() - 2, 0));
}

void report(benchmark::State& state, const ResponseWatch& watch) {
    state.counters["busy_ms"] = watch.busyMs();
    state.counters["before_progress_ms"] = watch.beforeProgressMs();
    state.counters["uncovered_ms"] = watch.uncoveredMs();
    state.counters["total_s"] = watch.totalSeconds();
}

// "&Ok" in the editor on the file's tables, opened before.
void BM_Ok(benchmark::State& state) {
    for (auto _ : state) {
        Windows w;
        {
            QFile file(inputFile);
            platform::TextLines::openForReading(file);
            const support::EditorFormProbe probe(w.editor);
            formats::installOpenedFile(formats::readFileToOpen(file), probe.points(),
                                       probe.lines());
        }
        ResponseWatch watch;
        QTimer::singleShot(0, &w.editor, [&] {
            watch.start();
            support::EditorFormProbe(w.editor).Button3()->click();
        });
        w.form.findChild<QPushButton*>(QStringLiteral("Editor"))->click();
        watch.stop();
        if (support::TVFormProbe(w.form).Segments().size() != lineRows(w)) {
            state.SkipWithError("the object did not load");
        }
        report(state, watch);
    }
}

// The file given to the program: Open, the check and the load.
void BM_GivenFile(benchmark::State& state) {
    for (auto _ : state) {
        Windows w;
        support::TVFormProbe probe(w.form);
        ResponseWatch watch;
        watch.start();
        w.form.showFileSoon(inputFile);
        QEventLoop wait;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (probe.Extent() != 0.0 && probe.Segments().size() == lineRows(w)) {
                wait.quit();
            }
        });
        poll.start(1);
        wait.exec();
        watch.stop();
        report(state, watch);
    }
}

// The load's picture of the file's object on the display's 415 x 359 pixels: as the load's
// sequence draws it (fill, draw, fill, draw, mirror, draw), and drawn once, as the work
// thread now builds it. `pixels` is what one drawing sets.
void BM_LoadPicture(benchmark::State& state, bool once) {
    Windows w;
    {
        QFile file(inputFile);
        platform::TextLines::openForReading(file);
        const support::EditorFormProbe probe(w.editor);
        formats::installOpenedFile(formats::readFileToOpen(file), probe.points(), probe.lines());
    }
    const viewer::ObjectCoordinates object = viewer::readObjectCoordinates(w.editor.tables());
    const viewer::LoadColors colors{0x000000, 0x000000, 0x00FF00, false};
    drawing::Canvas canvas(415, 359);
    geometry::TSegmentArray segments;
    drawing::WireframeDrawing drawing;
    const auto fill = [&] {
        canvas.setBrushSolid();
        canvas.setBrushColor(colors.fill);
        canvas.rectangle(-1, -1, 416, 360);
    };
    for (auto _ : state) {
        if (once) {
            viewer::ShownObject shown = viewer::buildShownObject(object, 415, 359, colors);
            benchmark::DoNotOptimize(shown.canvas.bits());
        } else {
            viewer::applyObjectCoordinates(object, segments);
            for (int paint = 0; paint < 2; ++paint) {
                fill();
                drawing.draw(canvas, segments, colors.previous, colors.object);
            }
            geometry::MirrorZ(segments);
            drawing.draw(canvas, segments, colors.previous, colors.object);
            benchmark::DoNotOptimize(canvas.bits());
        }
    }
    std::int64_t pixels = 0;
    for (const geometry::TSegment& s : segments) {
        pixels += std::max(std::abs(s.SX2 - s.SX1), std::abs(s.SY2 - s.SY1));
    }
    if (!once) {
        state.counters["pixels"] = static_cast<double>(pixels);
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--points=", 9) == 0) {
            pointCount = std::atol(argv[i] + 9);
        } else if (std::strncmp(argv[i], "--lines=", 8) == 0) {
            lineCount = std::atol(argv[i] + 8);
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    QApplication app(argc, argv);
    QTemporaryDir dir;
    inputFile = dir.filePath(QStringLiteral("lines.obj"));
    writeInput(inputFile);
    std::fprintf(stderr, "%ld points, %ld lines: %lld bytes\n", pointCount, lineCount,
                 static_cast<long long>(QFile(inputFile).size()));
    benchmark::RegisterBenchmark("Ok", BM_Ok)->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("GivenFile", BM_GivenFile)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("LoadPicture/StepByStep", BM_LoadPicture, false)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("LoadPicture/Once", BM_LoadPicture, true)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
