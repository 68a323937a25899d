// The Wavefront reader over ~50 MB files made in memory, with the floor of any reader:
// finding the line ends of the same bytes.

#include "formats/WavefrontObjReader.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <numbers>
#include <random>
#include <string>

namespace {

// A target, not an exact size: both texts derive their element counts from it through an estimated
// number of bytes per element. The MB counter set in read() gives the real length.
constexpr std::size_t kTargetBytes = 50'000'000;

// Always six decimals, so 1.4 becomes 1.400000. std::to_chars writes no terminating zero, so the
// returned end bounds the append. The values passed here stay within 1.4 of zero, far below what
// 32 characters hold.
void appendNumber(std::string& out, double value) {
    char digits[32];
    const auto end =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 6).ptr;
    out.append(digits, end);
}

// A long long takes at most 20 characters, sign included, so 24 suffice. Callers with an int must
// cast it, since a plain int converts equally well to either overload and the call would be
// ambiguous.
void appendNumber(std::string& out, long long value) {
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// As a modelling program writes a dense mesh: a torus of quads with texture coordinates
// and normals, every coordinate a fraction, so the reader scales and merges.
const std::string& torusOfQuads() {
    // Built once, on the first call, and then shared by the benchmarks that use it. They call this
    // before their timed loops, so building the text is not measured.
    static const std::string bytes = [] {
        constexpr int kTube = 500;
        constexpr std::size_t kBytesPerVertex = 170;  // v, vt, vn and one face
        // Integer division: 50,000,000 / 170 / 500 gives 588 rings, hence 294,000 vertices and as
        // many faces.
        const int around = static_cast<int>(kTargetBytes / kBytesPerVertex / kTube);
        std::string out = "# a torus of quads\nmtllib torus.mtl\no Torus\n";
        // A tenth of headroom, as the bytes per vertex are only an estimate.
        out.reserve(kTargetBytes + kTargetBytes / 10);
        const double tau = 2 * std::numbers::pi;
        // Three full passes in the same i, j order, so one index names the matching position,
        // texture coordinate and normal. The second character of kind selects the branch.
        for (const char* kind : {"v ", "vt ", "vn "}) {
            for (int i = 0; i < around; ++i) {
                const double u = tau * i / around;
                for (int j = 0; j < kTube; ++j) {
                    const double v = tau * j / kTube;
                    const double r = 1.0 + 0.4 * std::cos(v);
                    out += kind;
                    if (kind[1] == 't') {
                        appendNumber(out, static_cast<double>(i) / around);
                        out += ' ';
                        appendNumber(out, static_cast<double>(j) / kTube);
                    } else if (kind[1] == 'n') {
                        appendNumber(out, std::cos(v) * std::cos(u));
                        out += ' ';
                        appendNumber(out, std::sin(v));
                        out += ' ';
                        appendNumber(out, std::cos(v) * std::sin(u));
                    } else {
                        appendNumber(out, r * std::cos(u));
                        out += ' ';
                        appendNumber(out, 0.4 * std::sin(v));
                        out += ' ';
                        appendNumber(out, r * std::sin(u));
                    }
                    out += '\n';
                }
            }
        }
        out += "usemtl surface\ns 1\n";
        // Indices in the format count from 1. The remainders close the surface: index(587, 499) is
        // 294000, and index(588, 500) wraps round to 1.
        const auto index = [&](int i, int j) {
            return static_cast<long long>(i % around) * kTube + j % kTube + 1;
        };
        for (int i = 0; i < around; ++i) {
            for (int j = 0; j < kTube; ++j) {
                out += 'f';
                for (const long long corner :
                     {index(i, j), index(i, j + 1), index(i + 1, j + 1), index(i + 1, j)}) {
                    // Yields " n/n/n" for each corner, so the first face reads "f 1/1/1 2/2/2
                    // 502/502/502 501/501/501".
                    for (const char* separator : {" ", "/", "/"}) {
                        out += separator;
                        appendNumber(out, corner);
                    }
                }
                out += '\n';
            }
        }
        return out;
    }();
    return bytes;
}

// As our own objects come out: whole coordinates in -200..200 and lines between random
// points, as many points as lines.
const std::string& wholePointsAndLines() {
    static const std::string bytes = [] {
        // The fixed seed repeats the same sequence in every run, which keeps timings comparable.
        std::mt19937 engine(42);
        std::uniform_int_distribution<int> coordinate(-200, 200);
        constexpr std::size_t kBytesPerPair = 31;  // "v x y z" and "l a b"
        const long long count = static_cast<long long>(kTargetBytes / kBytesPerPair);
        // The range matches the count of v lines, 1,612,903, so every l line refers to an existing
        // point. Both ends may fall on the same one.
        std::uniform_int_distribution<long long> point(1, count);
        std::string out = "# 3D Gralon V1.0\n";
        out.reserve(kTargetBytes + kTargetBytes / 10);
        for (long long i = 0; i < count; ++i) {
            out += 'v';
            for (int axis = 0; axis < 3; ++axis) {
                out += ' ';
                appendNumber(out, static_cast<long long>(coordinate(engine)));
            }
            out += '\n';
        }
        for (long long i = 0; i < count; ++i) {
            out += 'l';
            for (int end = 0; end < 2; ++end) {
                out += ' ';
                appendNumber(out, point(engine));
            }
            out += '\n';
        }
        return out;
    }();
    return bytes;
}

// Parses the whole text afresh in each iteration. The result lives inside the loop body, so its
// destruction is timed too. The counts come from the last iteration, which reads the same bytes as
// the others.
void read(benchmark::State& state, const std::string& bytes) {
    std::size_t points = 0;
    std::size_t lines = 0;
    for (auto _ : state) {
        const auto object = formats::readWavefrontObj(bytes);
        points = object->points.size();
        lines = object->lines.size();
        benchmark::DoNotOptimize(object->lines.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
    state.counters["points"] = static_cast<double>(points);
    state.counters["lines"] = static_cast<double>(lines);
}

void BM_ReadTorusOfQuads(benchmark::State& state) {
    read(state, torusOfQuads());
}
// Wall-clock time, so that the throughput would also reflect work done outside the benchmark's own
// thread.
BENCHMARK(BM_ReadTorusOfQuads)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadWholePointsAndLines(benchmark::State& state) {
    read(state, wholePointsAndLines());
}
BENCHMARK(BM_ReadWholePointsAndLines)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: every line end of the same bytes found, nothing read.
void BM_CountLineEndsOnly(benchmark::State& state) {
    const std::string& bytes = torusOfQuads();
    for (auto _ : state) {
        std::size_t ends = 0;
        const char* p = bytes.data();
        const char* const end = p + bytes.size();
        // Stepping past each match keeps the search moving. The text ends in a newline, so the
        // last search has length zero, returns null and ends the loop.
        while ((p = static_cast<const char*>(std::memchr(p, '\n', end - p))) != nullptr) {
            ++ends;
            ++p;
        }
        benchmark::DoNotOptimize(ends);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_CountLineEndsOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
