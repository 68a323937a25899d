#include "formats/PointMerging.h"

#include "base/FirstIndexTable.h"
#include "base/LargePageAllocator.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace formats::wavefront {

namespace {

constexpr int kSide = WavefrontLatticeObject::kSide;

// How many points ahead the memory is asked for their slots or bits: the bitmap misses the
// cache on nearly every point, and 16 ahead left most of each miss's wait uncovered.
constexpr std::size_t kAhead = 48;

// The filter of repeated keys takes at most 2^20 bits, 128 KiB; for more, the bitmap serves.
constexpr int kMostFilterBits = 20;

// Written in full as soon as made: their pages come at once.
template <class T>
using FilledList = std::vector<T, base::LargePageAllocator<T, base::FirstTouch::AtOnce>>;

}  // namespace

Placement::Placement(const base::BlockList<std::array<double, 3>>& points) {
    if (points.empty()) {
        return;
    }
    std::array<double, 3> low = points[0];
    std::array<double, 3> high = low;
    for (std::size_t i = 0; i < points.size(); ++i) {
        for (std::size_t axis = 0; axis < 3; ++axis) {
            low[axis] = std::min(low[axis], points[i][axis]);
            high[axis] = std::max(high[axis], points[i][axis]);
        }
    }
    // Extended precision: the widest doubles neither overflow nor lose their tiny spans.
    long double half = 0;
    for (std::size_t axis = 0; axis < 3; ++axis) {
        centre_[axis] = (static_cast<long double>(low[axis]) + high[axis]) / 2;
        half = std::max(half, (static_cast<long double>(high[axis]) - low[axis]) / 2);
    }
    scale_ = half == 0 ? 1.0L : WavefrontLatticeObject::kLimit / half;
}

MergedPointNumbers mergeInATable(const base::BlockList<std::uint32_t>& keys, KeptPoints& kept) {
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

MergedPointNumbers mergeWithABitmap(const base::BlockList<std::uint32_t>& keys, KeptPoints& kept) {
    constexpr std::size_t kWords = (std::size_t{kSide} * kSide * kSide + 1 + 63) / 64;
    FilledList<std::uint64_t> met(kWords, 0);
    std::vector<std::uint32_t> merged;  // point statements whose key was met before
    std::uint32_t statement = 0;
    keys.forEachRun(0, keys.size(), [&](const std::uint32_t* from, const std::uint32_t* to) {
        for (const std::uint32_t* p = from; p != to; ++p, ++statement) {
            if (to - p > static_cast<std::ptrdiff_t>(kAhead)) {
                __builtin_prefetch(&met[p[kAhead] / 64]);
            }
            const std::uint32_t key = *p;
            std::uint64_t& word = met[key / 64];
            const std::uint64_t bit = std::uint64_t{1} << (key % 64);
            if ((word & bit) != 0) {
                merged.push_back(statement);
                continue;
            }
            word |= bit;
            kept.push_back(key);
        }
    });
    if (merged.empty()) {
        return {};
    }
    base::FirstIndexTable firsts(merged.size());
    if (16 * merged.size() > std::size_t{1} << kMostFilterBits) {
        // Many keys come again: the bitmap, emptied, marks exactly those, and the kept points
        // are looked up in it as the statements were.
        std::fill(met.begin(), met.end(), 0);
        for (const std::uint32_t i : merged) {
            met[keys[i] / 64] |= std::uint64_t{1} << (keys[i] % 64);
        }
        for (std::size_t k = 0; k < kept.size(); ++k) {
            if (k + kAhead < kept.size()) {
                __builtin_prefetch(&met[kept[k + kAhead] / 64]);
            }
            const std::uint32_t key = kept[k];
            if ((met[key / 64] >> (key % 64) & 1) != 0) {
                firsts.add(key, static_cast<std::uint32_t>(k + 1));
            }
        }
    } else {
        // A few: they are found among the kept points by a filter of a few bits a repeated
        // key, which stays in the cache; only the keys it lets through are looked up in the
        // table of repeated keys.
        base::FirstIndexTable repeated(merged.size());
        const std::size_t filterBits = std::max<std::size_t>(std::bit_ceil(16 * merged.size()), 64);
        const int filterShift = 64 - std::countr_zero(filterBits);
        const auto filterBit = [filterShift](std::uint32_t key) {
            return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15u) >> filterShift);
        };
        std::vector<std::uint64_t> filter(filterBits / 64, 0);
        for (const std::uint32_t i : merged) {
            repeated.add(keys[i], 0);
            const std::size_t bit = filterBit(keys[i]);
            filter[bit / 64] |= std::uint64_t{1} << (bit % 64);
        }
        for (std::size_t k = 0; k < kept.size(); ++k) {
            const std::uint32_t key = kept[k];
            const std::size_t bit = filterBit(key);
            if ((filter[bit / 64] >> (bit % 64) & 1) != 0 && repeated.contains(key)) {
                firsts.add(key, static_cast<std::uint32_t>(k + 1));
            }
        }
    }
    std::vector<std::uint32_t> numbers;
    numbers.reserve(merged.size());
    for (std::size_t j = 0; j < merged.size(); ++j) {
        if (j + kAhead < merged.size()) {
            firsts.prefetch(keys[merged[j + kAhead]]);
        }
        numbers.push_back(firsts.add(keys[merged[j]], 0).first);
    }
    return {keys.size(), merged, std::move(numbers)};
}

}  // namespace formats::wavefront
