#pragma once

// An append-only list in blocks of fixed size: growing never moves what it holds, so a
// list of millions costs no copies and no more memory than one block beyond its size.

#include <cstddef>
#include <memory>
#include <vector>

namespace editor {

template <typename T, std::size_t BlockSize = 65536>
class BlockList {
public:
    void push_back(const T& value) {
        if (size_ % BlockSize == 0) {
            blocks_.push_back(std::make_unique_for_overwrite<T[]>(BlockSize));
        }
        blocks_.back()[size_ % BlockSize] = value;
        ++size_;
    }

    const T& operator[](std::size_t index) const {
        return blocks_[index / BlockSize][index % BlockSize];
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

private:
    std::vector<std::unique_ptr<T[]>> blocks_;
    std::size_t size_ = 0;
};

}  // namespace editor
