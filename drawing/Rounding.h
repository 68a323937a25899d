#pragma once

#include <cstdint>

namespace drawing {

// A value rounded to the nearest integer, ties to even, limited to the 32-bit range;
// NaN gives 0. Screen coordinates and the zoom that fits both round this way.
std::int32_t roundToInt32(long double value);

}  // namespace drawing
