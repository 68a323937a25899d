// Timer ticks per second of the main window turning an object in the auto demo at a delay
// of 1 ms, on a visible window, against a bare 1 ms precise QTimer measured in the same run;
// and the resident memory over the run. Two objects: the largest sample (limits.obj, 3,000
// lines) and the largest the editor takes (999 points, 100,000 lines between random pairs of
// them). A summary of the rates is printed at the end. Needs a window system:
// scripts/tick-rate.sh runs it on Xvfb. --benchmark_filter picks measurements by name.
//
// Own flags (besides Google Benchmark's):
//   --tick_seconds=N   length of each demo measurement (default 10)
//   --bare_seconds=N   length of each bare-timer measurement (default: as the demo's)
//   --tick_rounds=N    bare/demo pairs, alternated so both see the same machine (default 2)
//   --rss_every=N      seconds between memory samples printed to stderr (default 10)
//   --cores=N          run on the first N of the cores the process may run on

#include "bench/CoresFlag.h"
#include "editor/Editor.h"
#include "editor/ExamplesFolder.h"
#include "formats/OpenedFile.h"
#include "platform/text/StringGridModel.h"
#include "platform/text/TextLines.h"
#include "tests/support/EditorFormProbe.h"
#include "viewer/Main.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

struct Settings {
    double seconds = 10.0;
    double bareSeconds = -1.0;
    int rounds = 2;
    double rssEvery = 10.0;
};

Settings settings;

// Resident set size in KiB, from /proc/self/statm.
long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Runs the event loop for the given time, counting `ticks`, and samples the memory.
struct Measurement {
    double ticksPerSecond = 0.0;
    long rssFirstKiB = 0;
    long rssLastKiB = 0;
    long rssMaxKiB = 0;
};

Measurement runEventLoop(const char* what, double seconds, const long& ticks) {
    Measurement m;
    m.rssFirstKiB = m.rssMaxKiB = residentKiB();
    QEventLoop loop;
    QTimer sampler;
    QElapsedTimer clock;
    long ticksAtSample = ticks;
    qint64 msAtSample = 0;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        const long rss = residentKiB();
        m.rssMaxKiB = std::max(m.rssMaxKiB, rss);
        const qint64 now = clock.elapsed();
        const double rate = 1000.0 * static_cast<double>(ticks - ticksAtSample) /
                            static_cast<double>(now - msAtSample);
        std::fprintf(stderr, "%s t=%6.1f s  ticks/s=%7.1f  rss=%ld KiB\n", what,
                     static_cast<double>(now) / 1000.0, rate, rss);
        ticksAtSample = ticks;
        msAtSample = now;
    });
    sampler.start(static_cast<int>(settings.rssEvery * 1000.0));
    QTimer::singleShot(static_cast<int>(seconds * 1000.0), &loop, &QEventLoop::quit);
    const long first = ticks;
    clock.start();
    loop.exec();
    const qint64 elapsedMs = clock.elapsed();
    m.ticksPerSecond = 1000.0 * static_cast<double>(ticks - first) / static_cast<double>(elapsedMs);
    m.rssLastKiB = residentKiB();
    m.rssMaxKiB = std::max(m.rssMaxKiB, m.rssLastKiB);
    return m;
}

// The editor's tables filled from an example file.
void fillFromFile(TEditorForm& editor, const QString& fileName) {
    QFile file(fileName);
    platform::TextLines::openForReading(file);
    const support::EditorFormProbe probe(editor);
    formats::installOpenedFile(formats::readFileToOpen(file), probe.points(), probe.lines());
}

// The editor's tables with the largest object it takes: 999 points, 100,000 lines.
void fillLargest(TEditorForm& editor) {
    constexpr int kPoints = 999;
    constexpr int kLines = 100'000;
    std::mt19937 engine(42);
    std::uniform_int_distribution<int> coordinate(-200, 200);
    std::uniform_int_distribution<int> point(1, kPoints);
    const support::EditorFormProbe probe(editor);
    platform::StringGridModel& points = probe.points();
    platform::StringGridModel& lines = probe.lines();
    points.setRowCount(kPoints + 2);
    points.resetRowLabels(1, kPoints + 1);
    for (int row = 1; row <= kPoints; ++row) {
        for (int col = 1; col <= 3; ++col) {
            points.setCell(col, row, QString::number(coordinate(engine)));
        }
    }
    lines.setRowCount(kLines + 2);
    lines.resetRowLabels(1, kLines + 1);
    for (int row = 1; row <= kLines; ++row) {
        lines.setCell(1, row, QString::number(point(engine)));
        lines.setCell(2, row, QString::number(point(engine)));
    }
}

// The program's windows with an object loaded through the editor's OK.
class DemoWindow {
public:
    explicit DemoWindow(const std::function<void(TEditorForm&)>& fillTables) {
        form_.setEditorForm(&editor_);
        fillTables(editor_);
        form_.show();
        QElapsedTimer waited;
        waited.start();
        while (!(form_.windowHandle() && form_.windowHandle()->isExposed()) &&
               waited.elapsed() < 10000) {
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        if (!form_.windowHandle()->isExposed()) {
            std::fprintf(stderr, "the main window was not exposed\n");
            std::abort();
        }
        QTimer::singleShot(0, support::EditorFormProbe(editor_).Button3(), &QPushButton::click);
        button("Editor")->click();
        timer_ = form_.findChild<QTimer*>(QStringLiteral("Timer1"));
        QObject::connect(timer_, &QTimer::timeout, [this] { ++ticks; });
    }

    void startDemo() {
        form_.raise();
        button("Demo")->click();
    }
    void stopDemo() { button("Stop")->click(); }

    long ticks = 0;

private:
    QPushButton* button(const char* name) {
        return form_.findChild<QPushButton*>(QLatin1String(name));
    }

    TEditorForm editor_;
    TVForm form_;
    QTimer* timer_ = nullptr;
};

// Made on first use, destroyed before the application.
std::unique_ptr<DemoWindow> limitsDemo;
std::unique_ptr<DemoWindow> largestDemo;

// The rate of the last bare-timer measurement, the reference of the next demo measurement.
double lastBareRate = 0.0;

// Every measured rate, for the summary.
struct Rate {
    std::string what;
    double ticksPerSecond;
    double ofBareTimer;  // 0 where there is no bare timer to compare with
};
std::vector<Rate> rates;

void reportMemory(benchmark::State& state, const Measurement& m) {
    state.counters["rss_first_KiB"] = static_cast<double>(m.rssFirstKiB);
    state.counters["rss_last_KiB"] = static_cast<double>(m.rssLastKiB);
    state.counters["rss_max_KiB"] = static_cast<double>(m.rssMaxKiB);
}

void BM_BareTimer(benchmark::State& state) {
    for (auto _ : state) {
        QTimer timer;
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(1);
        long ticks = 0;
        QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
        timer.start();
        const Measurement m = runEventLoop("bare", settings.bareSeconds, ticks);
        timer.stop();
        state.SetIterationTime(settings.bareSeconds);
        state.counters["ticks_per_s"] = m.ticksPerSecond;
        reportMemory(state, m);
        lastBareRate = m.ticksPerSecond;
        rates.push_back({"bare 1 ms timer", m.ticksPerSecond, 0.0});
    }
}

void measureDemo(benchmark::State& state, DemoWindow& window, const char* what) {
    for (auto _ : state) {
        window.startDemo();
        const Measurement m = runEventLoop(what, settings.seconds, window.ticks);
        window.stopDemo();
        state.SetIterationTime(settings.seconds);
        const double ofBare = lastBareRate > 0.0 ? m.ticksPerSecond / lastBareRate : 0.0;
        state.counters["ticks_per_s"] = m.ticksPerSecond;
        state.counters["vs_bare_timer"] = ofBare;
        reportMemory(state, m);
        rates.push_back({what, m.ticksPerSecond, ofBare});
    }
}

void BM_DemoLimits(benchmark::State& state) {
    if (!limitsDemo) {
        limitsDemo = std::make_unique<DemoWindow>([](TEditorForm& editor) {
            fillFromFile(editor, editor::examplesFolder() + QStringLiteral("/limits.obj"));
        });
    }
    measureDemo(state, *limitsDemo, "demo, limits.obj (3,000 lines)");
}

void BM_DemoLargest(benchmark::State& state) {
    if (!largestDemo) {
        largestDemo = std::make_unique<DemoWindow>(fillLargest);
    }
    measureDemo(state, *largestDemo, "demo, 100,000 lines");
}

// Takes this tool's own flags out of argv, leaving Google Benchmark's.
void parseOwnFlags(int& argc, char** argv) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&](const char* name) -> const char* {
            const std::size_t n = std::strlen(name);
            return arg.compare(0, n, name) == 0 ? argv[i] + n : nullptr;
        };
        if (const char* v = value("--tick_seconds=")) {
            settings.seconds = std::stod(v);
        } else if (const char* b = value("--bare_seconds=")) {
            settings.bareSeconds = std::stod(b);
        } else if (const char* r = value("--tick_rounds=")) {
            settings.rounds = std::stoi(r);
        } else if (const char* e = value("--rss_every=")) {
            settings.rssEvery = std::stod(e);
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    if (settings.bareSeconds <= 0.0) {
        settings.bareSeconds = settings.seconds;
    }
}

}  // namespace

int main(int argc, char** argv) {
    bench::takeCoresFlag(argc, argv);
    parseOwnFlags(argc, argv);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    for (int round = 0; round < settings.rounds; ++round) {
        benchmark::RegisterBenchmark("BM_BareTimer", BM_BareTimer)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kSecond);
        benchmark::RegisterBenchmark("BM_DemoLimits", BM_DemoLimits)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kSecond);
        benchmark::RegisterBenchmark("BM_DemoLargest", BM_DemoLargest)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kSecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nTicks per second at a delay of 1 ms:\n");
    for (const Rate& rate : rates) {
        std::printf("  %-32s %7.1f", rate.what.c_str(), rate.ticksPerSecond);
        if (rate.ofBareTimer > 0.0) {
            std::printf("  (%.2f of the bare timer before it)", rate.ofBareTimer);
        }
        std::printf("\n");
    }
    largestDemo.reset();
    limitsDemo.reset();
    return 0;
}
