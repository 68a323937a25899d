#pragma once

// The number of 1.04 zoom steps after which the object's largest coordinate reaches half
// the display width.

#include <cstdint>

namespace viewer {

// 0 for an extent of 0 (no object); otherwise Round(log10(w / extent) / log10(1.04)) with
// w = displayWidth div 2, in extended precision, ties to even, held within 32 bits.
std::int32_t fitZoomFor(double extent, std::int32_t displayWidth);

}  // namespace viewer
