#include "geometry/Mathcalc.h"

#include <cmath>
#include <cstddef>
#include <cstring>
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
    const Extended t = (static_cast<Extended>(degrees) / 180.0L) * kPi;
    return {std::cos(t), std::sin(t)};
}

// Turns the pair (a, b) of an end point: a := a*c - b*s, b := a*s + b*c, with both products
// and the sum in extended precision and one rounding to double.
inline void turnPair(double& a, double& b, SinCos t) {
    const Extended ea = a;
    const Extended eb = b;
    a = static_cast<double>(ea * t.c - eb * t.s);
    b = static_cast<double>(ea * t.s + eb * t.c);
}

template <double TSegment::*A1, double TSegment::*B1, double TSegment::*A2, double TSegment::*B2>
void turnPlane(TSegmentArray& segments, SinCos t) {
    for (TSegment& seg : segments) {
        turnPair(seg.*A1, seg.*B1, t);
        turnPair(seg.*A2, seg.*B2, t);
    }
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
