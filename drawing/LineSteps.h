#pragma once

// A line of the canvas as steps along its major axis, and the fixed-point slope by which
// short lines are stepped: shared by every way of drawing lines, so that all set the same
// pixels. Standard library only.

#include <array>
#include <cstddef>
#include <cstdint>

namespace drawing {

// Pixel i (0 <= i < dMajor) of the line from (x0, y0) to (x1, y1) lies at major
// m0 + i*sMajor and minor n0 + sMinor * floor((2*i*dMinor + dMajor) / (2*dMajor)), where
// dMajor >= dMinor are the absolute deltas along the major and the minor axis.
struct LineSteps {
    // Steps [first, last); empty when first >= last.
    struct Range {
        std::int64_t first = 0;
        std::int64_t last = 0;
    };
    // The minor offset of a step and the error term's remainder there, out of 2*dMajor.
    struct ErrorTerm {
        std::int64_t offset = 0;
        std::int64_t remainder = 0;
    };

    bool xMajor = true;
    std::int64_t m0 = 0;
    std::int64_t n0 = 0;
    std::int64_t dMajor = 0;
    std::int64_t dMinor = 0;
    std::int64_t sMajor = 1;
    std::int64_t sMinor = 1;

    static LineSteps of(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1);
    // The steps whose pixel lies in columns [0, width) and rows [top, bottom). Both
    // coordinates are monotonic in i, so they form one interval, found arithmetically.
    Range within(std::int64_t width, std::int64_t top, std::int64_t bottom) const;
    ErrorTerm at(std::int64_t step) const;
};

// Lines up to this many steps, with both ends in the columns, are stepped in 32.32 fixed
// point from the slope below.
inline constexpr std::int64_t kShortMajor = std::int64_t{1} << 14;

namespace detail {

// 2^32 / dMajor for the lines of a display, as lineSlope would divide: a load is quicker.
inline constexpr std::int64_t kReciprocals = 1024;
inline constexpr std::array<double, kReciprocals> kReciprocal = [] {
    std::array<double, kReciprocals> reciprocal{};  // 0 for 0: such a line takes no step
    for (std::int64_t d = 1; d < kReciprocals; ++d) {
        reciprocal[static_cast<std::size_t>(d)] = 4294967296.0 / static_cast<double>(d);
    }
    return reciprocal;
}();

}  // namespace detail

// The fixed-point minor value of a short line's first pixel: one half.
inline constexpr std::uint64_t kHalfStep = std::uint64_t{1} << 31;

// The slope dMinor/dMajor in 32.32 fixed point for a line of at most kShortMajor steps,
// taken from a double quotient and raised by 2 units: it exceeds the exact slope by less
// than 3 units of 2^-32, so after fewer than dMajor <= 2^14 steps the value runs less than
// 3 * 2^28 units above the exact one, below the gap of 2^32 / (2*dMajor) to the next
// multiple of 1/(2*dMajor). So, started from kHalfStep, its integer part is exact at every
// step, and no division by an integer is needed.
inline std::uint64_t lineSlope(std::int64_t dMinor, std::int64_t dMajor) {
    const double reciprocal = dMajor < detail::kReciprocals
                                  ? detail::kReciprocal[static_cast<std::size_t>(dMajor)]
                                  : 4294967296.0 / static_cast<double>(dMajor);
    return static_cast<std::uint64_t>(static_cast<double>(dMinor) * reciprocal) + 2;
}

}  // namespace drawing
