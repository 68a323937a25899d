#include "drawing/Projection.h"

#include "drawing/Rounding.h"

#include <limits>

namespace drawing {

namespace {

constexpr std::int64_t kMin32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax32 = std::numeric_limits<std::int32_t>::max();

std::int32_t offsetFrom(std::int32_t half, long double quotient) {
    const std::int64_t sum = std::int64_t{half} + roundToInt32(quotient);
    return static_cast<std::int32_t>(sum < kMin32 ? kMin32 : (sum > kMax32 ? kMax32 : sum));
}

// d is the distance from the eye, 1000 + z, already in extended precision.
ScreenPoint projectAtDistance(long double x, long double y, long double d, std::int32_t halfW,
                              std::int32_t halfH) {
    return {offsetFrom(halfW, kEyeDistance * x / d), offsetFrom(halfH, -y * kEyeDistance / d)};
}

CanvasLine lineBetween(ScreenPoint from, ScreenPoint to) {
    return {from.x, from.y, to.x, to.y};
}

}  // namespace

ScreenPoint projectPoint(double X, double Y, double Z, std::int32_t halfW, std::int32_t halfH) {
    const long double d = kEyeDistance + static_cast<long double>(Z);
    return projectAtDistance(X, Y, d, halfW, halfH);
}

CanvasLine projectSegment(const geometry::TSegment& segment, std::int32_t halfW,
                          std::int32_t halfH) {
    const long double d1 = kEyeDistance + static_cast<long double>(segment.Z1);
    const long double d2 = kEyeDistance + static_cast<long double>(segment.Z2);
    if (d1 > 0 && d2 > 0) {
        return lineBetween(projectAtDistance(segment.X1, segment.Y1, d1, halfW, halfH),
                           projectAtDistance(segment.X2, segment.Y2, d2, halfW, halfH));
    }
    const bool firstInFront = d1 >= kNearDistance;
    const bool secondInFront = d2 >= kNearDistance;
    if (!firstInFront && !secondInFront) {
        return {};  // wholly behind the near plane (or not a number): nothing to draw
    }
    // One end lies at or behind the eye, the other in front of the near plane: replace the
    // end behind by the point where the segment crosses the near plane.
    const long double dFront = firstInFront ? d1 : d2;
    const long double dBack = firstInFront ? d2 : d1;
    const long double xFront = firstInFront ? segment.X1 : segment.X2;
    const long double yFront = firstInFront ? segment.Y1 : segment.Y2;
    const long double xBack = firstInFront ? segment.X2 : segment.X1;
    const long double yBack = firstInFront ? segment.Y2 : segment.Y1;
    const long double t = (dFront - kNearDistance) / (dFront - dBack);
    const ScreenPoint front = projectAtDistance(xFront, yFront, dFront, halfW, halfH);
    const ScreenPoint cut = projectAtDistance(
        xFront + t * (xBack - xFront), yFront + t * (yBack - yFront), kNearDistance, halfW, halfH);
    return firstInFront ? lineBetween(front, cut) : lineBetween(cut, front);
}

}  // namespace drawing
