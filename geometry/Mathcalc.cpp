/*
 * Changes a list of segments in place: turns, scaling, shifts and mirrorings, each applied to both
 * ends. RotateObject computes sine and cosine once per axis and passes over the whole array for
 * each nonzero angle. Turn keeps the same factors for use on single points; both go through
 * turnPair with the same pairs in the same axis order, so their results agree bit for bit. Screen
 * coordinates are left untouched.
 */
#include "geometry/Mathcalc.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace geometry {

namespace {

// The extended value nearest to pi.
constexpr Extended kPi = 3.141592653589793238462643383279502884L;

struct SinCos {
    Extended c;
    Extended s;
};

SinCos sinCosOfDegrees(std::int32_t degrees) {
    // 90 degrees gives 0.5 * kPi; as kPi is itself rounded, the cosine comes out tiny, not exactly
    // zero.
    const Extended t = (static_cast<Extended>(degrees) / 180.0L) * kPi;
    return {std::cos(t), std::sin(t)};
}

// Turns the pair (a, b) of an end point: a := a*c - b*s, b := a*s + b*c, with both products
// and the sum in extended precision and one rounding to double.
inline void turnPair(double& a, double& b, SinCos t) {
    // Copies are needed because b is computed from the old a after a is overwritten: with c = 0
    // and s = 1, (1, 0) becomes (0, 1).
    const Extended ea = a;
    const Extended eb = b;
    a = static_cast<double>(ea * t.c - eb * t.s);
    b = static_cast<double>(ea * t.s + eb * t.c);
}

// The member pointers pick the coordinate pair at compile time, so one loop serves all three axes.
template <double TSegment::*A1, double TSegment::*B1, double TSegment::*A2, double TSegment::*B2>
void turnPlane(TSegmentArray& segments, SinCos t) {
    for (TSegment& seg : segments) {
        turnPair(seg.*A1, seg.*B1, t);
        turnPair(seg.*A2, seg.*B2, t);
    }
}

}  // namespace

Turn::Turn(std::int32_t xa, std::int32_t ya, std::int32_t za) : xAngle(xa), yAngle(ya), zAngle(za) {
    const SinCos x = sinCosOfDegrees(xa);
    const SinCos y = sinCosOfDegrees(ya);
    const SinCos z = sinCosOfDegrees(za);
    xCos = x.c;
    xSin = x.s;
    yCos = y.c;
    ySin = y.s;
    zCos = z.c;
    zSin = z.s;
}

void Turn::apply(double& px, double& py, double& pz) const {
    if (xAngle != 0) {
        turnPair(py, pz, {xCos, xSin});
    }
    if (yAngle != 0) {
        // The order is (z, x), not (x, z), which would reverse the sense of the turn: at 90
        // degrees a point on +Z moves to +X.
        turnPair(pz, px, {yCos, ySin});
    }
    if (zAngle != 0) {
        turnPair(px, py, {zCos, zSin});
    }
}

void RotateObject(TSegmentArray& segments, std::int32_t xAngle, std::int32_t yAngle,
                  std::int32_t zAngle) {
    if (xAngle != 0) {
        turnPlane<&TSegment::Y1, &TSegment::Z1, &TSegment::Y2, &TSegment::Z2>(
            segments, sinCosOfDegrees(xAngle));
    }
    if (yAngle != 0) {
        turnPlane<&TSegment::Z1, &TSegment::X1, &TSegment::Z2, &TSegment::X2>(
            segments, sinCosOfDegrees(yAngle));
    }
    if (zAngle != 0) {
        turnPlane<&TSegment::X1, &TSegment::Y1, &TSegment::X2, &TSegment::Y2>(
            segments, sinCosOfDegrees(zAngle));
    }
}

void ScaleObject(TSegmentArray& segments, double factor) {
    const Extended f = factor;
    for (TSegment& seg : segments) {
        seg.X1 = static_cast<double>(seg.X1 * f);
        seg.Y1 = static_cast<double>(seg.Y1 * f);
        seg.Z1 = static_cast<double>(seg.Z1 * f);
        seg.X2 = static_cast<double>(seg.X2 * f);
        seg.Y2 = static_cast<double>(seg.Y2 * f);
        seg.Z2 = static_cast<double>(seg.Z2 * f);
    }
}

void ShiftObject(TSegmentArray& segments, std::int32_t dx, std::int32_t dy) {
    // A 32-bit offset converts exactly; Z stays as it is.
    const Extended ex = dx;
    const Extended ey = dy;
    for (TSegment& seg : segments) {
        seg.X1 = static_cast<double>(seg.X1 + ex);
        seg.Y1 = static_cast<double>(seg.Y1 + ey);
        seg.X2 = static_cast<double>(seg.X2 + ex);
        seg.Y2 = static_cast<double>(seg.Y2 + ey);
    }
}

void MirrorX(TSegmentArray& segments) {
    for (TSegment& seg : segments) {
        // Negation is exact, so mirroring twice restores the coordinates.
        seg.X1 = -seg.X1;
        seg.X2 = -seg.X2;
    }
}

void MirrorY(TSegmentArray& segments) {
    for (TSegment& seg : segments) {
        seg.Y1 = -seg.Y1;
        seg.Y2 = -seg.Y2;
    }
}

void MirrorZ(TSegmentArray& segments) {
    for (TSegment& seg : segments) {
        seg.Z1 = -seg.Z1;
        seg.Z2 = -seg.Z2;
    }
}

}  // namespace geometry
