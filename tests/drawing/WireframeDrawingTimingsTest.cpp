#include "drawing/WireframeDrawingTimings.h"

#include <gtest/gtest.h>

using drawing::WireframeDrawingTimings;

// One thread is timed first, then shares; after that the quicker way is taken, the other
// now and then, and a way that has become slower loses its place after a few drawings.
TEST(WireframeDrawingTimings, TakesTheQuickerWayAndNowAndThenTheOther) {
    WireframeDrawingTimings timings;
    EXPECT_FALSE(timings.sharesQuicker());
    timings.add(false, 1.0);
    EXPECT_TRUE(timings.sharesQuicker());
    timings.add(true, 0.5);

    int inShares = 0;
    for (int drawing = 0; drawing < 256; ++drawing) {
        inShares += timings.sharesQuicker() ? 1 : 0;
    }
    EXPECT_EQ(inShares, 254);

    // The helpers' cores get busy: shares now take three times as long.
    for (int drawing = 0; drawing < 6; ++drawing) {
        timings.add(true, 1.5);
    }
    int oneThread = 0;
    for (int drawing = 0; drawing < 256; ++drawing) {
        oneThread += timings.sharesQuicker() ? 0 : 1;
    }
    EXPECT_EQ(oneThread, 254);
}

// A way of drawing is compared with another only once each of its ways has been timed.
TEST(WireframeDrawingTimings, GivesTheQuickerFigureOnceEveryWayIsTimed) {
    WireframeDrawingTimings timings;
    EXPECT_EQ(timings.quickest(true), 0.0);
    EXPECT_EQ(timings.quickest(false), 0.0);
    timings.add(false, 2.0);
    EXPECT_EQ(timings.quickest(true), 0.0);
    EXPECT_EQ(timings.quickest(false), 2.0);
    timings.add(true, 0.5);
    EXPECT_EQ(timings.quickest(true), 0.5);
    EXPECT_EQ(timings.quickest(false), 2.0);
}
