#include "drawing/WireframeDrawing.h"

#include <gtest/gtest.h>

#include <random>

using drawing::Canvas;
using drawing::Color;
using geometry::TSegment;
using geometry::TSegmentArray;

namespace {

constexpr Color kBack = 0x000000;
constexpr Color kObject = 0x00FF00;

Canvas blankDisplay() {
    Canvas c(415, 359);
    c.setPenColor(kBack);
    c.setBrushSolid();
    c.setBrushColor(kBack);
    c.rectangle(-1, -1, c.width() + 1, c.height() + 1);
    return c;
}

// Screen coordinates start at 0, as in a segment that was never drawn.
TSegment segment(double x1, double y1, double z1, double x2, double y2, double z2) {
    return {x1, y1, z1, x2, y2, z2};
}

// The display as it should look: only the current picture on the background.
Canvas onlyCurrentPicture(TSegmentArray segments) {
    Canvas c = blankDisplay();
    for (TSegment& s : segments) {
        s.SX1 = s.SY1 = s.SX2 = s.SY2 = 0;
    }
    drawing::drawWireframe(c, segments, kBack, kObject);
    return c;
}

int countDifferences(const Canvas& a, const Canvas& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
    }
    return n;
}

}  // namespace

TEST(drawWireframe, ASegmentReachingBehindTheEyeDrawsItsPartInFront) {
    Canvas c = blankDisplay();
    TSegmentArray segments{segment(10, 0, 0, 10, 0, -1500)};
    drawing::drawWireframe(c, segments, kBack, kObject);
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            const bool onLine = y == 179 && x >= 217;
            ASSERT_EQ(c.pixel(x, y), onLine ? kObject : kBack) << x << ',' << y;
        }
    }
}

// Turning and shifting a random object through the eye, every call must leave exactly the
// current picture: no stray pixel of an earlier picture, however it was cut or limited.
TEST(drawWireframe, EachCallLeavesExactlyTheCurrentPicture) {
    std::mt19937 rng(4711);
    std::uniform_real_distribution<double> coordinate(-300, 300);
    TSegmentArray segments(60);
    for (TSegment& s : segments) {
        s = segment(coordinate(rng), coordinate(rng), coordinate(rng), coordinate(rng),
                    coordinate(rng), coordinate(rng));
    }
    segments.push_back(segment(0, 0, -2000, 0, 0, -2000));  // wholly behind the eye
    segments.push_back(segment(5, 5, 5, 5, 5, 5));          // zero length

    Canvas display = blankDisplay();
    for (int step = 0; step < 40; ++step) {
        SCOPED_TRACE(step);
        geometry::RotateObject(segments, 7, 11, 13);
        geometry::ShiftObject(segments, step % 3 - 1, 1 - step % 2 * 2);
        // Bring the object towards the eye and past it in the second half.
        for (TSegment& s : segments) {
            s.Z1 -= step < 20 ? 0.0 : 60.0;
            s.Z2 -= step < 20 ? 0.0 : 60.0;
        }
        drawing::drawWireframe(display, segments, kBack, kObject);
        ASSERT_EQ(countDifferences(display, onlyCurrentPicture(segments)), 0);
    }
}

TEST(drawWireframe, KeepingThePreviousPictureLeavesBothPictures) {
    TSegmentArray segments{segment(-100, 0, 0, 100, 0, 0)};
    Canvas c = blankDisplay();
    drawing::drawWireframe(c, segments, kBack, kObject);
    geometry::RotateObject(segments, 0, 0, 90);
    drawing::drawWireframe(c, segments, kObject, kObject);  // trail: redraw in the object colour
    EXPECT_EQ(c.pixel(150, 179), kObject);                  // the horizontal picture stays
    EXPECT_EQ(c.pixel(207, 100), kObject);                  // the vertical one is added
    drawing::drawWireframe(c, segments, kBack, kObject);    // trail off: the last one erased
    EXPECT_EQ(c.pixel(150, 179), kObject);                  // an earlier trail is not touched
    EXPECT_EQ(c.pixel(207, 100), kObject);                  // the same picture drawn again
}

TEST(drawWireframe, FreshSegmentsAndAnEmptyObjectDrawNothingButSetThePen) {
    Canvas c = blankDisplay();
    TSegmentArray empty;
    drawing::drawWireframe(c, empty, kBack, 0x0000FF);
    EXPECT_EQ(c.penColor(), 0x0000FFu);
    EXPECT_EQ(countDifferences(c, blankDisplay()), 0);

    // Screen coordinates all 0: the erase of a segment added by growing draws nothing.
    TSegmentArray grown(1);
    grown[0] = segment(-50, -50, 0, 50, 50, 0);
    Canvas marked = blankDisplay();
    marked.setPenColor(kObject);
    marked.moveTo(0, 0);
    marked.lineTo(10, 0);
    drawing::drawWireframe(marked, grown, kBack, kObject);
    EXPECT_EQ(marked.pixel(0, 0), kObject);
    EXPECT_EQ(grown[0].SX1, 157);
    EXPECT_EQ(grown[0].SY1, 229);
}
