#include "drawing/FastProjection.h"

#include <cmath>
#include <limits>

namespace drawing {

namespace {

// Adding and taking away 1.5 * 2^52 rounds a double below 2^51 to a whole number, ties to
// even, in the default rounding mode.
constexpr double kRoundingShift = 6755399441055744.0;
// Quotients at least this large take the exact path, which limits them to 32 bits.
constexpr double kLargest = 1073741824.0;  // 2^30
// The double quotient's relative error: three roundings (1000 + z, 1000 / d, x * that) of at
// most 2^-53 each, and 2^-63 for the extended quotient it stands for, stay below 2^-51. A
// margin of 2^-50 to the nearest half-integer leaves both on the same side of it.
constexpr double kMargin = 0x1p-50;

// Round(quotient) into `whole` if the estimate is far enough from a tie; false otherwise
// (also for NaN and large values).
bool roundClearOfTies(double estimate, std::int64_t& whole) {
    const double size = std::fabs(estimate);
    if (!(size < kLargest)) {
        return false;
    }
    const double nearest = (estimate + kRoundingShift) - kRoundingShift;
    if (!(0.5 - std::fabs(estimate - nearest) > size * kMargin)) {
        return false;
    }
    whole = static_cast<std::int64_t>(nearest);
    return true;
}

std::int32_t offsetFrom(std::int32_t half, std::int64_t whole) {
    constexpr std::int64_t kMin32 = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax32 = std::numeric_limits<std::int32_t>::max();
    const std::int64_t sum = std::int64_t{half} + whole;
    return static_cast<std::int32_t>(sum < kMin32 ? kMin32 : (sum > kMax32 ? kMax32 : sum));
}

}  // namespace

CanvasLine projectSegmentFast(const geometry::TSegment& segment, std::int32_t halfW,
                              std::int32_t halfH) {
    constexpr double kEye = static_cast<double>(kEyeDistance);
    const double d1 = kEye + segment.Z1;
    const double d2 = kEye + segment.Z2;
    // Well before the eye: the extended distances are positive too.
    if (d1 > 0.5 && d2 > 0.5) {
        const double scale1 = kEye / d1;
        const double scale2 = kEye / d2;
        std::int64_t x1 = 0;
        std::int64_t y1 = 0;
        std::int64_t x2 = 0;
        std::int64_t y2 = 0;
        if (roundClearOfTies(segment.X1 * scale1, x1) &&
            roundClearOfTies(-segment.Y1 * scale1, y1) &&
            roundClearOfTies(segment.X2 * scale2, x2) &&
            roundClearOfTies(-segment.Y2 * scale2, y2)) {
            return {offsetFrom(halfW, x1), offsetFrom(halfH, y1), offsetFrom(halfW, x2),
                    offsetFrom(halfH, y2)};
        }
    }
    return projectSegment(segment, halfW, halfH);
}

void projectIntoSegments(geometry::TSegmentArray& segments, int width, int height) {
    const std::int32_t halfW = width / 2;
    const std::int32_t halfH = height / 2;
    for (geometry::TSegment& segment : segments) {
        const CanvasLine line = projectSegmentFast(segment, halfW, halfH);
        segment.SX1 = line.x0;
        segment.SY1 = line.y0;
        segment.SX2 = line.x1;
        segment.SY2 = line.y1;
    }
}

}  // namespace drawing
