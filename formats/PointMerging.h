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
    explicit Placement(const base::BlockList<std::array<double, 3>>& points) {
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

// Each key met for the first time goes to `kept`; what each statement became comes back.
// From `bitmapFrom` keys on, a bitmap of the lattice tells the keys met before.
MergedPointNumbers mergeEqualPoints(const base::BlockList<std::uint32_t>& keys, KeptPoints& kept,
                                    std::size_t bitmapFrom);

}  // namespace formats::wavefront
