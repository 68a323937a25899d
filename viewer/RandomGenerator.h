#pragma once

// The demo's pseudo-random numbers: one generator, seeded once at start from the clock.

#include <cstdint>
#include <random>

namespace viewer {

class RandomGenerator {
public:
    void seed(std::uint32_t seed) { engine_.seed(seed); }
    // An evenly distributed whole number from 0 to n - 1; 0 when n < 1.
    std::int32_t next(std::int32_t n);

private:
    std::mt19937 engine_;
};

// Milliseconds since midnight of the current UTC time.
std::uint32_t millisecondsSinceMidnightUtc();

}  // namespace viewer
