#include "geometry/SharedEnds.h"

#include "geometry/Mathcalc.h"

#include <bit>

namespace geometry {

namespace {

// Sharing pays when the ends hold at most this share of distinct points: a pass over the
// points then costs little beside the pass over the ends.
constexpr std::size_t kMostPointsPerEnd = 4;
// A pass in which more than this share of the ends missed their point groups them anew.
constexpr std::size_t kMissesPerRegroup = 16;

struct EndBits {
    std::uint64_t x;
    std::uint64_t y;
    std::uint64_t z;
    friend bool operator==(const EndBits&, const EndBits&) = default;
};

EndBits endBits(const TSegment& s, bool second) {
    return second ? EndBits{std::bit_cast<std::uint64_t>(s.X2), std::bit_cast<std::uint64_t>(s.Y2),
                            std::bit_cast<std::uint64_t>(s.Z2)}
                  : EndBits{std::bit_cast<std::uint64_t>(s.X1), std::bit_cast<std::uint64_t>(s.Y1),
                            std::bit_cast<std::uint64_t>(s.Z1)};
}

std::uint64_t hashOf(const EndBits& b) {
    std::uint64_t h = b.x * 0x9E3779B97F4A7C15u;
    h = (h ^ (h >> 29) ^ b.y) * 0xBF58476D1CE4E5B9u;
    h = (h ^ (h >> 31) ^ b.z) * 0x94D049BB133111EBu;
    return h ^ (h >> 32);
}

}  // namespace

bool SharedEnds::fit(const TSegment* segments, std::size_t count) {
    if (segments != segments_ || count != count_) {
        segments_ = segments;
        count_ = count;
        stale_ = true;
        seenBefore_ = false;
    }
    if (count < kLeastSegments || count > kMostSegments) {
        return false;
    }
    if (stale_) {
        // An array worked on once only (the picture of a load) would never pay the grouping
        // back: it waits for the second call.
        if (!seenBefore_) {
            seenBefore_ = true;
            return false;
        }
        group(segments, count);
        stale_ = false;
    }
    return pays_;
}

void SharedEnds::noteMisses(std::size_t misses) {
    if (misses * kMissesPerRegroup > 2 * count_) {
        stale_ = true;
    }
}

// Open addressing by the bits of the three coordinates; gives up once the points are too
// many to pay.
void SharedEnds::group(const TSegment* segments, std::size_t count) {
    const std::size_t ends = 2 * count;
    const std::size_t most = ends / kMostPointsPerEnd;
    pays_ = false;
    pointOfEnds_.assign(ends, 0);
    firstEnds_.clear();
    const std::size_t slots = std::bit_ceil(2 * most + 1);
    constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
    std::vector<std::uint32_t> table(slots, kEmpty);  // the point in each slot
    std::vector<EndBits> points;
    for (std::size_t end = 0; end < ends; ++end) {
        const EndBits bits = endBits(segments[end / 2], end % 2 != 0);
        std::size_t slot = hashOf(bits) & (slots - 1);
        while (table[slot] != kEmpty && !(points[table[slot]] == bits)) {
            slot = (slot + 1) & (slots - 1);
        }
        if (table[slot] == kEmpty) {
            if (points.size() == most) {
                pointOfEnds_.clear();
                firstEnds_.clear();
                return;
            }
            table[slot] = static_cast<std::uint32_t>(points.size());
            points.push_back(bits);
            firstEnds_.push_back(static_cast<std::uint32_t>(end));
        }
        pointOfEnds_[end] = table[slot];
    }
    pays_ = true;
}

}  // namespace geometry
