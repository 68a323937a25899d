#include "geometry/SharedEnds.h"

#include <bit>
#include <cstddef>
#include <cstring>
#include <vector>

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

struct Point {
    double x;
    double y;
    double z;
};

// An end's three coordinates lie one after another, as a Point's do: compared and copied
// as bytes, bit for bit (0.0 and -0.0 apart, a NaN like itself).
static_assert(offsetof(TSegment, Y1) == offsetof(TSegment, X1) + sizeof(double) &&
              offsetof(TSegment, Z1) == offsetof(TSegment, X1) + 2 * sizeof(double) &&
              offsetof(TSegment, Y2) == offsetof(TSegment, X2) + sizeof(double) &&
              offsetof(TSegment, Z2) == offsetof(TSegment, X2) + 2 * sizeof(double) &&
              sizeof(Point) == 3 * sizeof(double));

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

// Each end turns on its own, so an end that holds a point turned already takes its result.
void RotateObject(TSegmentArray& segments, std::int32_t xAngle, std::int32_t yAngle,
                  std::int32_t zAngle, SharedEnds& ends) {
    if ((xAngle == 0 && yAngle == 0 && zAngle == 0) ||
        !ends.fit(segments.data(), segments.size())) {
        RotateObject(segments, xAngle, yAngle, zAngle);
        return;
    }
    const Turn turn(xAngle, yAngle, zAngle);
    const std::size_t count = ends.pointCount();
    const std::uint32_t* const firstEnds = ends.firstEnds();
    std::vector<Point> before(count);
    std::vector<Point> after(count);
    for (std::size_t p = 0; p < count; ++p) {
        const TSegment& holder = segments[firstEnds[p] / 2];
        before[p] = firstEnds[p] % 2 == 0 ? Point{holder.X1, holder.Y1, holder.Z1}
                                          : Point{holder.X2, holder.Y2, holder.Z2};
        after[p] = before[p];
        turn.apply(after[p].x, after[p].y, after[p].z);
    }
    const std::uint32_t* pointOf = ends.pointOfEnds();
    std::size_t misses = 0;
    for (TSegment& seg : segments) {
        auto* const bytes = reinterpret_cast<unsigned char*>(&seg);
        if (std::memcmp(bytes + offsetof(TSegment, X1), &before[pointOf[0]], sizeof(Point)) == 0) {
            std::memcpy(bytes + offsetof(TSegment, X1), &after[pointOf[0]], sizeof(Point));
        } else {
            turn.apply(seg.X1, seg.Y1, seg.Z1);
            ++misses;
        }
        if (std::memcmp(bytes + offsetof(TSegment, X2), &before[pointOf[1]], sizeof(Point)) == 0) {
            std::memcpy(bytes + offsetof(TSegment, X2), &after[pointOf[1]], sizeof(Point));
        } else {
            turn.apply(seg.X2, seg.Y2, seg.Z2);
            ++misses;
        }
        pointOf += 2;
    }
    ends.noteMisses(misses);
}

}  // namespace geometry
