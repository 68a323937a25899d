#include "viewer/RandomGenerator.h"

#include <chrono>

namespace viewer {

std::int32_t RandomGenerator::next(std::int32_t n) {
    if (n < 1) {
        return 0;
    }
    // Multiply-shift keeps the spread even without the library's unspecified distribution.
    const std::uint64_t r = engine_();
    return static_cast<std::int32_t>((r * static_cast<std::uint64_t>(n)) >> 32);
}

std::uint32_t millisecondsSinceMidnightUtc() {
    using namespace std::chrono;
    const auto now = time_point_cast<milliseconds>(system_clock::now());
    const auto sinceMidnight = now - floor<days>(now);
    return static_cast<std::uint32_t>(sinceMidnight.count());
}

}  // namespace viewer
