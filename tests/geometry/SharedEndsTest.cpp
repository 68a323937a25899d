#include "geometry/Mathcalc.h"
#include "geometry/SharedEnds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace geometry;

namespace {

// Bitwise: tells 0.0 from -0.0 and catches any last-bit drift.
bool sameBits(const TSegmentArray& a, const TSegmentArray& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(TSegment)) == 0);
}

struct End {
    double x;
    double y;
    double z;
};

void setEnd(TSegment& s, bool second, const End& e) {
    (second ? s.X2 : s.X1) = e.x;
    (second ? s.Y2 : s.Y1) = e.y;
    (second ? s.Z2 : s.Z1) = e.z;
}

// `segments` segments between `points` random points (0 for every end a point of its own);
// among the points 0.0 and -0.0, which compare equal but turn apart.
TSegmentArray object(std::mt19937& rng, std::size_t segments, std::size_t points) {
    std::uniform_int_distribution<int> coordinate(-200, 200);
    std::vector<End> table(points == 0 ? 2 * segments : points);
    for (End& e : table) {
        e = {double(coordinate(rng)), double(coordinate(rng)), double(coordinate(rng))};
    }
    table[0] = {0.0, 0.0, 0.0};
    table[1] = {-0.0, 0.0, -0.0};
    std::uniform_int_distribution<std::size_t> pick(0, table.size() - 1);
    TSegmentArray result(segments);
    for (std::size_t i = 0; i < segments; ++i) {
        setEnd(result[i], false, points == 0 ? table[2 * i] : table[pick(rng)]);
        setEnd(result[i], true, points == 0 ? table[2 * i + 1] : table[pick(rng)]);
    }
    return result;
}

}  // namespace

TEST(SharedEnds, GroupsEndsOfTheSameBitsOnly) {
    std::mt19937 rng(3);
    TSegmentArray segments = object(rng, SharedEnds::kLeastSegments, 50);
    segments[0].X1 = 0.0;
    segments[0].Y1 = 0.0;
    segments[0].Z1 = 0.0;
    segments[0].X2 = -0.0;
    segments[0].Y2 = 0.0;
    segments[0].Z2 = 0.0;
    SharedEnds ends;
    // The first call leaves the ends alone: an array seen once does not pay its grouping.
    ASSERT_FALSE(ends.fit(segments.data(), segments.size()));
    ASSERT_TRUE(ends.fit(segments.data(), segments.size()));
    EXPECT_LE(ends.pointCount(), 52u);
    const std::uint32_t* pointOf = ends.pointOfEnds();
    EXPECT_NE(pointOf[0], pointOf[1]);  // 0.0 and -0.0
    for (std::size_t end = 0; end < 2 * segments.size(); ++end) {
        const std::uint32_t first = ends.firstEnds()[pointOf[end]];
        const TSegment& a = segments[end / 2];
        const TSegment& b = segments[first / 2];
        const double* pa = end % 2 == 0 ? &a.X1 : &a.X2;
        const double* pb = first % 2 == 0 ? &b.X1 : &b.X2;
        ASSERT_EQ(std::memcmp(pa, pb, sizeof(double)), 0) << "end " << end;
    }
}

TEST(SharedEnds, DoesNotPayForSmallOrHugeArraysOrFewSharedEnds) {
    std::mt19937 rng(4);
    const TSegmentArray small = object(rng, SharedEnds::kLeastSegments - 1, 20);
    const TSegmentArray distinct = object(rng, SharedEnds::kLeastSegments, 0);
    SharedEnds ends;
    for (int call = 0; call < 2; ++call) {
        EXPECT_FALSE(ends.fit(small.data(), small.size()));
    }
    for (int call = 0; call < 2; ++call) {
        EXPECT_FALSE(ends.fit(distinct.data(), distinct.size()));
    }
    // Nor for arrays of millions, however much they share: a segment array of one point.
    const TSegmentArray huge(SharedEnds::kMostSegments + 1);
    for (int call = 0; call < 2; ++call) {
        EXPECT_FALSE(ends.fit(huge.data(), huge.size()));
    }
}

// Random runs of the window's transforms on two copies of an object: the one turned point by
// point through SharedEnds keeps exactly the bits of the one turned end by end, also when
// ends change behind the guess, the array is resized or its content replaced.
TEST(SharedEnds, TurningByPointsLeavesTheBitsOfTurningEachEnd) {
    struct Kind {
        const char* name;
        std::size_t segments;
        std::size_t points;
    };
    const Kind kinds[] = {
        {"999 points, 6,000 segments", 6000, 999},
        {"40 points, 5,000 segments", 5000, 40},
        {"every end its own point", 5000, 0},
        {"below the size that pays", 300, 20},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        std::mt19937 rng(11);
        TSegmentArray byEnds = object(rng, kind.segments, kind.points);
        TSegmentArray byPoints = byEnds;
        SharedEnds ends;
        std::uniform_int_distribution<int> angle(-90, 90);
        std::uniform_int_distribution<int> what(0, 19);
        for (int step = 0; step < 300; ++step) {
            const int op = what(rng);
            std::string name;
            if (op < 10) {
                const int a = angle(rng) * (op % 3 == 0 ? 0 : 1);
                const int b = angle(rng);
                const int c = angle(rng) * (op % 4 == 0 ? 0 : 1);
                RotateObject(byEnds, a, b, c);
                RotateObject(byPoints, a, b, c, ends);
                name = "a turn";
            } else if (op == 10) {
                ShiftObject(byEnds, 3, -2);
                ShiftObject(byPoints, 3, -2);
                name = "a shift";
            } else if (op == 11) {
                ScaleObject(byEnds, 0.96);
                ScaleObject(byPoints, 0.96);
                name = "a zoom";
            } else if (op == 12) {
                MirrorX(byEnds);
                MirrorX(byPoints);
                name = "a mirror";
            } else if (op == 13) {
                MirrorZ(byEnds);
                MirrorZ(byPoints);
                name = "a mirror";
            } else if (op == 14) {
                // Some ends move on their own: to another end's point or to a new one.
                std::uniform_int_distribution<std::size_t> index(0, byEnds.size() - 1);
                for (int k = 0; k < 20; ++k) {
                    const std::size_t i = index(rng);
                    const std::size_t j = index(rng);
                    const End e = k % 2 == 0 ? End{byEnds[j].X2, byEnds[j].Y2, byEnds[j].Z2}
                                             : End{double(k), -7.5, 0.25};
                    setEnd(byEnds[i], k % 3 == 0, e);
                    setEnd(byPoints[i], k % 3 == 0, e);
                }
                name = "ends moved on their own";
            } else if (op == 15) {
                byEnds = object(rng, byEnds.size(), kind.points);
                byPoints = byEnds;
                name = "another object of the same size";
            } else if (op == 16) {
                const std::size_t size = byEnds.size() + (step % 2 == 0 ? 7 : -7);
                byEnds.resize(size);
                byPoints.resize(size);
                name = "a resize";
            } else {
                RotateObject(byEnds, 0, 1, 0);
                RotateObject(byPoints, 0, 1, 0, ends);
                name = "a step";
            }
            ASSERT_TRUE(sameBits(byEnds, byPoints)) << name << " at step " << step;
        }
    }
}
