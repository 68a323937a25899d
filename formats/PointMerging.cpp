#include "formats/PointMerging.h"

#include "base/FirstIndexTable.h"
#include "base/LargePageAllocator.h"

#include <vector>

namespace formats::wavefront {

namespace {

constexpr int kSide = WavefrontLatticeObject::kSide;

// How many points or edges ahead the memory is asked for their hash slots.
constexpr std::size_t kAhead = 16;

// Written in full as soon as made: their pages come at once.
template <class T>
using FilledList = std::vector<T, base::LargePageAllocator<T, base::FirstTouch::AtOnce>>;

// A key met for the first time becomes the next kept point.
template <class Keys>
MergedPointNumbers mergeInATable(const Keys& keys, KeptPoints& kept) {
    base::FirstIndexTable firsts(keys.size());
    std::vector<std::uint32_t> merged;
    std::vector<std::uint32_t> numbers;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i + kAhead < keys.size()) {
            firsts.prefetch(keys[i + kAhead]);
        }
        const auto [index, added] = firsts.add(keys[i], static_cast<std::uint32_t>(kept.size()));
        if (added) {
            kept.push_back(keys[i]);
        } else {
            merged.push_back(static_cast<std::uint32_t>(i));
            numbers.push_back(index + 1);
        }
    }
    return {keys.size(), merged, std::move(numbers)};
}

// The same for many points: one bit for each lattice point tells whether it was met, which
// costs a quarter of a table's memory and misses the cache far less. Only the keys met again
// go through a table, to find the point they merge into.
template <class Keys>
MergedPointNumbers mergeWithABitmap(const Keys& keys, KeptPoints& kept) {
    constexpr std::size_t kWords = (std::size_t{kSide} * kSide * kSide + 1 + 63) / 64;
    FilledList<std::uint64_t> met(kWords, 0);
    std::vector<std::uint32_t> merged;  // point statements whose key was met before
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i + kAhead < keys.size()) {
            __builtin_prefetch(&met[keys[i + kAhead] / 64]);
        }
        const std::uint32_t key = keys[i];
        std::uint64_t& word = met[key / 64];
        const std::uint64_t bit = std::uint64_t{1} << (key % 64);
        if ((word & bit) != 0) {
            merged.push_back(static_cast<std::uint32_t>(i));
            continue;
        }
        word |= bit;
        kept.push_back(key);
    }
    if (merged.empty()) {
        return {};
    }
    base::FirstIndexTable repeated(merged.size());
    for (const std::uint32_t i : merged) {
        repeated.add(keys[i], 0);
    }
    base::FirstIndexTable firsts(merged.size());
    for (std::size_t k = 0; k < kept.size(); ++k) {
        const std::uint32_t key = kept[k];
        if (repeated.contains(key)) {
            firsts.add(key, static_cast<std::uint32_t>(k + 1));
        }
    }
    std::vector<std::uint32_t> numbers;
    numbers.reserve(merged.size());
    for (const std::uint32_t i : merged) {
        numbers.push_back(firsts.add(keys[i], 0).first);
    }
    return {keys.size(), merged, std::move(numbers)};
}

}  // namespace

MergedPointNumbers mergeEqualPoints(const base::BlockList<std::uint32_t>& keys, KeptPoints& kept,
                                    std::size_t bitmapFrom) {
    // The bitmap's fixed cost pays only for many points.
    if (keys.size() < bitmapFrom) {
        return mergeInATable(keys, kept);
    }
    return mergeWithABitmap(keys, kept);
}

}  // namespace formats::wavefront
