#include "viewer/ZoomFit.h"
#include "viewer/ZoomSteps.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

TEST(ZoomFit, StepsToHalfTheDisplayWidth) {
    const struct {
        double extent;
        std::int32_t width;
        std::int32_t fitZoom;
    } cases[] = {
        {0, 415, 0},
        {1, 415, 136},
        {50, 415, 36},
        {100, 415, 19},
        {150, 415, 8},
        {200, 415, 1},
        {207, 415, 0},
        {300, 415, -9},
        // Only width div 2 counts: 207.5 would give 6 for extent 167.
        {150, 414, 8},
        {167, 415, 5},
        {0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("extent " + std::to_string(c.extent) + " width " + std::to_string(c.width));
        EXPECT_EQ(viewer::fitZoomFor(c.extent, c.width), c.fitZoom);
    }
}

TEST(ZoomFit, AbsurdInputsStayWithin32Bits) {
    // No half width to reach: log10(0) is -infinity.
    EXPECT_EQ(viewer::fitZoomFor(1, 1), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(viewer::fitZoomFor(std::numeric_limits<double>::infinity(), 415),
              std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(viewer::fitZoomFor(std::numeric_limits<double>::quiet_NaN(), 415), 0);
    EXPECT_EQ(viewer::fitZoomFor(1, -415), 0);
    // The smallest positive double is still a finite number of steps away.
    EXPECT_GT(viewer::fitZoomFor(std::numeric_limits<double>::denorm_min(), 415), 18000);
}

TEST(ZoomFit, TheObjectIsScaledByTheDoublesNearestToTheSteps) {
    EXPECT_EQ(viewer::kZoomInFactor, 1.04);
    EXPECT_EQ(viewer::kZoomOutFactor, 0.96);
    // The extended step is a closer 1.04 than the double, and so counts steps differently.
    EXPECT_NE(viewer::kZoomInStep, static_cast<long double>(1.04));
}
