#include "geometry/Mathcalc.h"

#include <cmath>

namespace geometry {

namespace {

// The extended value nearest to pi.
constexpr Extended kPi = 3.141592653589793238462643383279502884L;

struct SinCos {
    Extended c;
    Extended s;
};

SinCos sinCosOfDegrees(std::int32_t degrees) {
    const Extended t = (static_cast<Extended>(degrees) / 180.0L) * kPi;
    return {std::cos(t), std::sin(t)};
}

// Turns the pair (a, b) of every end point: a := a*c - b*s, b := a*s + b*c,
// with both products and the sum in extended precision and one rounding to double.
template <double TSegment::*A1, double TSegment::*B1, double TSegment::*A2, double TSegment::*B2>
void turnPlane(TSegmentArray& segments, SinCos t) {
    for (TSegment& seg : segments) {
        const Extended a1 = seg.*A1;
        const Extended b1 = seg.*B1;
        const Extended a2 = seg.*A2;
        const Extended b2 = seg.*B2;
        seg.*A1 = static_cast<double>(a1 * t.c - b1 * t.s);
        seg.*B1 = static_cast<double>(a1 * t.s + b1 * t.c);
        seg.*A2 = static_cast<double>(a2 * t.c - b2 * t.s);
        seg.*B2 = static_cast<double>(a2 * t.s + b2 * t.c);
    }
}

}  // namespace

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
