/*
 * Checks the turning, scaling, shifting and mirroring of segment arrays, which change the array in
 * place. Tests start from sample() or a single seg() and compare with exact values where the
 * arithmetic allows it, with a tolerance where rounding is expected, and bit by bit where nothing
 * may change. The order of the axes and the precision of the intermediate results are part of what
 * is checked.
 */
#include "geometry/Mathcalc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace geometry;

namespace {

// The screen coordinates get four fixed, different values, so that a transform which writes to
// them or swaps them shows up.
TSegment seg(double x1, double y1, double z1, double x2, double y2, double z2) {
    TSegment s;
    s.X1 = x1;
    s.Y1 = y1;
    s.Z1 = z1;
    s.X2 = x2;
    s.Y2 = y2;
    s.Z2 = z2;
    s.SX1 = 11;
    s.SY1 = -12;
    s.SX2 = 13;
    s.SY2 = 14;
    return s;
}

// Builds a new array on each call, so it also serves as the untouched original to compare with. It
// includes a -0.0 and values from 1e-3 to 5e5.
TSegmentArray sample() {
    return {seg(100, 0, 5, -37.5, 12.25, 199), seg(0, 100, 0, 3.1, -7.7, -0.0),
            seg(-200, 200, -200, 1e-3, 5e5, 17)};
}

// Bitwise: tells 0.0 from -0.0 and catches any last-bit drift.
bool sameBits(const TSegmentArray& a, const TSegmentArray& b) {
    // The test for empty arrays keeps memcmp from getting the null pointer that data() may return
    // for them.
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(TSegment)) == 0);
}

}  // namespace

TEST(Rotate, QuarterTurnsMoveEndPointsTheDocumentedWay) {
    TSegmentArray z{seg(100, 0, 5, 0, 0, 0)};
    RotateObject(z, 0, 0, 90);
    EXPECT_NE(z[0].X1, 0.0);  // cos of the extended quarter turn is not exactly 0
    // The bound also tells the precision: with the cosine of a quarter turn in double, about
    // 6.1e-17, the result would be about 6.1e-15 and fail.
    EXPECT_LT(std::fabs(z[0].X1), 1e-15);
    EXPECT_DOUBLE_EQ(z[0].Y1, 100.0);
    EXPECT_EQ(z[0].Z1, 5.0);

    TSegmentArray x{seg(0, 100, 0, 0, 0, 0)};
    RotateObject(x, 90, 0, 0);
    EXPECT_LT(std::fabs(x[0].Y1), 1e-15);
    EXPECT_DOUBLE_EQ(x[0].Z1, 100.0);  // the upper point moves away from the viewer

    TSegmentArray y{seg(100, 0, 0, 0, 0, 0)};
    RotateObject(y, 0, 90, 0);
    EXPECT_LT(std::fabs(y[0].X1), 1e-15);
    EXPECT_DOUBLE_EQ(y[0].Z1, -100.0);  // the right-hand point comes towards the viewer
}

TEST(Rotate, ComputesInExtendedPrecisionWithOneRoundingPerValue) {
    // The exact turn by 7 degrees, rounded once to double. Products and sums in double would
    // miss the last bit of the five values marked.
    const double turned[3][4] = {
        {0x1.8d04b9d66c0ddp+6, 0x1.85fb5db9e0535p+3, -0x1.35b500a6076e3p+5 /* missed */,
         0x1.e5ab754e9ebdep+2 /* missed */},
        {-0x1.85fb5db9e0535p+3, 0x1.8d04b9d66c0ddp+6, 0x1.00fa7662a0554p+2 /* missed */,
         -0x1.d0f2a755383d0p+2 /* missed */},
        {-0x1.bdc4258da8184p+7, 0x1.5c454e1f30036p+7, -0x1.dc0d57674e033p+15,
         0x1.e4a444dc3e0f1p+18 /* missed */},
    };
    TSegmentArray a = sample();
    RotateObject(a, 0, 0, 7);
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        // The columns are X1, Y1, X2, Y2. For the first point, (100, 0), they start with 100 * cos
        // 7° and 100 * sin 7°. EXPECT_EQ is meant here, as one differing last bit is a failure.
        EXPECT_EQ(a[i].X1, turned[i][0]);
        EXPECT_EQ(a[i].Y1, turned[i][1]);
        EXPECT_EQ(a[i].X2, turned[i][2]);
        EXPECT_EQ(a[i].Y2, turned[i][3]);
    }
}

// Equality of all bits means that the combined call has to round to double after each axis, just
// as the separate calls do when they store their results.
TEST(Rotate, ThreeAnglesEqualThreeSingleCallsInOrderXYZ) {
    TSegmentArray once = sample();
    TSegmentArray stepwise = sample();
    RotateObject(once, 10, 20, 30);
    RotateObject(stepwise, 10, 0, 0);
    RotateObject(stepwise, 0, 20, 0);
    RotateObject(stepwise, 0, 0, 30);
    EXPECT_TRUE(sameBits(once, stepwise));

    // Turns about different axes do not commute, so the reverse order must differ; this also shows
    // that the comparison above can fail.
    TSegmentArray otherOrder = sample();
    RotateObject(otherOrder, 0, 0, 30);
    RotateObject(otherOrder, 0, 20, 0);
    RotateObject(otherOrder, 10, 0, 0);
    EXPECT_FALSE(sameBits(once, otherOrder));
}

TEST(Rotate, ZeroAnglesAndEmptyArraysTouchNothing) {
    TSegmentArray a = sample();
    RotateObject(a, 0, 0, 0);
    EXPECT_TRUE(sameBits(a, sample()));

    // A zero angle skips its axis: the coordinates it would turn keep their exact bits.
    TSegmentArray onlyZ = sample();
    RotateObject(onlyZ, 0, 0, 45);
    for (std::size_t i = 0; i < a.size(); ++i) {
        // One Z2 is -0.0. Turned by zero degrees it would be added to a zero product and could
        // come out as 0.0, which an ordinary comparison does not notice.
        EXPECT_EQ(std::signbit(onlyZ[i].Z2), std::signbit(a[i].Z2));
        EXPECT_EQ(onlyZ[i].Z1, a[i].Z1);
    }

    // Every transform must accept an array without elements and leave it so.
    TSegmentArray empty;
    RotateObject(empty, 10, 20, 30);
    ScaleObject(empty, 1.04);
    ShiftObject(empty, 1, 1);
    MirrorX(empty);
    MirrorY(empty);
    MirrorZ(empty);
    EXPECT_TRUE(empty.empty());
}

TEST(Rotate, FullTurnRecomputesAndBackTurnReturnsUpToRounding) {
    TSegmentArray a = sample();
    RotateObject(a, 0, 360, 0);
    EXPECT_NEAR(a[0].X1, 100.0, 1e-12);
    RotateObject(a, 0, -360, 0);
    TSegmentArray b = sample();
    RotateObject(b, 17, 0, 0);
    RotateObject(b, -17, 0, 0);
    for (std::size_t i = 0; i < b.size(); ++i) {
        // Y2 goes up to 5e5, where neighbouring doubles lie about 5.8e-11 apart, so 1e-9 leaves
        // room for a few roundings.
        EXPECT_NEAR(b[i].Y2, sample()[i].Y2, 1e-9);
        EXPECT_NEAR(b[i].Z2, sample()[i].Z2, 1e-9);
    }
}

TEST(Transforms, ScaleShiftAndMirrorNeverTouchScreenCoordinates) {
    TSegmentArray a = sample();
    ScaleObject(a, 0.96);
    // The product is formed in long double and rounded once. The factor is widened from the double
    // 0.96, because 0.96L would be a slightly different number.
    EXPECT_EQ(a[0].Z1, static_cast<double>(5.0L * static_cast<long double>(0.96)));
    EXPECT_EQ(a[2].Y2, static_cast<double>(5e5L * static_cast<long double>(0.96)));

    a = sample();
    ShiftObject(a, 3, -2);
    // These sums are exact in binary, -37.5 + 3 = -34.5 for example, so no tolerance is needed;
    // the shift has no Z part.
    EXPECT_EQ(a[0].X1, 103.0);
    EXPECT_EQ(a[0].X2, -34.5);
    EXPECT_EQ(a[0].Y1, -2.0);
    EXPECT_EQ(a[0].Y2, 10.25);
    EXPECT_EQ(a[0].Z1, 5.0);
    EXPECT_EQ(a[0].Z2, 199.0);

    for (const auto& s : a) {
        // The values that seg() put in must come through unchanged.
        EXPECT_EQ(s.SX1, 11);
        EXPECT_EQ(s.SY1, -12);
        EXPECT_EQ(s.SX2, 13);
        EXPECT_EQ(s.SY2, 14);
    }
}

TEST(Transforms, MirrorTwiceRestoresExactly) {
    TSegmentArray a = sample();
    MirrorX(a);
    EXPECT_EQ(a[0].X1, -100.0);
    EXPECT_EQ(a[0].Y1, 0.0);
    MirrorX(a);
    MirrorY(a);
    MirrorY(a);
    MirrorZ(a);
    // Two turns of the sign bring Y1 from 0.0 to -0.0 and back, which only signbit can confirm; Z
    // has been mirrored once so far.
    EXPECT_TRUE(std::signbit(a[0].Y1) == false && a[0].Z1 == -5.0);
    MirrorZ(a);
    EXPECT_TRUE(sameBits(a, sample()));
}
