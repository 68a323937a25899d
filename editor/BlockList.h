#pragma once

// An append-only list of plain values in blocks: growing never moves what it holds, so a
// list of millions costs no copies. Each block is twice the one before, so a small list
// stays small and a big one needs few blocks, and those large enough get large pages (a first
// touch of each 4 KiB page costs far more than filling it).

#include "platform/LargePageAllocator.h"

#include <bit>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

namespace editor {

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

    const T& operator[](std::size_t index) const {
        // Block k holds the indices from FirstBlockSize * (2^k - 1) on.
        const std::size_t k = std::bit_width(index / FirstBlockSize + 1) - 1;
        return blocks_[k][index - FirstBlockSize * ((std::size_t{1} << k) - 1)];
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

private:
    static std::size_t blockBytes(std::size_t k) { return (FirstBlockSize << k) * sizeof(T); }

    void grow() {
        const std::size_t k = blocks_.size();
        blocks_.reserve(k + 1);
        T* block = static_cast<T*>(platform::allocateLargePages(blockBytes(k)));
        blocks_.push_back(block);
        next_ = block;
        end_ = block + (FirstBlockSize << k);
    }

    void release() noexcept {
        for (std::size_t k = 0; k < blocks_.size(); ++k) {
            platform::deallocateLargePages(blocks_[k], blockBytes(k));
        }
        blocks_.clear();
    }

    std::vector<T*> blocks_;
    T* next_ = nullptr;  // where the next value goes, in the last block
    T* end_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace editor
