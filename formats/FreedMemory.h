#pragma once

// The heap keeps what a big piece of work freed for the next allocations, resident; between
// the steps of reading a big file it is given back, so that the next step's fresh memory does
// not come on top of it and the tables alone stay resident afterwards.

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace formats {

inline void giveBackFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace formats
