#include "base/LargePageAllocator.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <limits>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace base {

void adviseLargePages(void* data, std::size_t bytes) {
#if defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
    if (bytes < 4 * kLargePage) {
        return;
    }
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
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
    return (bytes + kLargePageBytes - 1) & ~(kLargePageBytes - 1);
}

// A first large page backed slower than this tells that large pages are dear here now: the
// system had to piece one together, or a virtual machine's host to back it afresh. Backed at
// once as it usually is, one takes about a tenth of this.
constexpr auto kDearLargePage = std::chrono::microseconds(2000);
// For so long after that, large pages are not asked for again.
constexpr auto kDearFor = std::chrono::seconds(2);

std::atomic<std::int64_t> dearSince{std::numeric_limits<std::int64_t>::min()};

std::int64_t ticksNow() {
    return std::chrono::steady_clock::now().time_since_epoch().count();
}

bool largePagesDear() {
    const std::int64_t since = dearSince.load(std::memory_order_relaxed);
    return since != std::numeric_limits<std::int64_t>::min() &&
           ticksNow() - since <
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(kDearFor).count();
}

}  // namespace

void populatePages(void* data, std::size_t bytes) {
#if defined(MADV_POPULATE_WRITE)
    constexpr std::uintptr_t kPage = 4096;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    std::uintptr_t first = (begin + kPage - 1) & ~(kPage - 1);
    const std::uintptr_t last = (begin + bytes) & ~(kPage - 1);
    // Only advice: an older system without it backs each page when first touched.
    const auto populate = [](std::uintptr_t from, std::uintptr_t to) {
        if (from < to) {
            madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
        }
    };
    // Through the first whole large page, timed: where it came dear, the rest of the range
    // takes small pages.
    const std::uintptr_t probeEnd =
        ((first + kLargePageBytes - 1) & ~(kLargePageBytes - 1)) + kLargePageBytes;
    if (probeEnd + kLargePageBytes <= last && !largePagesDear()) {
        const auto start = std::chrono::steady_clock::now();
        populate(first, probeEnd);
        if (std::chrono::steady_clock::now() - start > kDearLargePage) {
            dearSince.store(ticksNow(), std::memory_order_relaxed);
#if defined(MADV_NOHUGEPAGE)
            madvise(reinterpret_cast<void*>(probeEnd), last - probeEnd, MADV_NOHUGEPAGE);
#endif
        }
        first = probeEnd;
    }
    populate(first, last);
#else
    (void)data;
    (void)bytes;
#endif
}

namespace {

// Fresh large pages under the whole range, backed at once: what the heap had kept there may
// lie in small pages, which a table read at random pays for in address translations. Where
// large pages come dear, small ones instead, which such a system backs far more evenly: a
// large page found dear there cost as much as the reading around it.
void backWithFreshLargePages(void* data, std::size_t rounded) {
#if defined(MADV_HUGEPAGE)
    if (!largePagesDear()) {
        madvise(data, rounded, MADV_HUGEPAGE);
        madvise(data, rounded, MADV_DONTNEED);
    }
#endif
    populatePages(data, rounded);
}

}  // namespace

void* allocateLargePages(std::size_t bytes, FirstTouch touch) {
    if (bytes < kLargePageBytes) {
        void* data = ::operator new(bytes);
        if (touch != FirstTouch::OnWrite) {
            populatePages(data, bytes);
        }
        return data;
    }
    const std::size_t rounded = roundedToLargePages(bytes);
    if (rounded < bytes) {
        throw std::bad_alloc();
    }
    void* data = ::operator new (rounded, std::align_val_t{kLargePageBytes});
    if (touch == FirstTouch::InOrder) {
        populatePages(data, rounded);
        return data;
    }
    if (touch == FirstTouch::AtOnce) {
        backWithFreshLargePages(data, rounded);
        return data;
    }
#if defined(MADV_HUGEPAGE)
    // Only advice: where the system says no, the memory works as before.
    if (!largePagesDear()) {
        madvise(data, rounded, MADV_HUGEPAGE);
    }
#endif
    return data;
}

void deallocateLargePages(void* data, std::size_t bytes) noexcept {
    if (bytes < kLargePageBytes) {
        ::operator delete(data);
        return;
    }
    ::operator delete (data, std::align_val_t{kLargePageBytes});
}

}  // namespace base
