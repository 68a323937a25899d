#pragma once

// A flat hash table from 64-bit keys to the index under which each key was first added.
// Open addressing with linear probing: two arrays, no allocation per key. Key 0 marks an
// empty slot and must not be added.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace editor {

class FirstIndexTable {
public:
    // Sized so that `expectedKeys` keys keep the table at most half full.
    explicit FirstIndexTable(std::size_t expectedKeys) {
        const std::size_t slotCount = std::bit_ceil(std::max<std::size_t>(expectedKeys * 2, 16));
        keys_.assign(slotCount, 0);
        indices_.assign(slotCount, 0);
        shift_ = 64 - std::countr_zero(slotCount);
        mask_ = slotCount - 1;
    }

    // The index stored for `key`, and whether `index` was stored now because it was new.
    std::pair<std::uint32_t, bool> add(std::uint64_t key, std::uint32_t index) {
        if (size_ * 2 >= keys_.size()) {
            grow();
        }
        std::size_t slot = slotOf(key);
        while (keys_[slot] != 0) {
            if (keys_[slot] == key) {
                return {indices_[slot], false};
            }
            slot = (slot + 1) & mask_;
        }
        keys_[slot] = key;
        indices_[slot] = index;
        ++size_;
        return {index, true};
    }

private:
    std::size_t slotOf(std::uint64_t key) const {
        // Fibonacci hashing spreads packed coordinates and point pairs over the high bits.
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15u) >> shift_);
    }

    void grow() {
        std::vector<std::uint64_t> keys(keys_.size() * 2, 0);
        std::vector<std::uint32_t> indices(keys.size(), 0);
        keys.swap(keys_);
        indices.swap(indices_);
        shift_ -= 1;
        mask_ = keys_.size() - 1;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] != 0) {
                std::size_t slot = slotOf(keys[i]);
                while (keys_[slot] != 0) {
                    slot = (slot + 1) & mask_;
                }
                keys_[slot] = keys[i];
                indices_[slot] = indices[i];
            }
        }
    }

    std::vector<std::uint64_t> keys_;
    std::vector<std::uint32_t> indices_;
    std::size_t size_ = 0;
    int shift_ = 0;
    std::size_t mask_ = 0;
};

}  // namespace editor
