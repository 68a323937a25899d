/*
 * Checks that the fast projection gives the same integer line as the exact one, which serves as
 * the reference, so no expected coordinates are written here. A fixed table covers ties, limits
 * and non-finite input, then random segments search around the same borders. Both functions get
 * the same segment and the same centre in each comparison.
 */
#include "drawing/FastProjection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using drawing::projectSegment;
using drawing::projectSegmentFast;
using geometry::TSegment;

namespace {

constexpr std::int32_t kHalfW = 207;
constexpr std::int32_t kHalfH = 179;

TSegment segment(double x1, double y1, double z1, double x2, double y2, double z2) {
    return {x1, y1, z1, x2, y2, z2};
}

}  // namespace

TEST(projectSegmentFast, TiesLimitsAndTheEyeGiveTheExactProjectionsLine) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The smallest positive double; divided by a huge distance it underflows to zero.
    const double tiny = std::numeric_limits<double>::denorm_min();
    struct Case {
        const char* name;
        TSegment s;
    };
    // A coordinate is scaled by 1000 / (1000 + z) before rounding, so at z = -600 an x of 1
    // becomes 2.5 and an x of 3 becomes 7.5, both ties. The eye is at z = -1000 and the near plane
    // at z = -999, which is why several cases sit just around these depths.
    const Case cases[] = {
        {"ties 2.5, 7.5, -2.5", segment(1, 0, -600, 3, -1, -600)},
        {"y ties", segment(0, 1, -600, 0, -1.75, -500)},
        {"half-integers at z = 0", segment(2.5, -3.5, 0, -0.5, 0.5, 0)},
        {"a hair beside a tie", segment(std::nextafter(2.5, 3.0), std::nextafter(2.5, 2.0), 0,
                                        std::nextafter(-0.5, 0.0), 0, 0)},
        {"negative zero", segment(-0.0, -0.0, -0.0, 0, 0, 0)},
        {"beyond 32 bits", segment(1e12, -1e12, 0, -2147483600, 2147483600, 0)},
        {"near 2^30", segment(1073741823.4, -1073741824.6, 0, 1073741825, 0, 0)},
        {"close to the eye", segment(1, 1, -999.4, 1, 1, -999.6)},
        {"at and behind the eye", segment(0, 5, -1000, 0, 5, 0)},
        {"behind the near plane", segment(10, 10, -999.5, 3, 4, -1200)},
        {"end infinitely far behind", segment(1, 1, 1, 2, 2, -inf)},
        {"infinitely far ahead", segment(5, 5, inf, 1e300, 1, inf)},
        {"infinite x and y", segment(inf, -inf, 0, 0, 0, 0)},
        {"not a number", segment(nan, 0, 0, 0, nan, 0)},
        {"not a number in z", segment(1, 1, nan, 2, 2, 0)},
        {"underflowing quotients", segment(tiny, -tiny, 1e300, 1e-300, 0, 0)},
        {"huge distance", segment(1e305, 1, 1e306, -1e300, 1, 1e300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(projectSegmentFast(c.s, kHalfW, kHalfH), projectSegment(c.s, kHalfW, kHalfH));
    }
}

// Ordinary objects, and ends placed on, or within a few units in the last place of, the
// points whose exact quotient is a half-integer.
TEST(projectSegmentFast, RandomSegmentsAndNearTiesGiveTheExactProjectionsLine) {
    std::mt19937_64 rng(2024);
    std::uniform_real_distribution<double> model(-400.0, 400.0);
    // Starting at -990 keeps these ends in front of the near plane, so they are projected without
    // being cut.
    std::uniform_real_distribution<double> depth(-990.0, 3000.0);
    std::uniform_int_distribution<int> whole(-600, 600);
    std::uniform_int_distribution<int> ulps(-4, 4);
    std::uniform_int_distribution<int> exponent(-30, 40);
    const auto nearTie = [&](double d) {
        // x with 1000 * x / d close to whole + 1/2.
        double x = (whole(rng) + 0.5) * d / 1000.0;
        // Moves x by n neighbouring doubles, upwards for positive n and downwards for negative,
        // counting n towards zero. With whole = 2 and d = 400, x starts at 1.0, whose quotient is
        // 2.5; n = 0 stays there.
        for (int n = ulps(rng); n != 0; n += n > 0 ? -1 : 1) {
            x = std::nextafter(x, n > 0 ? INFINITY : -INFINITY);
        }
        return x;
    };
    for (int round = 0; round < 200'000; ++round) {
        TSegment s;
        switch (round % 4) {
            case 0:
                s = segment(model(rng), model(rng), model(rng), model(rng), model(rng), model(rng));
                break;
            case 1: {
                // A whole z1 makes the distance 1000 + z1 exact, between 400 and 1600, while z2 is
                // an arbitrary fraction.
                const double z1 = static_cast<double>(whole(rng));
                const double z2 = depth(rng);
                s = segment(nearTie(1000 + z1), nearTie(1000 + z1), z1, nearTie(1000 + z2),
                            nearTie(1000 + z2), z2);
                break;
            }
            case 2:
                // Scaling by 2^-30 to 2^40 takes coordinates from tiny fractions to about 4e14,
                // far past the 32-bit limits.
                s = segment(std::ldexp(model(rng), exponent(rng)),
                            std::ldexp(model(rng), exponent(rng)), depth(rng),
                            std::ldexp(model(rng), exponent(rng)),
                            std::ldexp(model(rng), exponent(rng)), depth(rng));
                break;
            default:
                // The minus applies before the integer division, so the power runs from -13 to 10
                // and the first end lies 2^-13 to 1024 in front of the eye. Powers below 0 put it
                // behind the near plane, where it is cut, and power 0 exactly on it.
                s = segment(model(rng), model(rng), -1000 + std::ldexp(1.0, -exponent(rng) / 3),
                            model(rng), model(rng), model(rng));
                break;
        }
        ASSERT_EQ(projectSegmentFast(s, kHalfW, kHalfH), projectSegment(s, kHalfW, kHalfH))
            << s.X1 << ' ' << s.Y1 << ' ' << s.Z1 << ' ' << s.X2 << ' ' << s.Y2 << ' ' << s.Z2;
    }
}
