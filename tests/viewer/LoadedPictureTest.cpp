// The load's picture drawn once gives the pixels and the stored lines of the load's whole
// sequence: fill, draw, fill, draw, mirror, draw.

#include "drawing/Canvas.h"
#include "drawing/WireframeDrawing.h"
#include "geometry/Mathcalc.h"
#include "viewer/AutoDemo.h"
#include "viewer/LoadedPicture.h"
#include "viewer/ObjectLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

// The size of all canvases here; pixels() counts on it.
constexpr int kWidth = 415;
constexpr int kHeight = 359;
constexpr drawing::Color kSchwarz = 0x000000;
constexpr drawing::Color kHellgruen = 0x00FF00;
constexpr drawing::Color kNavy = 0x800000;
constexpr drawing::Color kWeiss = 0xFFFFFF;

// The same arguments give the same object again, which lets both ways of loading start alike.
// Coordinates are drawn inside braces, where the order of evaluation is fixed from left to right.
viewer::ObjectCoordinates randomObject(int lines, int spread, std::uint32_t seed) {
    std::mt19937 engine(seed);
    std::uniform_int_distribution<int> coordinate(-spread, spread);
    viewer::ObjectCoordinates object;
    // At least two points even for no lines, so the range of point indices below stays valid. The
    // indices start at 0, and a line may join a point with itself.
    const int points = std::max(lines, 2);
    for (int p = 0; p < points; ++p) {
        object.points.push_back({coordinate(engine), coordinate(engine), coordinate(engine)});
    }
    std::uniform_int_distribution<std::uint32_t> point(0, static_cast<std::uint32_t>(points - 1));
    for (int i = 0; i < lines; ++i) {
        object.lines.push_back({point(engine), point(engine)});
    }
    return object;
}

void fill(drawing::Canvas& canvas, drawing::Color color) {
    canvas.setBrushSolid();
    canvas.setBrushColor(color);
    // Reaches past the canvas on all sides, so that the outline falls outside and the whole area
    // gets the brush's colour.
    canvas.rectangle(-1, -1, canvas.width() + 1, canvas.height() + 1);
}

struct Display {
    drawing::Canvas canvas{kWidth, kHeight};
    geometry::TSegmentArray segments;
};

// Each step as the load takes it, each drawing erasing by redraw.
void loadStepByStep(Display& d, const viewer::ObjectCoordinates& object,
                    const viewer::LoadColors& colors) {
    drawing::WireframeDrawing drawing({drawing::WireframeDrawing::Erase::Redraw, 1});
    viewer::applyObjectCoordinates(object, d.segments);
    // Segments that the former object also had may still hold its screen lines, and the first draw
    // repaints those in the previous colour. With a trail that colour is visible, so the second
    // fill is needed to wipe them before the new object is drawn alone.
    for (int paint = 0; paint < 2; ++paint) {
        fill(d.canvas, colors.fill);
        drawing.draw(d.canvas, d.segments, colors.previous, colors.object);
    }
    geometry::MirrorZ(d.segments);
    // No fill comes before this draw: without a trail it erases the unmirrored picture with the
    // fill colour, with one it leaves that picture standing beside the mirrored one.
    drawing.draw(d.canvas, d.segments, colors.previous, colors.object);
}

// As the window's load does it on its own thread: one paint.
void loadOnce(Display& d, drawing::WireframeDrawing& drawing,
              const viewer::ObjectCoordinates& object, const viewer::LoadColors& colors) {
    viewer::applyObjectCoordinates(object, d.segments);
    // Has to come after the coordinates and before the draw, as draw also paints the screen lines
    // stored in the segments, in the previous colour. It takes over the mirroring too, since the
    // segments are compared with the mirrored ones of the long way.
    viewer::prepareLoadedPicture(d.segments, kWidth, kHeight, colors.trail);
    fill(d.canvas, colors.fill);
    drawing.draw(d.canvas, d.segments, colors.previous, colors.object);
}

// Copies kWidth * kHeight values from the canvas, so it must not be given a canvas of another
// size.
std::vector<std::uint32_t> pixels(const drawing::Canvas& canvas) {
    return {canvas.bits(), canvas.bits() + std::size_t{kWidth} * kHeight};
}

struct Case {
    std::string name;
    bool trail;
    int previousLines;  // the object shown before, turned a few times
    int lines;
    int spread;  // of the new object's coordinates; beyond 1000 some ends lie behind the eye
    drawing::Color fill;
    drawing::Color object;
};

// GoogleTest finds this by the type's namespace and prints the case's name in messages instead of
// its bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class LoadedPictureTest : public testing::TestWithParam<Case> {
protected:
    // The display as a few ticks of the object shown before left it.
    Display before() const {
        const Case& c = GetParam();
        const viewer::LoadColors colors = colorsOf(c);
        Display d;
        fill(d.canvas, c.fill);
        // Seed 7 differs from the seeds of the loaded objects, so old and new lines do not
        // coincide. With previousLines 0 there are no segments and the ticks draw nothing.
        viewer::applyObjectCoordinates(randomObject(c.previousLines, 150, 7), d.segments);
        for (int tick = 0; tick < 3; ++tick) {
            geometry::RotateObject(d.segments, 0, 5, 0);
            drawing::drawWireframe(d.canvas, d.segments, colors.previous, colors.object);
        }
        return d;
    }
    // The previous colour is what old lines are overdrawn with: the object's own with a trail, so
    // they stay, else the fill, so they vanish. White on navy with a trail gives white.
    static viewer::LoadColors colorsOf(const Case& c) {
        return {c.fill, c.trail ? c.object : c.fill, c.object, c.trail};
    }
};

TEST_P(LoadedPictureTest, OnePaintGivesThePixelsAndLinesOfTheWholeSequence) {
    const Case& c = GetParam();
    const viewer::LoadColors colors = colorsOf(c);
    const viewer::ObjectCoordinates object = randomObject(c.lines, c.spread, 11);

    Display stepByStep = before();
    loadStepByStep(stepByStep, object, colors);

    Display once = before();
    drawing::WireframeDrawing drawing;
    loadOnce(once, drawing, object, colors);
    // EXPECT_TRUE instead of EXPECT_EQ, which on failure would try to print vectors of 415 * 359 =
    // 148985 pixels.
    EXPECT_TRUE(pixels(once.canvas) == pixels(stepByStep.canvas));
    EXPECT_TRUE(once.segments == stepByStep.segments);

    // Gets no earlier display at all and still has to match, so nothing of the object shown before
    // may be left in the pixels or the segments of a load.
    const viewer::ShownObject apart = viewer::buildShownObject(object, kWidth, kHeight, colors);
    EXPECT_TRUE(pixels(apart.canvas) == pixels(stepByStep.canvas));
    EXPECT_TRUE(apart.segments == stepByStep.segments);

    // The drawing that made the picture apart erases it as the window's would.
    Display next = stepByStep;
    drawing::WireframeDrawing({drawing::WireframeDrawing::Erase::Redraw, 1})
        .draw(next.canvas, next.segments, colors.previous, colors.object);
    drawing::Canvas apartCanvas = apart.canvas;
    // Copies to draw on, as apart is const. The drawing itself is reached through its pointer and
    // is the one that made the picture, with whatever it remembers of it.
    geometry::TSegmentArray apartSegments = apart.segments;
    apart.drawing->draw(apartCanvas, apartSegments, colors.previous, colors.object);
    EXPECT_TRUE(pixels(apartCanvas) == pixels(next.canvas));
}

// Auto-size reloads the object between its shrinking and its growing, each step drawn.
TEST_P(LoadedPictureTest, AutoSizeWithOnePaintPerLoadEndsAsStepByStep) {
    const Case& c = GetParam();
    const viewer::LoadColors colors = colorsOf(c);
    const viewer::ObjectCoordinates object = randomObject(c.lines, c.spread, 13);
    const auto fit = [&](Display& d, bool once) {
        // One drawing serves the whole run. In the step-by-step run the load in between paints
        // with a drawing of its own, so this one has to go on from lines it did not draw itself;
        // with one paint it draws the load as well.
        drawing::WireframeDrawing drawing;
        std::int32_t zoomLevel = 13;
        viewer::runFitObject(
            d.segments, zoomLevel, 30,
            [&] { drawing.draw(d.canvas, d.segments, colors.previous, colors.object); },
            [&] {
                if (once) {
                    loadOnce(d, drawing, object, colors);
                } else {
                    loadStepByStep(d, object, colors);
                }
            });
    };
    Display stepByStep = before();
    fit(stepByStep, false);
    Display once = before();
    fit(once, true);
    EXPECT_TRUE(pixels(once.canvas) == pixels(stepByStep.canvas));
    EXPECT_TRUE(once.segments == stepByStep.segments);
}

// The rows vary what the new picture has to cover: nothing before, a bigger or a smaller object
// before, and no new lines at all, where the old ones must still go. Most come with and without a
// trail, since without one a wrongly kept line can hide in the fill colour. With 60'000 lines on
// 148985 pixels many lines cross, so the order of painting counts.
INSTANTIATE_TEST_SUITE_P(
    Loads, LoadedPictureTest,
    testing::Values(Case{"first_object", false, 0, 300, 200, kSchwarz, kHellgruen},
                    Case{"first_object_trail", true, 0, 300, 200, kSchwarz, kHellgruen},
                    Case{"smaller_after_bigger", false, 500, 40, 200, kSchwarz, kHellgruen},
                    Case{"smaller_after_bigger_trail", true, 500, 40, 200, kNavy, kWeiss},
                    Case{"bigger_after_smaller_trail", true, 20, 600, 200, kWeiss, kNavy},
                    Case{"empty_after_object_trail", true, 50, 0, 200, kSchwarz, kHellgruen},
                    Case{"ends_behind_the_eye", false, 50, 200, 2500, kSchwarz, kHellgruen},
                    Case{"ends_behind_the_eye_trail", true, 50, 200, 2500, kNavy, kHellgruen},
                    Case{"many_lines", false, 100, 60'000, 400, kSchwarz, kHellgruen},
                    Case{"many_lines_trail", true, 100, 60'000, 400, kSchwarz, kHellgruen}),
    [](const testing::TestParamInfo<Case>& row) { return row.param.name; });

}  // namespace
