#pragma once

// The heap keeps what a big piece of work freed for the next allocations, resident; between
// the steps of reading a big file it is given back, so that the next step's fresh memory does
// not come on top of it and the tables alone stay resident afterwards.

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstddef>

namespace formats {

// Whether the steps of reading this many points and edges free enough to give back between
// them: for fewer, the pages given back would only be had again (some megabytes of them), at
// a cost of a tenth of the reading.
inline bool worthGivingBack(std::size_t points, std::size_t edges) {
    constexpr std::size_t kFrom = std::size_t{1} << 20;
    return points >= kFrom || edges >= kFrom;
}

inline void giveBackFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace formats
