#pragma once

// An append-only list in blocks: growing never moves what it holds, so a list of millions
// costs no copies. Each block is twice the one before, so a small list stays small and a
// big one needs few blocks, and those large enough ask for large pages (a first touch of
// each 4 KiB page costs far more than filling it).

#include "platform/LargePageAllocator.h"

#include <bit>
#include <cstddef>
#include <utility>
#include <vector>

namespace editor {

template <typename T, std::size_t FirstBlockSize = 4096>
class BlockList {
    static_assert(std::has_single_bit(FirstBlockSize));

public:
    BlockList() = default;
    BlockList(BlockList&& other) noexcept
        : blocks_(std::move(other.blocks_)), size_(std::exchange(other.size_, 0)) {}
    BlockList& operator=(BlockList&& other) noexcept {
        blocks_ = std::move(other.blocks_);
        size_ = std::exchange(other.size_, 0);
        return *this;
    }

    void push_back(const T& value) {
        if (blocks_.empty() || blocks_.back().size() == blocks_.back().capacity()) {
            Block block;
            block.reserve(FirstBlockSize << blocks_.size());
            blocks_.push_back(std::move(block));
        }
        blocks_.back().push_back(value);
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
    using Block = std::vector<T, platform::LargePageAllocator<T>>;

    std::vector<Block> blocks_;
    std::size_t size_ = 0;
};

}  // namespace editor
