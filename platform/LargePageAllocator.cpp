/*
 * Places big blocks so that Linux can back them with 2 MiB pages, which saves address translation
 * work. Blocks below that size come from the ordinary operator new, larger ones are aligned and
 * rounded to whole pages, and memory obtained elsewhere can be advised afterwards.
 */
#include "platform/LargePageAllocator.h"

#include <cstdint>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace platform {

void adviseLargePages(void* data, std::size_t bytes) {
#if defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
    // From 8 MiB up, whole pages are certain to remain after the trimming below, so last lies
    // above first.
    if (bytes < 4 * kLargePage) {
        return;
    }
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    // Rounded inwards, to stay within the block: 10 MiB starting at 3 MiB is advised from 4 to 12
    // MiB.
    const std::uintptr_t first = (begin + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t last = (begin + bytes) & ~(kLargePage - 1);
    // Only advice: where the system says no, the memory works as before.
    madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

namespace {

constexpr std::size_t kLargePageBytes = std::size_t{2} << 20;

std::size_t roundedToLargePages(std::size_t bytes) {
    // 3 MiB becomes 4 MiB; an exact multiple stays as it is.
    return (bytes + kLargePageBytes - 1) & ~(kLargePageBytes - 1);
}

}  // namespace

void* allocateLargePages(std::size_t bytes) {
    if (bytes < kLargePageBytes) {
        return ::operator new(bytes);
    }
    const std::size_t rounded = roundedToLargePages(bytes);
    // Close to the largest size_t the rounding wraps round to a small number, which would pass for
    // a successful allocation.
    if (rounded < bytes) {
        throw std::bad_alloc();
    }
    void* data = ::operator new(rounded, std::align_val_t{kLargePageBytes});
#if defined(MADV_HUGEPAGE)
    // Only advice: where the system says no, the memory works as before.
    madvise(data, rounded, MADV_HUGEPAGE);
#endif
    return data;
}

void deallocateLargePages(void* data, std::size_t bytes) noexcept {
    // The caller must pass the size it asked for, not the rounded one: it selects the operator
    // delete that matches the operator new used.
    if (bytes < kLargePageBytes) {
        ::operator delete(data);
        return;
    }
    ::operator delete(data, std::align_val_t{kLargePageBytes});
}

}  // namespace platform
