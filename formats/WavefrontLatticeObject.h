#pragma once

// A Wavefront object as the reader leaves it once its points are merged: each point as its
// place in the lattice -200..200, one number of 4 bytes where three coordinates take 12.
// Open spells the coordinates out straight from these keys, without a copy in between.

#include "base/BlockList.h"
#include "base/LargePageAllocator.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace formats {

struct WavefrontLatticeObject {
    static constexpr std::int32_t kLimit = 200;
    static constexpr std::int32_t kSide = 2 * kLimit + 1;

    // The key of each point, from 1 on; no two equal. Nearly every point statement gives one,
    // so the room for them all is had at once; written and read in order.
    std::vector<std::uint32_t, base::LargePageAllocator<std::uint32_t, base::FirstTouch::InOrder>>
        pointKeys;
    // The two 1-based point numbers of each line; no line twice, in either direction.
    base::BlockList<std::array<std::uint32_t, 2>> lines;

    static std::uint32_t keyOf(const std::array<std::int32_t, 3>& point) {
        return static_cast<std::uint32_t>(
            ((point[0] + kLimit) * kSide + (point[1] + kLimit)) * kSide + (point[2] + kLimit) + 1);
    }

    // X (axis 0), Y or Z of the point with this key.
    static std::int32_t coordinateOf(std::uint32_t key, std::size_t axis) {
        const auto k = static_cast<std::int32_t>(key - 1);
        switch (axis) {
            case 0:
                return k / (kSide * kSide) - kLimit;
            case 1:
                return k / kSide % kSide - kLimit;
            default:
                return k % kSide - kLimit;
        }
    }

    static std::array<std::int32_t, 3> pointOf(std::uint32_t key) {
        return {coordinateOf(key, 0), coordinateOf(key, 1), coordinateOf(key, 2)};
    }
};

}  // namespace formats
