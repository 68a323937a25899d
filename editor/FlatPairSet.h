#pragma once

// A flat hash set of unordered pairs of positive 31-bit numbers: open addressing with
// linear probing over one 64-bit slot a pair, nothing allocated per pair.

#include "platform/LargePageAllocator.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace editor {

class FlatPairSet {
public:
    // Sized so that `mostPairs` pairs fill at most three quarters of it; it never grows.
    explicit FlatPairSet(std::size_t mostPairs)
        : slots_(std::bit_ceil(std::max<std::size_t>(mostPairs + mostPairs / 3 + 1, 16)), 0),
          shift_(64 - std::countr_zero(slots_.size())) {}

    // Asks the memory for the pair's slot ahead of add(): a large set misses the cache.
    void prefetch(std::uint32_t a, std::uint32_t b) const {
        __builtin_prefetch(&slots_[slotOf(keyOf(a, b))]);
    }

    // Adds {a, b}, the same as {b, a}; true when it was not in the set.
    bool add(std::uint32_t a, std::uint32_t b) {
        const std::uint64_t key = keyOf(a, b);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t slot = slotOf(key);; slot = (slot + 1) & mask) {
            if (slots_[slot] == 0) {
                slots_[slot] = key;
                return true;
            }
            if (slots_[slot] == key) {
                return false;
            }
        }
    }

private:
    static std::uint64_t keyOf(std::uint32_t a, std::uint32_t b) {
        return (std::uint64_t{std::min(a, b)} << 32) | std::max(a, b);
    }

    std::size_t slotOf(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15u) >> shift_);
    }

    // A large table misses the cache and takes a page fault for each 4 KiB page it touches.
    std::vector<std::uint64_t, platform::LargePageAllocator<std::uint64_t>> slots_;
    int shift_;
};

}  // namespace editor
