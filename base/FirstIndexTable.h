#pragma once

// A flat hash table from 32-bit keys to the index under which each key was first added:
// open addressing with linear probing, key and index packed in one 64-bit slot, so a
// probe costs one cache line and nothing is allocated per key. Key 0 must not be added.

#include "base/LargePageAllocator.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace base {

class FirstIndexTable {
public:
    // Sized so that `mostKeys` keys fill at most three quarters of it; it never grows. Eight
    // slots share a cache line, so a long probe still costs few lines.
    explicit FirstIndexTable(std::size_t mostKeys)
        : slots_(std::bit_ceil(std::max<std::size_t>(mostKeys + mostKeys / 3 + 1, 16)), 0),
          shift_(64 - std::countr_zero(slots_.size())) {}

    // Asks the memory for the key's slot ahead of add(): a large table misses the cache.
    void prefetch(std::uint32_t key) const { __builtin_prefetch(&slots_[slotOf(key)]); }

    // The index stored for `key`, and whether `index` was stored now because it was new.
    std::pair<std::uint32_t, bool> add(std::uint32_t key, std::uint32_t index) {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t slot = slotOf(key);; slot = (slot + 1) & mask) {
            const std::uint64_t stored = slots_[slot];
            if (stored == 0) {
                slots_[slot] = (std::uint64_t{key} << 32) | index;
                return {index, true};
            }
            if (stored >> 32 == key) {
                return {static_cast<std::uint32_t>(stored), false};
            }
        }
    }

    bool contains(std::uint32_t key) const {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t slot = slotOf(key);; slot = (slot + 1) & mask) {
            const std::uint64_t stored = slots_[slot];
            if (stored == 0) {
                return false;
            }
            if (stored >> 32 == key) {
                return true;
            }
        }
    }

private:
    std::size_t slotOf(std::uint32_t key) const {
        // Fibonacci hashing spreads packed coordinates over the high bits.
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15u) >> shift_);
    }

    // A large table misses the cache; it is written in full at once, so its pages come at once.
    std::vector<std::uint64_t, base::LargePageAllocator<std::uint64_t, base::FirstTouch::AtOnce>>
        slots_;
    int shift_;
};

}  // namespace base
