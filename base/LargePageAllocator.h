#pragma once

// An allocator for arrays of millions of cells. Memory that the system may back with large
// pages (2 MiB on Linux) costs one page fault per 2 MiB instead of one per 4 KiB when it is
// first written, and those faults are most of the time of filling a fresh big array.

#include <cstddef>
#include <memory>
#include <new>

namespace base {

// Asks for large pages for the whole 2 MiB pages within the range; nothing for less than
// a few of them, or where the system has none.
void adviseLargePages(void* data, std::size_t bytes);

// Has the system put memory under the whole 4 KiB pages within the range now, all in one
// call. A page fault at each first touch costs far more on some systems (a virtual machine
// pays a trip to its host for each), so memory about to be written in full is better had at
// once. Only advice: where the system cannot, each page comes when first touched. Where the
// first large page of a range of several comes dear, the rest takes small pages, and so does
// what is allocated in the next seconds.
void populatePages(void* data, std::size_t bytes);

// When memory is first backed. OnWrite: as each page is first touched; the memory may be
// what the heap had kept, in whatever pages it has. AtOnce: from 2 MiB on, fresh pages in
// place of what the heap had kept there, asked to be large pages and backed in one call, for
// arrays written in full right away (what they held before is gone); large pages also spare
// a table read at random most of its address translations. InOrder: backed in one call as
// well, in small pages, what the heap had kept there kept as it is, for lists written and
// read in order, which gain little from large pages: a virtual machine may back a fresh large
// page a hundred times slower than one it has backed before, and small pages far more
// evenly.
enum class FirstTouch { OnWrite, AtOnce, InOrder };

// Memory for `bytes`: from 2 MiB on, whole large pages on large-page boundaries, asked to be
// large pages (a range that starts or ends inside a large page takes small pages there, each
// with its own fault) unless InOrder, or a fresh large page came dear in the last seconds.
// Raises std::bad_alloc.
void* allocateLargePages(std::size_t bytes, FirstTouch touch = FirstTouch::OnWrite);
// Gives back what allocateLargePages gave for the same `bytes`.
void deallocateLargePages(void* data, std::size_t bytes) noexcept;

template <class T, FirstTouch Touch = FirstTouch::OnWrite>
class LargePageAllocator {
public:
    using value_type = T;
    template <class U>
    struct rebind {
        using other = LargePageAllocator<U, Touch>;
    };

    LargePageAllocator() = default;
    template <class U>
    LargePageAllocator(const LargePageAllocator<U, Touch>&) noexcept {}

    T* allocate(std::size_t count) {
        if (count > std::allocator_traits<std::allocator<T>>::max_size(std::allocator<T>())) {
            throw std::bad_array_new_length();
        }
        return static_cast<T*>(allocateLargePages(count * sizeof(T), Touch));
    }
    void deallocate(T* data, std::size_t count) noexcept {
        deallocateLargePages(data, count * sizeof(T));
    }

    template <class U>
    bool operator==(const LargePageAllocator<U, Touch>&) const noexcept {
        return true;
    }
};

}  // namespace base
