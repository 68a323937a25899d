/*
 * Checks the rounding to 32-bit integers against a table of ties, values at and past both limits,
 * infinities and NaN.
 */
#include "drawing/Rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(Rounding, NearestWholeNumberTiesToEvenWithin32Bits) {
    constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t bottom = std::numeric_limits<std::int32_t>::min();
    // Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4; values past a limit stop at
    // it, and NaN gives 0.
    const struct {
        long double value;
        std::int32_t rounded;
    } cases[] = {
        {0.0L, 0},
        {-0.0L, 0},
        {2.4L, 2},
        {2.5L, 2},
        {3.5L, 4},
        {-2.5L, -2},
        {-2.6L, -3},
        {0.49999999999999999L, 0},
        {2147483646.5L, 2147483646},
        {2147483647.4L, top},
        {1e30L, top},
        {-2147483648.4L, bottom},
        {-1e30L, bottom},
        {INFINITY, top},
        {-INFINITY, bottom},
        {NAN, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.value));
        EXPECT_EQ(drawing::roundToInt32(c.value), c.rounded);
    }
}
