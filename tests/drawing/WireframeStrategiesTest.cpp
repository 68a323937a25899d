#include "drawing/WireframeDrawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

using drawing::Canvas;
using drawing::Color;
using drawing::WireframeDrawing;
using geometry::TSegment;
using geometry::TSegmentArray;

namespace {

// The drawing as it always was: every stored line drawn again with the pen, then each
// segment projected exactly, stored and drawn.
void drawAsEver(Canvas& canvas, TSegmentArray& segments, Color previousColor, Color newColor) {
    const std::int32_t halfW = canvas.width() / 2;
    const std::int32_t halfH = canvas.height() / 2;
    canvas.setPenColor(previousColor);
    for (const TSegment& s : segments) {
        canvas.moveTo(s.SX1, s.SY1);
        canvas.lineTo(s.SX2, s.SY2);
    }
    canvas.setPenColor(newColor);
    for (TSegment& s : segments) {
        const drawing::CanvasLine line = drawing::projectSegment(s, halfW, halfH);
        s.SX1 = line.x0;
        s.SY1 = line.y0;
        s.SX2 = line.x1;
        s.SY2 = line.y1;
        canvas.moveTo(s.SX1, s.SY1);
        canvas.lineTo(s.SX2, s.SY2);
    }
}

// One way of drawing with its own display and its own copy of the object; the first one
// draws as ever.
struct Viewer {
    std::string name;
    std::unique_ptr<WireframeDrawing> drawing;  // none: as ever
    Canvas display{415, 359};
    TSegmentArray segments;
    // Which ends hold the same point, for turning each point once; not for drawing as ever.
    geometry::SharedEnds ends;
    // Whether the turn goes to the drawing, to be done in its pass, and the turn kept for it.
    bool turnsWhileDrawing = false;
    std::optional<geometry::Turn> turn;

    void rotate(int a, int b, int c) {
        if (turnsWhileDrawing) {
            turn.emplace(a, b, c);
        } else if (drawing) {
            geometry::RotateObject(segments, a, b, c, ends);
        } else {
            geometry::RotateObject(segments, a, b, c);
        }
    }

    void drawObject(Color previousColor, Color newColor) {
        if (turn) {
            drawing->draw(display, segments, *turn, previousColor, newColor);
            turn.reset();
        } else if (drawing) {
            drawing->draw(display, segments, previousColor, newColor);
        } else {
            drawAsEver(display, segments, previousColor, newColor);
        }
    }
};

// The window's operations on the display, its colours and trail mode, applied alike to
// every viewer.
class Scene {
public:
    explicit Scene(unsigned seed) : rng_(seed) {
        using Erase = WireframeDrawing::Erase;
        using Tiles = WireframeDrawing::Tiles;
        const auto way = [](Erase erase, int shares, Tiles tiles) {
            return std::make_unique<WireframeDrawing>(
                WireframeDrawing::Strategy{erase, shares, tiles});
        };
        add("as ever", nullptr);
        add("cheaper, shares by work", std::make_unique<WireframeDrawing>());
        add("redraw, one thread", way(Erase::Redraw, 1, Tiles::ByWork));
        add("fill, one thread", way(Erase::FillRows, 1, Tiles::Never));
        add("fill, two shares", way(Erase::FillRows, 2, Tiles::Never));
        add("redraw, three shares", way(Erase::Redraw, 3, Tiles::ByWork));
        add("cheaper, five shares", way(Erase::Cheaper, 5, Tiles::Never));
        add("tiles, one thread", way(Erase::Cheaper, 1, Tiles::Always));
        add("tiles, four shares", way(Erase::Cheaper, 4, Tiles::Always));
        add("tiles and lines in turns, three shares", way(Erase::Cheaper, 3, Tiles::InTurns));
        add("cheaper, shares by work, turned while drawing", std::make_unique<WireframeDrawing>(),
            true);
        add("redraw, three shares, turned while drawing", way(Erase::Redraw, 3, Tiles::ByWork),
            true);
        add("fill, one thread, turned while drawing", way(Erase::FillRows, 1, Tiles::Never), true);
        add("tiles, four shares, turned while drawing", way(Erase::Cheaper, 4, Tiles::Always),
            true);
    }

    // A new object of 1 to 5,000 segments, as a load builds it: the stored lines of the
    // indices both objects share stay, new ones are 0; some segments reach behind the eye.
    // Every third is dense, its lines crossing the same pixels many times, so that a mask of
    // tiles fills and many lines lie wholly in full tiles. Every fourth has 5,000 segments
    // between 300 points, as the editor's tables give them, so that ends share points.
    void reload() {
        static constexpr std::array<std::size_t, 4> kSizes{1, 40, 400, 2000};
        const bool shared = pick(0, 3) == 0;
        const bool dense = pick(0, 2) == 0;
        const std::size_t count =
            shared ? 5000
            : dense
                ? 2000
                : kSizes[static_cast<std::size_t>(pick(0, static_cast<int>(kSizes.size()) - 1))];
        const double spread = dense ? 40.0 : 200.0;
        std::uniform_real_distribution<double> near(-spread, spread);
        std::uniform_real_distribution<double> far(-1800.0, 1800.0);
        std::bernoulli_distribution wild(0.05);
        TSegmentArray points(300);
        TSegmentArray object(count);
        for (TSegment& s : shared ? points : object) {
            auto pick = [&] { return wild(rng_) ? far(rng_) : near(rng_); };
            s.X1 = pick();
            s.Y1 = pick();
            s.Z1 = pick();
            s.X2 = pick();
            s.Y2 = pick();
            s.Z2 = pick();
        }
        if (shared) {
            points[0].X1 = points[0].Y1 = points[0].Z1 = 0.0;  // 0.0 and -0.0 turn apart
            points[0].X2 = points[0].Y2 = points[0].Z2 = -0.0;
            for (TSegment& s : object) {
                const TSegment& a = points[static_cast<std::size_t>(pick(0, 299))];
                const TSegment& b = points[static_cast<std::size_t>(pick(0, 299))];
                const bool second = pick(0, 1) == 0;
                s.X1 = second ? a.X2 : a.X1;
                s.Y1 = second ? a.Y2 : a.Y1;
                s.Z1 = second ? a.Z2 : a.Z1;
                s.X2 = second ? b.X1 : b.X2;
                s.Y2 = second ? b.Y1 : b.Y2;
                s.Z2 = second ? b.Z1 : b.Z2;
            }
        }
        for (Viewer& v : viewers_) {
            v.segments.resize(count);
            for (std::size_t i = 0; i < count; ++i) {
                v.segments[i].X1 = object[i].X1;
                v.segments[i].Y1 = object[i].Y1;
                v.segments[i].Z1 = object[i].Z1;
                v.segments[i].X2 = object[i].X2;
                v.segments[i].Y2 = object[i].Y2;
                v.segments[i].Z2 = object[i].Z2;
            }
        }
        // As the window loads: paint, paint, mirror, draw.
        repaint();
        repaint();
        forEach([](Viewer& v) { geometry::MirrorZ(v.segments); });
        drawObject();
    }

    // One tick: a random turn, shift, zoom or mirror, then DrawObject.
    void tick() {
        const int what = pick(0, 5);
        const int a = pick(-20, 20);
        const int b = pick(-20, 20);
        const int c = pick(-20, 20);
        forEach([&](Viewer& v) {
            switch (what) {
                case 0:
                case 1:
                    v.rotate(a, b, c);
                    break;
                case 2:
                    geometry::ShiftObject(v.segments, a, b);
                    break;
                case 3:
                    geometry::ScaleObject(v.segments, a < 0 ? 0.96 : 1.04);
                    break;
                case 4:
                    geometry::MirrorX(v.segments);
                    break;
                default:
                    geometry::MirrorY(v.segments);
                    break;
            }
        });
        drawObject();
    }

    void repaint() {
        forEach([&](Viewer& v) {
            v.display.setBrushSolid();
            v.display.setBrushColor(background_);
            v.display.rectangle(-1, -1, v.display.width() + 1, v.display.height() + 1);
            v.drawObject(trail_ ? object_ : background_, object_);
        });
    }

    void chooseObjectColor() {
        object_ = colorOfList();
        repaint();
    }
    void chooseBackground() {
        background_ = colorOfList();
        repaint();
    }
    void switchTrail() {
        trail_ = !trail_;
        if (!trail_) {
            repaint();
        }
    }
    // The object gets more or fewer segments with no paint in between, which the window never
    // does: what the drawing remembers must not outlive the array it remembers.
    void resizeObject() {
        const std::size_t count = viewers_.front().segments.size();
        const std::size_t size = pick(0, 1) == 0 ? count / 2 : count + 5;
        forEach([&](Viewer& v) { v.segments.resize(size); });
        drawObject();
    }
    // Some ends take another end's point or one of their own, behind what the drawing and
    // the turn know of the points.
    void moveEnds() {
        const std::size_t count = viewers_.front().segments.size();
        if (count == 0) {
            return;
        }
        for (int k = 0; k < 20; ++k) {
            const auto i = static_cast<std::size_t>(pick(0, static_cast<int>(count) - 1));
            const auto j = static_cast<std::size_t>(pick(0, static_cast<int>(count) - 1));
            const bool own = pick(0, 1) == 0;
            forEach([&](Viewer& v) {
                TSegment& s = v.segments[i];
                s.X1 = own ? k * 3.5 : v.segments[j].X2;
                s.Y1 = own ? -k : v.segments[j].Y2;
                s.Z1 = own ? 0.0 : v.segments[j].Z2;
            });
        }
        drawObject();
    }
    // Something else drawn on the display, which the drawing did not see.
    void scribble() {
        const Color color = colorOfList();
        const int x0 = pick(-50, 450), y0 = pick(-50, 400), x1 = pick(-50, 450),
                  y1 = pick(-50, 400);
        forEach([&](Viewer& v) {
            v.display.setPenColor(color);
            v.display.moveTo(x0, y0);
            v.display.lineTo(x1, y1);
        });
    }
    // The display gets a new size, and with it a new, white canvas.
    void resizeDisplay() {
        const int width = pick(0, 1) == 0 ? 415 : pick(1, 600);
        const int height = pick(0, 1) == 0 ? 359 : pick(1, 500);
        forEach([&](Viewer& v) { v.display = Canvas(width, height); });
    }

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

    // Every viewer's display and stored lines equal those of drawing as ever.
    void expectAllAlike(const std::string& after) const {
        const Viewer& reference = viewers_.front();
        const Canvas& expected = reference.display;
        const auto* expectedBits = expected.bits();
        const std::size_t size = static_cast<std::size_t>(expected.width()) *
                                 static_cast<std::size_t>(expected.height());
        for (const Viewer& v : viewers_) {
            const auto* bits = v.display.bits();
            const auto differs = std::mismatch(expectedBits, expectedBits + size, bits);
            ASSERT_EQ(differs.first, expectedBits + size)
                << v.name << " after " << after << ": pixel "
                << (differs.first - expectedBits) % expected.width() << ','
                << (differs.first - expectedBits) / expected.width();
            ASSERT_EQ(v.segments.size(), reference.segments.size());
            for (std::size_t i = 0; i < v.segments.size(); ++i) {
                const TSegment& s = v.segments[i];
                const TSegment& r = reference.segments[i];
                ASSERT_TRUE(s.SX1 == r.SX1 && s.SY1 == r.SY1 && s.SX2 == r.SX2 && s.SY2 == r.SY2)
                    << v.name << " after " << after << ": segment " << i;
                // The model coordinates bit for bit, as each point turned once leaves them.
                ASSERT_EQ(std::memcmp(&s, &r, offsetof(TSegment, SX1)), 0)
                    << v.name << " after " << after << ": segment " << i;
            }
        }
    }

private:
    void add(const char* name, std::unique_ptr<WireframeDrawing> drawing,
             bool turnsWhileDrawing = false) {
        viewers_.push_back(Viewer{
            name, std::move(drawing), Canvas(415, 359), {}, {}, turnsWhileDrawing, std::nullopt});
    }
    template <typename F>
    void forEach(F f) {
        for (Viewer& v : viewers_) {
            f(v);
        }
    }
    void drawObject() {
        forEach([&](Viewer& v) { v.drawObject(trail_ ? object_ : background_, object_); });
    }
    // Object and background colours of the lists, black and green the most often, so that
    // both are sometimes the same.
    Color colorOfList() {
        static constexpr std::array<Color, 6> kColors{0x000000, 0x00FF00, 0x000000,
                                                      0x00FF00, 0xFFFFFF, 0x800080};
        return kColors[static_cast<std::size_t>(pick(0, static_cast<int>(kColors.size()) - 1))];
    }

    std::mt19937 rng_;
    std::vector<Viewer> viewers_;
    Color object_ = 0x00FF00;
    Color background_ = 0x000000;
    bool trail_ = false;
};

}  // namespace

// Random runs of the window's operations: every way of drawing leaves exactly the pixels
// and stored lines of drawing as ever, whichever erase and shares it chose each time, and
// turning each point once leaves the model coordinates of turning every end.
TEST(WireframeStrategies, EveryWayLeavesThePicturesOfDrawingAsEver) {
    struct Event {
        int weight;
        const char* name;
        void (Scene::*apply)();
    };
    const Event events[] = {
        {70, "a tick", &Scene::tick},
        {4, "a paint", &Scene::repaint},
        {4, "an object colour", &Scene::chooseObjectColor},
        {6, "a background", &Scene::chooseBackground},
        {4, "switching the trail", &Scene::switchTrail},
        {4, "a load", &Scene::reload},
        {3, "ends moved on their own", &Scene::moveEnds},
        {4, "a stray line", &Scene::scribble},
        {2, "a shrunk or grown object", &Scene::resizeObject},
        {4, "a new display size", &Scene::resizeDisplay},
    };
    int total = 0;
    for (const Event& e : events) {
        total += e.weight;
    }
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Scene scene(seed);
        scene.reload();
        scene.expectAllAlike("the first load");
        for (int n = 0; n < 80 && !HasFatalFailure(); ++n) {
            int roll = scene.pick(0, total - 1);
            const Event* event = std::begin(events);
            while (roll >= event->weight) {
                roll -= event->weight;
                ++event;
            }
            (scene.*event->apply)();
            scene.expectAllAlike(std::string(event->name) + " (event " + std::to_string(n) + ")");
        }
        if (HasFatalFailure()) {
            return;
        }
    }
}
