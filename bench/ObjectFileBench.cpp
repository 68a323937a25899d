// Open, Save and "&Ok" on big object files, as the editor's and the viewer's handlers run
// them: the file reader (either format), the writer (either format) and the viewer's reading
// of the tables on a thread of their own through the progress runner (whose dialog never
// shows here: its delay is set beyond every run), the result put in place on this thread:
// the tables filled, the file committed, the segment array written. It writes its inputs
// itself:
//   points-and-lines  1.6 M points and 1.6 M lines (about 50 MB)
//   many-lines        999 points and 5 M lines
//   one-big-cell      a point whose X is a text of 5,000,000 characters
//   wavefront-points-and-lines  the object of points-and-lines as Wavefront "v" and "l"
//                     lines (about 50 MB; points that happen to be equal merge)
//   wavefront-torus   a torus of 294,000 points as a modelling program writes it: fractions,
//                     texture coordinates, normals and quads (about 50 MB)
// Save writes our own format; SaveWavefront the second filter's.
// For each operation it reports the time, MB/s of the file, `x_stream` (the time against a
// streaming read of the same file that counts its line ends through a 64 KiB buffer, measured
// in the same run), `peak_x` (the highest resident memory above the program just before the
// operation, as a multiple of the file's size, measured in a child process) and `kept_x`
// (what stays resident afterwards, likewise). For OK, `object_x` is the size of the segment
// array the load builds, which is part of peak_x and kept_x, and check_ms, read_ms and
// apply_ms are its three steps: the acceptance check, reading the tables into coordinates
// (on the runner's thread), and writing them into the segment array. fill_ms (Open) and
// commit_ms (Save) are the parts after the work, which show no progress: filling the tables
// from the lines read, and putting the written file in the old one's place.
// For the Wavefront files, BM_PeerTinyObj reads the same file with tinyobjloader's LoadObj (the
// reader most programs embed) and counts its distinct edges as ours does; Open's `peer_x` is
// how many times faster ours is.
// First it opens the largest file under an address-space limit too low for it.
// --sizes=5,50,500 writes instead only points-and-lines and wavefront-points-and-lines, at each
// of those sizes in MB (1.6 M points and 1.6 M lines at 50).

#include "bench/CoresFlag.h"
#include "editor/AcceptanceCheck.h"
#include "editor/GridTables.h"
#include "editor/TableSetup.h"
#include "formats/ObjectFile.h"
#include "formats/OpenedFile.h"
#include "formats/WavefrontObjWriter.h"
#include "geometry/Mathcalc.h"
#include "platform/ProgressRunner.h"
#include "platform/text/Errors.h"
#include "platform/text/FileSaving.h"
#include "platform/text/StringGridModel.h"
#include "platform/text/TextLines.h"
#include "tests/support/PeerWavefrontCounts.h"
#include "viewer/ObjectLoader.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <malloc.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <numbers>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Input {
    std::string name;
    QString path;
    double bytes = 0;
    double streamSeconds = 0;
    double peerSeconds = 0;  // once BM_PeerTinyObj has run
    bool wavefront = false;
};

std::vector<Input> inputs;
QString outputPath;

// ---- Writing the inputs --------------------------------------------------------------------

class FileWriter {
public:
    explicit FileWriter(const QString& path) : file_(std::fopen(path.toLocal8Bit().data(), "wb")) {}
    ~FileWriter() {
        flush();
        std::fclose(file_);
    }
    void line(const std::string& text) {
        buffer_ += text;
        buffer_ += "\r\n";
        if (buffer_.size() > (1u << 20)) {
            flush();
        }
    }
    void line(long value) { line(std::to_string(value)); }

private:
    void flush() {
        std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
        buffer_.clear();
    }
    std::FILE* file_;
    std::string buffer_;
};

// Random coordinates in -200..200 and lines between random points, column by column: the
// X of every point, then every Y, every Z; the start of every line, then every end.
struct RandomObject {
    std::vector<long> columns[3];
    std::vector<long> ends[2];

    RandomObject(long points, long lines) {
        std::mt19937 engine(7);
        std::uniform_int_distribution<long> coordinate(-200, 200);
        std::uniform_int_distribution<long> point(1, points);
        for (auto& column : columns) {
            for (long row = 0; row < points; ++row) {
                column.push_back(coordinate(engine));
            }
        }
        for (auto& end : ends) {
            for (long row = 0; row < lines; ++row) {
                end.push_back(point(engine));
            }
        }
    }
};

// A valid object file of it, each table ending with its empty input row.
void writeObject(const QString& path, long points, long lines) {
    const RandomObject object(points, lines);
    FileWriter out(path);
    out.line(4);
    out.line(points + 2);
    out.line(3);
    out.line(lines + 2);
    for (const auto& column : object.columns) {
        for (const long value : column) {
            out.line(value);
        }
        out.line("");
    }
    for (const auto& end : object.ends) {
        for (const long value : end) {
            out.line(value);
        }
        out.line("");
    }
}

// The same object as Wavefront, LF line ends as other programs write them.
void writeWavefrontObject(const QString& path, long points, long lines) {
    const RandomObject object(points, lines);
    std::string out = "# random points and lines\n";
    for (long i = 0; i < points; ++i) {
        out += "v " + std::to_string(object.columns[0][i]) + ' ' +
               std::to_string(object.columns[1][i]) + ' ' + std::to_string(object.columns[2][i]) +
               '\n';
    }
    for (long i = 0; i < lines; ++i) {
        out += "l " + std::to_string(object.ends[0][i]) + ' ' + std::to_string(object.ends[1][i]) +
               '\n';
    }
    std::ofstream(path.toStdString(), std::ios::binary) << out;
}

// As a modelling program exports a dense mesh: a torus of quads with texture coordinates
// and normals, every coordinate a fraction, so the reader scales and merges.
void writeWavefrontTorus(const QString& path) {
    constexpr int kTube = 500;
    constexpr int kAround = 588;
    const double tau = 2 * std::numbers::pi;
    char number[32];
    std::string out = "# a torus of quads\nmtllib torus.mtl\no Torus\n";
    const auto append = [&](double value) {
        out.append(
            number,
            std::to_chars(number, number + sizeof number, value, std::chars_format::fixed, 6).ptr);
    };
    for (const char* kind : {"v ", "vt ", "vn "}) {
        for (int i = 0; i < kAround; ++i) {
            const double u = tau * i / kAround;
            for (int j = 0; j < kTube; ++j) {
                const double v = tau * j / kTube;
                out += kind;
                if (kind[1] == 't') {
                    append(static_cast<double>(i) / kAround);
                    out += ' ';
                    append(static_cast<double>(j) / kTube);
                } else if (kind[1] == 'n') {
                    append(std::cos(v) * std::cos(u));
                    out += ' ';
                    append(std::sin(v));
                    out += ' ';
                    append(std::cos(v) * std::sin(u));
                } else {
                    const double r = 1.0 + 0.4 * std::cos(v);
                    append(r * std::cos(u));
                    out += ' ';
                    append(0.4 * std::sin(v));
                    out += ' ';
                    append(r * std::sin(u));
                }
                out += '\n';
            }
        }
    }
    out += "usemtl surface\ns 1\n";
    const auto index = [&](int i, int j) {
        return std::to_string(i % kAround * kTube + j % kTube + 1);
    };
    for (int i = 0; i < kAround; ++i) {
        for (int j = 0; j < kTube; ++j) {
            out += 'f';
            for (const std::string& corner :
                 {index(i, j), index(i, j + 1), index(i + 1, j + 1), index(i + 1, j)}) {
                out += ' ' + corner + '/' + corner + '/' + corner;
            }
            out += '\n';
        }
    }
    std::ofstream(path.toStdString(), std::ios::binary) << out;
}

// P1 = (1, 2, 3), P2 with a 5,000,000-character X that no line uses, L1 = (1, 1).
void writeBigCell(const QString& path) {
    std::string big;
    while (big.size() < 5'000'000) {
        big += "0123456789abcdef";
    }
    big.resize(5'000'000);
    FileWriter out(path);
    for (long count : {4, 4, 3, 3}) {
        out.line(count);
    }
    for (const std::string& cell :
         {std::string("1"), big, std::string(""), std::string("2"), std::string("0"),
          std::string(""), std::string("3"), std::string("0"), std::string("")}) {
        out.line(cell);
    }
    for (const char* cell : {"1", "", "1", ""}) {
        out.line(cell);
    }
}

double fileSize(const QString& path) {
    return static_cast<double>(QFile(path).size());
}

// ---- The streaming read: 64 KiB at a time, counting line ends ---------------------------

double streamingReadSeconds(const QString& path) {
    const auto start = Clock::now();
    const int fd = ::open(path.toLocal8Bit().data(), O_RDONLY);
    if (fd < 0) {
        std::abort();
    }
    static char buffer[1 << 16];
    std::size_t ends = 0;
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) {
        ends += static_cast<std::size_t>(std::count(buffer, buffer + got, '\n'));
    }
    ::close(fd);
    benchmark::DoNotOptimize(ends);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double medianStreamingReadSeconds(const QString& path) {
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        times.push_back(streamingReadSeconds(path));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// ---- The editor's tables and the handlers' calls -------------------------------------------

struct Editor {
    platform::StringGridModel points{4, 2};
    platform::StringGridModel lines{3, 2};
    platform::TextLines fileLines;
    editor::GridTables view{points, lines};
    Editor() {
        points.setRowLabelPrefix(QStringLiteral("P"));
        lines.setRowLabelPrefix(QStringLiteral("L"));
        editor::writeHeaders(points, lines);
    }
};

// The runner's work; nothing here cancels it.
void runWork(const std::function<void(platform::WorkProgress&)>& work) {
    if (!platform::runWithProgress(nullptr, QString(), work)) {
        throw std::runtime_error("the work was cancelled");
    }
}

// These add the time spent on this thread, after the work, to `after` if given: the part of
// the wait that shows no progress.
void open(Editor& e, const QString& path, double* after = nullptr) {
    QFile file(path);
    platform::TextLines::openForReading(file);
    formats::OpenedFile opened;
    runWork([&](platform::WorkProgress& progress) {
        opened = formats::readFileToOpen(file, &progress);
    });
    const auto start = Clock::now();
    formats::installOpenedFile(opened, e.points, e.lines);
    if (after != nullptr) {
        *after += std::chrono::duration<double>(Clock::now() - start).count();
    }
}

// Writes the output file as Save does, the writing through the runner.
void saveWith(const std::function<void(const platform::ByteSink&, platform::WorkProgress&)>& write,
              double* after) {
    platform::FileSaving saving(outputPath);
    runWork([&](platform::WorkProgress& progress) {
        saving.write([&](const platform::ByteSink& sink) { write(sink, progress); });
    });
    const auto start = Clock::now();
    saving.commit();
    if (after != nullptr) {
        *after += std::chrono::duration<double>(Clock::now() - start).count();
    }
}

void save(Editor& e, double* after = nullptr) {
    formats::writeTablesToLines(e.points, e.lines, e.fileLines);
    saveWith([&](const platform::ByteSink& sink,
                 platform::WorkProgress& progress) { e.fileLines.writeTo(sink, &progress); },
             after);
    e.fileLines.clear();
}

void saveWavefront(Editor& e, double* after = nullptr) {
    saveWith(
        [&](const platform::ByteSink& sink, platform::WorkProgress& progress) {
            formats::writeTablesAsWavefront(e.view, sink, &progress);
        },
        after);
}

// OK: the acceptance check, then the viewer's load into its segment array. Adds the time
// of each of the three steps to `phases`.
double accept(Editor& e, geometry::TSegmentArray& segments, double* phases = nullptr) {
    const auto start = Clock::now();
    if (!editor::checkTables(e.points, e.lines, [](const editor::AcceptanceMessage&) {})) {
        throw std::runtime_error("the check did not pass");
    }
    const auto checked = Clock::now();
    viewer::ObjectCoordinates object;
    runWork([&](platform::WorkProgress& progress) {
        object = viewer::readObjectCoordinates(e.view, &progress);
    });
    const auto read = Clock::now();
    viewer::applyObjectCoordinates(object, segments);
    if (phases != nullptr) {
        phases[0] += std::chrono::duration<double>(checked - start).count();
        phases[1] += std::chrono::duration<double>(read - checked).count();
        phases[2] += std::chrono::duration<double>(Clock::now() - read).count();
    }
    return object.extent;
}

// ---- Memory, read from the process -------------------------------------------------------

long statusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == field) {
            long kb = 0;
            status >> kb;
            return kb;
        }
        status.ignore(1 << 16, '\n');
    }
    return -1;
}

struct Memory {
    double peak = 0;  // bytes above the start, at the highest
    double kept = 0;  // bytes above the start, afterwards
};

// Runs setup and then op in a child process and measures op there, so that no earlier
// run's free heap hides what op takes.
Memory measureInChild(const std::function<void()>& setup, const std::function<void()>& op) {
    int fds[2];
    if (pipe(fds) != 0) {
        return {};
    }
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        Memory m{-1, -1};
        try {
            setup();
            malloc_trim(0);
            std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
            const long before = statusKb("VmRSS:");
            op();
            m.peak = 1024.0 * static_cast<double>(statusKb("VmHWM:") - before);
            m.kept = 1024.0 * static_cast<double>(statusKb("VmRSS:") - before);
        } catch (...) {
        }
        [[maybe_unused]] const auto written = write(fds[1], &m, sizeof m);
        _exit(0);
    }
    close(fds[1]);
    Memory m;
    [[maybe_unused]] const auto got = read(fds[0], &m, sizeof m);
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    return m;
}

void report(benchmark::State& state, const Input& input, double seconds, const Memory& memory) {
    state.SetBytesProcessed(static_cast<std::int64_t>(input.bytes) * state.iterations());
    state.counters["x_stream"] = seconds / input.streamSeconds;
    state.counters["stream_ms"] = input.streamSeconds * 1e3;
    state.counters["peak_x"] = memory.peak / input.bytes;
    state.counters["kept_x"] = memory.kept / input.bytes;
}

// ---- The benchmarks ---------------------------------------------------------------------

void BM_StreamingRead(benchmark::State& state, const Input* input) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(streamingReadSeconds(input->path));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(input->bytes) * state.iterations());
}

// The peer: tinyobjloader's LoadObj, its distinct edges counted as ours are.
void BM_PeerTinyObj(benchmark::State& state, Input* input) {
    double seconds = 0;
    peer::WavefrontCounts counts;
    for (auto _ : state) {
        const auto start = Clock::now();
        counts = peer::tinyObjCounts(input->path.toStdString());
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    const Memory memory = measureInChild(
        [] {}, [&] { benchmark::DoNotOptimize(peer::tinyObjCounts(input->path.toStdString())); });
    input->peerSeconds = seconds / static_cast<double>(state.iterations());
    report(state, *input, input->peerSeconds, memory);
    state.counters["points"] = static_cast<double>(counts.points);
    state.counters["edges"] = static_cast<double>(counts.edges);
}

void BM_Open(benchmark::State& state, const Input* input) {
    double seconds = 0;
    double after = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<Editor>();
        state.ResumeTiming();
        const auto start = Clock::now();
        open(*e, input->path, &after);
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        state.PauseTiming();
        e.reset();
        state.ResumeTiming();
    }
    std::unique_ptr<Editor> e;
    const Memory memory =
        measureInChild([&] { e = std::make_unique<Editor>(); }, [&] { open(*e, input->path); });
    const double perOpen = seconds / static_cast<double>(state.iterations());
    report(state, *input, perOpen, memory);
    state.counters["fill_ms"] = after / static_cast<double>(state.iterations()) * 1e3;
    if (input->peerSeconds > 0) {
        state.counters["peer_x"] = input->peerSeconds / perOpen;
    }
}

void runSave(benchmark::State& state, const Input* input, void (*write)(Editor&, double*)) {
    Editor e;
    open(e, input->path);
    double seconds = 0;
    double after = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        write(e, &after);
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    std::unique_ptr<Editor> child;
    const Memory memory = measureInChild(
        [&] {
            child = std::make_unique<Editor>();
            open(*child, input->path);
        },
        [&] { write(*child, nullptr); });
    report(state, *input, seconds / static_cast<double>(state.iterations()), memory);
    state.counters["commit_ms"] = after / static_cast<double>(state.iterations()) * 1e3;
    state.counters["MB_written"] = static_cast<double>(QFile(outputPath).size()) / 1e6;
}

void BM_Save(benchmark::State& state, const Input* input) {
    runSave(state, input, save);
    if (!input->wavefront && QFile(outputPath).size() != QFile(input->path).size()) {
        state.SkipWithError("the saved file differs in size");
    }
}

void BM_SaveWavefront(benchmark::State& state, const Input* input) {
    runSave(state, input, saveWavefront);
}

void BM_Ok(benchmark::State& state, const Input* input) {
    Editor e;
    open(e, input->path);
    double seconds = 0;
    double phases[3] = {};
    std::size_t lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto segments = std::make_unique<geometry::TSegmentArray>();
        state.ResumeTiming();
        const auto start = Clock::now();
        benchmark::DoNotOptimize(accept(e, *segments, phases));
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        state.PauseTiming();
        lines = segments->size();
        segments.reset();
        state.ResumeTiming();
    }
    std::unique_ptr<Editor> child;
    geometry::TSegmentArray segments;
    const Memory memory = measureInChild(
        [&] {
            child = std::make_unique<Editor>();
            open(*child, input->path);
        },
        [&] { accept(*child, segments); });
    report(state, *input, seconds / static_cast<double>(state.iterations()), memory);
    state.counters["object_x"] =
        static_cast<double>(lines * sizeof(geometry::TSegment)) / input->bytes;
    const auto n = static_cast<double>(state.iterations());
    state.counters["check_ms"] = phases[0] / n * 1e3;
    state.counters["read_ms"] = phases[1] / n * 1e3;
    state.counters["apply_ms"] = phases[2] / n * 1e3;
}

// A child opens the largest file with its address space limited to what it uses now plus a
// tenth of the file: the Open must fail with its message, leave the tables as they were,
// and the next Open, of a small file, must work.
void openUnderLimit(const Input& big, const Input& small) {
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        Editor e;
        e.points.setCell(1, 1, QStringLiteral("7"));
        malloc_trim(0);
        const rlimit old = [] {
            rlimit r{};
            getrlimit(RLIMIT_AS, &r);
            return r;
        }();
        rlimit low = old;
        low.rlim_cur = static_cast<rlim_t>(statusKb("VmSize:") * 1024 + big.bytes / 10);
        setrlimit(RLIMIT_AS, &low);
        QString message = QStringLiteral("<no error>");
        try {
            open(e, big.path);
        } catch (const platform::Error& error) {
            message = error.message();
        }
        setrlimit(RLIMIT_AS, &old);
        const bool unchanged = e.points.rowCount() == 2 && e.lines.rowCount() == 2 &&
                               e.points.cell(1, 1) == QStringLiteral("7");
        open(e, small.path);
        std::printf(
            "Open of %s (%.1f MB) under an address-space limit of %.0f MB beyond the "
            "program:\n  \"%s\"; tables %s; the next Open gives %d point rows\n",
            big.name.c_str(), big.bytes / 1e6, big.bytes / 10 / 1e6,
            message.toLocal8Bit().constData(), unchanged ? "unchanged" : "CHANGED",
            e.points.rowCount());
        std::fflush(stdout);
        _exit(0);
    }
    waitpid(pid, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
    bench::takeCoresFlag(argc, argv);
    // Every thread on the one heap: what a run freed in the heap of the runner's thread would
    // stay resident where a measuring child cannot give it back, and count as the idle
    // program's.
    mallopt(M_ARENA_MAX, 1);
    // The runner waits in an event loop. Qt's own loop, not GLib's: a forked child that
    // measures runs its own loop on it.
    qputenv("QT_NO_GLIB", "1");
    QCoreApplication app(argc, argv);
    platform::setProgressDelay(std::chrono::hours(1));
    std::vector<long> sizes;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.starts_with("--sizes=")) {
            std::string list = arg.substr(8);
            for (std::size_t at = 0; at < list.size();) {
                const std::size_t comma = std::min(list.find(',', at), list.size());
                sizes.push_back(std::stol(list.substr(at, comma - at)));
                at = comma + 1;
            }
            std::copy(argv + i + 1, argv + argc + 1, argv + i);
            --argc;
            --i;
        }
    }
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir;
    outputPath = dir.filePath(QStringLiteral("saved.obj"));
    struct File {
        std::string name;
        std::function<void(const QString&)> write;
        bool wavefront = false;
    };
    std::vector<File> files{
        {"points-and-lines", [](const QString& p) { writeObject(p, 1'600'000, 1'600'000); }},
        {"many-lines", [](const QString& p) { writeObject(p, 999, 5'000'000); }},
        {"one-big-cell", writeBigCell},
        {"wavefront-points-and-lines",
         [](const QString& p) { writeWavefrontObject(p, 1'600'000, 1'600'000); }, true},
        {"wavefront-torus", writeWavefrontTorus, true},
    };
    if (!sizes.empty()) {
        files.clear();
        for (const long mb : sizes) {
            const long count = 1'600'000 * mb / 50;
            const std::string suffix = "-" + std::to_string(mb) + "MB";
            files.push_back({"points-and-lines" + suffix,
                             [count](const QString& p) { writeObject(p, count, count); }});
            files.push_back({"wavefront-points-and-lines" + suffix,
                             [count](const QString& p) { writeWavefrontObject(p, count, count); },
                             true});
        }
    }
    for (const auto& f : files) {
        Input input;
        input.name = f.name;
        input.wavefront = f.wavefront;
        input.path = dir.filePath(QString::fromStdString(f.name) + QStringLiteral(".obj"));
        f.write(input.path);
        input.bytes = fileSize(input.path);
        input.streamSeconds = medianStreamingReadSeconds(input.path);
        std::printf("%-32s %6.1f MB, streaming read (64 KiB, line ends counted) %.1f ms\n",
                    f.name.c_str(), input.bytes / 1e6, input.streamSeconds * 1e3);
        inputs.push_back(input);
    }
    for (Input& input : inputs) {
        const int iterations = input.bytes > 20e6 ? 3 : 10;
        if (input.wavefront) {
            benchmark::RegisterBenchmark(("BM_PeerTinyObj/" + input.name).c_str(), BM_PeerTinyObj,
                                         &input)
                ->Iterations(iterations)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
        }
        using Run = void (*)(benchmark::State&, const Input*);
        const std::pair<const char*, Run> runs[] = {{"Open", BM_Open},
                                                    {"Save", BM_Save},
                                                    {"SaveWavefront", BM_SaveWavefront},
                                                    {"Ok", BM_Ok}};
        for (const auto& [what, run] : runs) {
            benchmark::RegisterBenchmark((std::string("BM_") + what + "/" + input.name).c_str(),
                                         run, &input)
                ->Iterations(iterations)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
        }
        benchmark::RegisterBenchmark(("BM_StreamingRead/" + input.name).c_str(), BM_StreamingRead,
                                     &input)
            ->Iterations(iterations)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
    if (sizes.empty()) {
        openUnderLimit(inputs[0], inputs[2]);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
