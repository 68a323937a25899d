#pragma once

// Which ends of a segment array hold the same point, so that what is done to a point can be
// done once for all the ends that hold it. Standard library only.

#include "geometry/Mathcalc.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace geometry {

// The ends of segment i are numbered 2*i (X1, Y1, Z1) and 2*i + 1 (X2, Y2, Z2). The grouping
// is a guess kept from one call to the next: whoever uses it checks each end against its
// point, bit for bit, and works on an end that no longer holds it by itself. So a stale guess
// costs time, never a result; it is made anew when the array is another or many ends missed.
class SharedEnds {
public:
    // Whether the ends of `segments` share points enough to be worth it, grouping them first
    // when the guess is stale. Small arrays and arrays of few shared ends are not, nor is an
    // array the first time it comes.
    bool fit(const TSegment* segments, std::size_t count);

    std::size_t pointCount() const { return firstEnds_.size(); }
    // Per end, its point; per point, an end that held it when the ends were grouped.
    const std::uint32_t* pointOfEnds() const { return pointOfEnds_.data(); }
    const std::uint32_t* firstEnds() const { return firstEnds_.data(); }

    // How many ends of a pass over all of them no longer held their point.
    void noteMisses(std::size_t misses);

    // From this many segments the grouping may pay; below, a pass over the ends is short.
    static constexpr std::size_t kLeastSegments = 4096;
    // Up to this many: beyond, the grouping's table outgrows the caches, and grouping millions
    // of ends costs more than many turns of them gain (each such picture takes long anyway).
    static constexpr std::size_t kMostSegments = std::size_t{1} << 20;

private:
    void group(const TSegment* segments, std::size_t count);

    const TSegment* segments_ = nullptr;
    std::size_t count_ = 0;
    bool stale_ = true;
    bool pays_ = false;
    bool seenBefore_ = false;
    std::vector<std::uint32_t> pointOfEnds_;
    std::vector<std::uint32_t> firstEnds_;
};

// RotateObject with each distinct point turned once for all the ends that `ends` finds
// holding it: the same bits as turning every end.
void RotateObject(TSegmentArray& segments, std::int32_t xAngle, std::int32_t yAngle,
                  std::int32_t zAngle, SharedEnds& ends);

}  // namespace geometry
