#pragma once

// A flat hash set of unordered pairs of positive 31-bit numbers: open addressing with
// linear probing over one 64-bit slot a pair, nothing allocated per pair.

#include "platform/LargePageAllocator.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace editor {

class FlatPairSet {
public:
    // Sized so that `mostPairs` pairs fill at most half of it; it never grows. Any size will
    // do, not only a power of two, so it takes no more memory than that.
    explicit FlatPairSet(std::size_t mostPairs)
        : slots_(std::max<std::size_t>(2 * mostPairs + 1, 16), 0), size_(slots_.size()) {}

    // Asks the memory for the pair's slot ahead of add(): a large set misses the cache.
    void prefetch(std::uint32_t a, std::uint32_t b) const {
        __builtin_prefetch(&slots_[slotOf(keyOf(a, b))]);
    }

    // Adds {a, b}, the same as {b, a}; true when it was not in the set.
    bool add(std::uint32_t a, std::uint32_t b) {
        const std::uint64_t key = keyOf(a, b);
        for (std::size_t slot = slotOf(key);;) {
            if (slots_[slot] == 0) {
                slots_[slot] = key;
                return true;
            }
            if (slots_[slot] == key) {
                return false;
            }
            if (++slot == size_) {
                slot = 0;
            }
        }
    }

private:
    static std::uint64_t keyOf(std::uint32_t a, std::uint32_t b) {
        return (std::uint64_t{std::min(a, b)} << 32) | std::max(a, b);
    }

    // The hash's high bits scaled to the size, by a multiplication instead of a division.
    std::size_t slotOf(std::uint64_t key) const {
        __extension__ using Wide = unsigned __int128;
        const std::uint64_t hash = key * 0x9E3779B97F4A7C15u;
        return static_cast<std::size_t>((static_cast<Wide>(hash) * size_) >> 64);
    }

    // A large table misses the cache; it is written in full at once, so its pages come at once.
    std::vector<std::uint64_t,
                platform::LargePageAllocator<std::uint64_t, platform::FirstTouch::AtOnce>>
        slots_;
    // The size apart: read through the vector, the compiler drops the prefetch (GCC 12).
    std::size_t size_;
};

}  // namespace editor
