#pragma once

// The object as a list of line segments in space, and the transforms on it.
// Standard library only: the viewer and the benchmarks build on this without Qt.

#include <cfloat>
#include <cstdint>
#include <vector>

static_assert(LDBL_MANT_DIG >= 64,
              "Gralon needs an extended-precision long double (64-bit mantissa) for its "
              "geometry; this compiler's long double is narrower.");

namespace geometry {

// One line segment: model coordinates of both ends and the screen coordinates
// at which it was last drawn (kept so the next picture can erase it).
struct TSegment {
    double X1 = 0.0;
    double Y1 = 0.0;
    double Z1 = 0.0;
    double X2 = 0.0;
    double Y2 = 0.0;
    double Z2 = 0.0;
    std::int32_t SX1 = 0;
    std::int32_t SY1 = 0;
    std::int32_t SX2 = 0;
    std::int32_t SY2 = 0;

    friend bool operator==(const TSegment&, const TSegment&) = default;
};

// std::vector::resize keeps the elements below both lengths and value-initialises
// the new ones, which is exactly the contract the loader relies on.
using TSegmentArray = std::vector<TSegment>;

using Extended = long double;

// A turn about X, then Y, then Z by whole degrees, as RotateObject turns each end: each pair
// of coordinates by extended products and one rounding; a zero angle leaves its axis.
struct Turn {
    Turn(std::int32_t xAngle, std::int32_t yAngle, std::int32_t zAngle);
    bool none() const { return xAngle == 0 && yAngle == 0 && zAngle == 0; }
    void apply(double& x, double& y, double& z) const;

    std::int32_t xAngle;
    std::int32_t yAngle;
    std::int32_t zAngle;
    Extended xCos, xSin, yCos, ySin, zCos, zSin;
};

// Turns every segment about X, then Y, then Z by whole degrees; a zero angle skips its axis.
void RotateObject(TSegmentArray& segments, std::int32_t xAngle, std::int32_t yAngle,
                  std::int32_t zAngle);
void ScaleObject(TSegmentArray& segments, double factor);
void ShiftObject(TSegmentArray& segments, std::int32_t dx, std::int32_t dy);
void MirrorX(TSegmentArray& segments);
void MirrorY(TSegmentArray& segments);
void MirrorZ(TSegmentArray& segments);

}  // namespace geometry
