/*
 * Brings an extended-precision value into 32-bit range before rounding it, so that the library
 * call and the narrowing cast meet only values they can represent.
 */
#include "drawing/Rounding.h"

#include <cmath>
#include <limits>

namespace drawing {

std::int32_t roundToInt32(long double value) {
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    if (std::isnan(value)) {
        return 0;
    }
    // Includes infinity, which has no integer to round to.
    if (value >= static_cast<long double>(highest)) {
        return highest;
    }
    if (value <= static_cast<long double>(lowest)) {
        return lowest;
    }
    // The default rounding mode rounds ties to even.
    return static_cast<std::int32_t>(std::llrint(value));
}

}  // namespace drawing
