#pragma once

// An allocator for arrays of millions of cells. Memory that the system may back with large
// pages (2 MiB on Linux) costs one page fault per 2 MiB instead of one per 4 KiB when it is
// first written, and those faults are most of the time of filling a fresh big array.

#include <cstddef>
#include <memory>
#include <new>

namespace platform {

// Asks for large pages for the whole 2 MiB pages within the range; nothing for less than
// a few of them, or where the system has none.
void adviseLargePages(void* data, std::size_t bytes);

// Memory for `bytes`: from 2 MiB on, whole large pages on large-page boundaries, asked to be
// large pages (a range that starts or ends inside a large page takes small pages there, each
// with its own fault). Raises std::bad_alloc.
void* allocateLargePages(std::size_t bytes);
// Gives back what allocateLargePages gave for the same `bytes`.
void deallocateLargePages(void* data, std::size_t bytes) noexcept;

template <class T>
class LargePageAllocator {
public:
    using value_type = T;

    LargePageAllocator() = default;
    template <class U>
    LargePageAllocator(const LargePageAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        if (count > std::allocator_traits<std::allocator<T>>::max_size(std::allocator<T>())) {
            throw std::bad_array_new_length();
        }
        return static_cast<T*>(allocateLargePages(count * sizeof(T)));
    }
    void deallocate(T* data, std::size_t count) noexcept {
        deallocateLargePages(data, count * sizeof(T));
    }

    template <class U>
    bool operator==(const LargePageAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace platform
