#pragma once

// The points as read become the object's points: placed in the lattice -200..200 when any
// of them needs scaling, then those that became equal merged into the first of them.

#include "base/BlockList.h"
#include "formats/MergedPointNumbers.h"
#include "formats/WavefrontLatticeObject.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace formats::wavefront {

// Maps the coordinates as read to whole numbers in -200..200, centred and scaled so that the
// widest axis spans -200..200.
class Placement {
public:
    explicit Placement(const base::BlockList<std::array<double, 3>>& points);

    std::int32_t operator()(double value, std::size_t axis) const {
        const long double placed = std::round((value - centre_[axis]) * scale_);
        return static_cast<std::int32_t>(std::clamp<long double>(
            placed, -WavefrontLatticeObject::kLimit, WavefrontLatticeObject::kLimit));
    }

private:
    std::array<long double, 3> centre_{};
    long double scale_ = 1.0L;
};

using KeptPoints = decltype(WavefrontLatticeObject::pointKeys);

// A key met for the first time becomes the next kept point.
MergedPointNumbers mergeInATable(const base::BlockList<std::uint32_t>& keys, KeptPoints& kept);

// The same for many points: one bit for each lattice point tells whether it was met, which
// costs a quarter of a table's memory and misses the cache far less. Only the keys met again
// go through a table, to find the point they merge into.
MergedPointNumbers mergeWithABitmap(const base::BlockList<std::uint32_t>& keys, KeptPoints& kept);

// Each key met for the first time goes to `kept`; what each statement became comes back.
// From `bitmapFrom` keys on, the bitmap finds the keys met before; its fixed cost pays only for
// many points. Inline: the reader's end was tuned with it in place.
inline MergedPointNumbers mergeEqualPoints(const base::BlockList<std::uint32_t>& keys,
                                           KeptPoints& kept, std::size_t bitmapFrom) {
    if (keys.size() < bitmapFrom) {
        return mergeInATable(keys, kept);
    }
    return mergeWithABitmap(keys, kept);
}

}  // namespace formats::wavefront
