#pragma once

// An allocator for arrays of millions of cells. Memory that the system may back with large
// pages (2 MiB on Linux) costs one page fault per 2 MiB instead of one per 4 KiB when it is
// first written, and those faults are most of the time of filling a fresh big array.

#include <cstddef>
#include <memory>

namespace platform {

// Asks for large pages for the whole 2 MiB pages within the range; nothing for less than
// a few of them, or where the system has none.
void adviseLargePages(void* data, std::size_t bytes);

template <class T>
class LargePageAllocator {
public:
    using value_type = T;

    LargePageAllocator() = default;
    template <class U>
    LargePageAllocator(const LargePageAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        T* data = std::allocator<T>().allocate(count);
        adviseLargePages(data, count * sizeof(T));
        return data;
    }
    void deallocate(T* data, std::size_t count) noexcept {
        std::allocator<T>().deallocate(data, count);
    }

    template <class U>
    bool operator==(const LargePageAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace platform
