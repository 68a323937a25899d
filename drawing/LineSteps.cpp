#include "drawing/LineSteps.h"

#include <algorithm>
#include <cstdlib>

namespace drawing {

namespace {

// Ends of 32-bit lines make products up to 2^66 when the error term is set up.
__extension__ using Wide = __int128;

// ceil(a * b / c) for a, b >= 0 and c > 0; 64-bit division when the product allows it.
std::int64_t ceilProduct(std::int64_t a, std::int64_t b, std::int64_t c) {
    if (a < (std::int64_t{1} << 31) && b < (std::int64_t{1} << 31)) {
        return (a * b + c - 1) / c;
    }
    return static_cast<std::int64_t>((Wide{a} * b + c - 1) / c);
}

}  // namespace

LineSteps LineSteps::of(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    const std::int64_t dx = x1 - x0;
    const std::int64_t dy = y1 - y0;
    LineSteps steps;
    steps.xMajor = std::llabs(dx) >= std::llabs(dy);
    steps.m0 = steps.xMajor ? x0 : y0;
    steps.n0 = steps.xMajor ? y0 : x0;
    steps.dMajor = std::llabs(steps.xMajor ? dx : dy);
    steps.dMinor = std::llabs(steps.xMajor ? dy : dx);
    steps.sMajor = (steps.xMajor ? dx : dy) < 0 ? -1 : 1;
    steps.sMinor = (steps.xMajor ? dy : dx) < 0 ? -1 : 1;
    return steps;
}

LineSteps::Range LineSteps::within(std::int64_t width, std::int64_t top,
                                   std::int64_t bottom) const {
    // [0, width) x [top, bottom) as half-open major and minor ranges.
    const std::int64_t majorLow = xMajor ? 0 : top;
    const std::int64_t majorHigh = xMajor ? width : bottom;
    const std::int64_t minorLow = xMajor ? top : 0;
    const std::int64_t minorHigh = xMajor ? bottom : width;
    if (dMajor == 0 || majorHigh <= majorLow || minorHigh <= minorLow) {
        return {};
    }

    // Steps i in [first, last) whose major coordinate is within the ranges.
    std::int64_t first = 0;
    std::int64_t last = dMajor;
    if (sMajor > 0) {
        first = std::max(first, majorLow - m0);
        last = std::min(last, majorHigh - m0);
    } else {
        first = std::max(first, m0 - (majorHigh - 1));
        last = std::min(last, m0 - majorLow + 1);
    }

    // ... and whose minor offset floor((2*i*dMinor + dMajor) / (2*dMajor)) keeps the minor
    // coordinate within them.
    std::int64_t lowest = sMinor > 0 ? minorLow - n0 : n0 - (minorHigh - 1);
    const std::int64_t highest = sMinor > 0 ? minorHigh - 1 - n0 : n0 - minorLow;
    lowest = std::max<std::int64_t>(lowest, 0);
    if (lowest > highest) {
        return {};
    }
    if (dMinor == 0) {
        if (lowest > 0) {
            return {};
        }
    } else {
        // The first step whose offset reaches k is ceil((2k - 1) * dMajor / (2 * dMinor)).
        auto firstReaching = [&](std::int64_t k) {
            return std::min(ceilProduct(2 * k - 1, dMajor, 2 * dMinor), dMajor);
        };
        if (lowest > 0) {
            first = std::max(first, firstReaching(lowest));
        }
        if (highest < dMinor) {  // the offset never exceeds dMinor
            last = std::min(last, firstReaching(highest + 1));
        }
    }
    return {first, last};
}

LineSteps::ErrorTerm LineSteps::at(std::int64_t step) const {
    const std::int64_t twoMajor = 2 * dMajor;
    if (step == 0) {
        return {0, dMajor};  // most lines start on the surface
    }
    if (step < (std::int64_t{1} << 30) && dMinor < (std::int64_t{1} << 31)) {
        const std::int64_t numerator = 2 * step * dMinor + dMajor;
        return {numerator / twoMajor, numerator % twoMajor};
    }
    const Wide numerator = Wide{2} * step * dMinor + dMajor;
    return {static_cast<std::int64_t>(numerator / twoMajor),
            static_cast<std::int64_t>(numerator % twoMajor)};
}

}  // namespace drawing
