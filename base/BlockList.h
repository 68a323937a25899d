#pragma once

// A list of plain values in blocks that grows at its end: growing never moves what it holds,
// so a list of millions costs no copies. Each block is twice the one before, so a small list
// stays small and a big one needs few blocks, each backed as soon as made (a first touch of
// each 4 KiB page costs far more than filling it), in small pages: it is written and read in
// order, which large pages speed up little, and they may be far dearer to back. Values
// may be overwritten in place and the list cut short, so that a pass can keep some of them.

#include "base/LargePageAllocator.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

namespace base {

template <typename T, std::size_t FirstBlockSize = 4096>
class BlockList {
    static_assert(std::has_single_bit(FirstBlockSize));
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    BlockList() = default;
    BlockList(BlockList&& other) noexcept { *this = std::move(other); }
    BlockList& operator=(BlockList&& other) noexcept {
        release();
        blocks_ = std::exchange(other.blocks_, {});
        next_ = std::exchange(other.next_, nullptr);
        end_ = std::exchange(other.end_, nullptr);
        size_ = std::exchange(other.size_, 0);
        return *this;
    }
    ~BlockList() { release(); }

    void push_back(const T& value) {
        if (next_ == end_) {
            grow();
        }
        *next_++ = value;
        ++size_;
    }

    // The same for `count` values in a row, copied a block's stretch at a time.
    void append(const T* values, std::size_t count) {
        while (count > 0) {
            if (next_ == end_) {
                grow();
            }
            const std::size_t n = std::min(count, static_cast<std::size_t>(end_ - next_));
            std::memcpy(static_cast<void*>(next_), values, n * sizeof(T));
            next_ += n;
            size_ += n;
            values += n;
            count -= n;
        }
    }

    const T& operator[](std::size_t index) const {
        return blocks_[blockOf(index)][offsetOf(index)];
    }
    T& operator[](std::size_t index) { return blocks_[blockOf(index)][offsetOf(index)]; }

    // Calls visit(run, end) for the values from `first` to `last` in order, each run the
    // values of one block: a pass over many reads them without working out each one's block.
    template <class Visit>
    void forEachRun(std::size_t first, std::size_t last, const Visit& visit) {
        forEachRunOf(*this, first, last, visit);
    }
    template <class Visit>
    void forEachRun(std::size_t first, std::size_t last, const Visit& visit) const {
        forEachRunOf(*this, first, last, visit);
    }

    // Keeps the first `size` values (at most size()) and gives back the blocks beyond them.
    void shrinkTo(std::size_t size) {
        if (size == 0) {
            release();
            next_ = end_ = nullptr;
            size_ = 0;
            return;
        }
        const std::size_t last = blockOf(size - 1);
        while (blocks_.size() > last + 1) {
            base::deallocateLargePages(blocks_.back(), blockBytes(blocks_.size() - 1));
            blocks_.pop_back();
        }
        next_ = blocks_[last] + offsetOf(size - 1) + 1;
        end_ = blocks_[last] + (FirstBlockSize << last);
        size_ = size;
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

private:
    static constexpr base::FirstTouch kTouch = base::FirstTouch::InOrder;

    template <class List, class Visit>
    static void forEachRunOf(List& list, std::size_t first, std::size_t last, const Visit& visit) {
        while (first < last) {
            const std::size_t k = blockOf(first);
            const std::size_t stop = std::min(last, FirstBlockSize * ((std::size_t{2} << k) - 1));
            auto* const run = list.blocks_[k] + offsetOf(first);
            visit(run, run + (stop - first));
            first = stop;
        }
    }

    static std::size_t blockBytes(std::size_t k) { return (FirstBlockSize << k) * sizeof(T); }
    // Block k holds the indices from FirstBlockSize * (2^k - 1) on.
    static std::size_t blockOf(std::size_t index) {
        return std::bit_width(index / FirstBlockSize + 1) - 1;
    }
    static std::size_t offsetOf(std::size_t index) {
        return index - FirstBlockSize * ((std::size_t{1} << blockOf(index)) - 1);
    }

    void grow() {
        const std::size_t k = blocks_.size();
        blocks_.reserve(k + 1);
        // It fills up from now on, so its pages come at once.
        T* block = static_cast<T*>(base::allocateLargePages(blockBytes(k), kTouch));
        blocks_.push_back(block);
        next_ = block;
        end_ = block + (FirstBlockSize << k);
    }

    void release() noexcept {
        for (std::size_t k = 0; k < blocks_.size(); ++k) {
            base::deallocateLargePages(blocks_[k], blockBytes(k));
        }
        blocks_.clear();
    }

    std::vector<T*> blocks_;
    T* next_ = nullptr;  // where the next value goes, in the last block
    T* end_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace base
