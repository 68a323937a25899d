// The hold buttons and the timer tick, the mirrors, the auto demo and auto-size.

#include "ViewerWindow.h"

#include "platform/TickSlider.h"
#include "platform/UpDown.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSignalSpy>

#include <functional>

using support::Line2;
using support::Point3;
using support::ScriptedDialogs;
using support::TVFormProbe;
using support::ViewerWindow;

namespace {

const std::vector<Point3> kPoints = {{100, 0, 0}, {0, 100, 0}, {0, 0, 100}, {-50, -50, 50}};
// Line2 pairs hold point numbers counted from 1: the numbers run from 1 to 4 for the four entries
// of kPoints, so {4, 1} joins the last point to the first.
const std::vector<Line2> kLines = {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 3}};

// HeldButtons indices.
using viewer::HeldButton;
using viewer::indexOf;
// These constants index HeldButtonFlags. They come from indexOf, so the tests follow the enum's
// order instead of fixing numbers of their own.
constexpr std::size_t kYRotateLeft = indexOf(HeldButton::YRotateLeft);
constexpr std::size_t kxRotateDown = indexOf(HeldButton::xRotateDown);
constexpr std::size_t kShiftUp = indexOf(HeldButton::ShiftUp);
constexpr std::size_t kShiftDown = indexOf(HeldButton::ShiftDown);
constexpr std::size_t kShiftRight = indexOf(HeldButton::ShiftRight);
constexpr std::size_t kZoomIn = indexOf(HeldButton::ZoomIn);

// Gives the starting object for the expected side of a comparison. A test applies the geometry
// functions to this copy in the order the window should have used, then compares the two models.
geometry::TSegmentArray loadedObject() {
    return ViewerWindow::loaded(kPoints, kLines);
}

// Scales in repeated steps, not once by the power of the factor, because floating-point rounding
// builds up step by step and the comparisons are exact. The parameter is a copy, so the caller's
// object stays as it was; with times 0 it comes back unchanged.
geometry::TSegmentArray scaled(geometry::TSegmentArray segments, double factor, int times) {
    for (int i = 0; i < times; ++i) {
        geometry::ScaleObject(segments, factor);
    }
    return segments;
}

viewer::HeldButtonFlags flags(std::initializer_list<std::size_t> set) {
    // The empty braces set every flag to false, so flags({}) stands for no button held and a
    // listed index is the one difference from that.
    viewer::HeldButtonFlags f{};
    for (std::size_t i : set) {
        f[i] = true;
    }
    return f;
}

// Calls back on every paint of a widget.
class PaintWatcher : public QObject {
public:
    // The watched widget must outlive the watcher, because the destructor still calls it. The
    // callback may refer to locals of the test as long as the watcher lives in an inner scope of
    // theirs.
    PaintWatcher(QWidget* watched, std::function<void()> onPaint)
        : watched_(watched), onPaint_(std::move(onPaint)) {
        watched_->installEventFilter(this);
    }
    // The filter comes off while onPaint_ still exists, as members are destroyed after the
    // destructor's body has run.
    ~PaintWatcher() override { watched_->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        // An event filter runs before the widget handles the event, so the callback sees the
        // program's state at the moment the paint is about to be carried out.
        if (object == watched_ && event->type() == QEvent::Paint) {
            onPaint_();
        }
        // False passes the event on to the widget. True would swallow the paint and change the
        // very thing being watched.
        return false;
    }

private:
    QWidget* watched_;
    std::function<void()> onPaint_;
};

}  // namespace

// Tests drive a real window in two ways: with mouse and key events sent to its controls, and
// through the probe, which runs a tick by hand or sets internal state. The outcome is checked
// against an object moved by the same geometry functions. The model comparison is exact, so the
// number and order of the steps must match, not just the final position. Tests that count real
// ticks use a QSignalSpy on the timer and let the event loop run.
class MotionTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ViewerWindow> w_;

    QWidget* control(const char* name) { return w_->control(name); }
    // Takes a snapshot of the current segments, six coordinates for each. The vector is the
    // caller's own, so it can be kept and compared after later ticks.
    std::vector<std::array<double, 6>> model() {
        return ViewerWindow::model(w_->probe().Segments());
    }

private slots:
    // Qt Test calls init and cleanup around every test function and every data row, so zoom level,
    // held buttons, demo state and tables do not carry over from one to the next.
    void init() { w_ = std::make_unique<ViewerWindow>(); }
    void cleanup() { w_.reset(); }

    // ---- Hold buttons and the tick ----

    void severalHeldButtonsActInTableOrderInOneTick() {
        ViewerWindow& w = *w_;
        TVFormProbe p = w.probe();
        w.load(kPoints, kLines);
        // Pressed against the table's order; the tick still turns, then shifts, then zooms.
        QTest::mousePress(control("ZoomIn"), Qt::LeftButton);
        // Three different mouse buttons are used on purpose: a hold does not depend on the left
        // one. No release comes in between, so the three holds are on together.
        QTest::mousePress(control("ShiftRight"), Qt::RightButton);
        QTest::mousePress(control("xRotateDown"), Qt::MiddleButton);
        QCOMPARE(p.HeldButtons(), flags({kxRotateDown, kShiftRight, kZoomIn}));
        QVERIFY(p.Timer1()->isActive());

        // The tick is run by hand instead of waiting for the timer, so exactly one step of each
        // kind is expected.
        p.tick();

        geometry::TSegmentArray expected = loadedObject();
        // A new window turns by 1 per tick, and Down is the negative direction about X, hence -1.
        geometry::RotateObject(expected, -1, 0, 0);
        geometry::ShiftObject(expected, 1, 0);
        geometry::ScaleObject(expected, 1.04);
        QCOMPARE(model(), ViewerWindow::model(expected));
        // The zoom level counts zoom steps: one ZoomIn tick scales by 1.04 and takes it from 0 to
        // 1.
        QCOMPARE(p.ZoomLevel(), 1);
        // The reference is drawn from the moved object alone, so remains of the picture before the
        // tick would show up as differing pixels.
        QCOMPARE(w.differingPixels(ViewerWindow::picture({expected})), 0);

        // A release from any of the twelve ends them all.
        QTest::mouseRelease(control("ShiftUp"), Qt::LeftButton);
        // ShiftUp was not among the pressed buttons, yet its release clears the three others and
        // stops the timer.
        QCOMPARE(p.HeldButtons(), flags({}));
        QVERIFY(!p.Timer1()->isActive());
    }

    void holdingTurnsOnceEveryTick_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("left") << Qt::LeftButton;
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }
    void holdingTurnsOnceEveryTick() {
        QFETCH(Qt::MouseButton, button);
        ViewerWindow& w = *w_;
        TVFormProbe p = w.probe();
        w.load(kPoints, kLines);
        w.control<platform::UpDown>("Winkel")->setPosition(3);
        // Unlike the tests that tick by hand, this one counts what the real timer sends.
        QSignalSpy ticks(p.Timer1(), &QTimer::timeout);

        QTest::mousePress(control("YRotateRight"), button);
        // The macro runs the event loop until five ticks have come. It may see more than five, so
        // the exact number is read after the release.
        QTRY_VERIFY(ticks.size() >= 5);
        QTest::mouseRelease(control("YRotateRight"), button);
        const qsizetype n = ticks.size();
        // Gives a late tick the chance to arrive; the count must stay at n.
        QTest::qWait(20);
        QCOMPARE(ticks.size(), n);
        QVERIFY(!p.Timer1()->isActive());
        QCOMPARE(p.HeldButtons(), flags({}));

        geometry::TSegmentArray expected = loadedObject();
        // Winkel is at 3, so each tick is one turn of 3 about Y. With n = 5 that is five turns of
        // 3, not one of 15, which could differ in the last bits.
        for (qsizetype i = 0; i < n; ++i) {
            geometry::RotateObject(expected, 0, 3, 0);
        }
        QCOMPARE(model(), ViewerWindow::model(expected));
    }

    // A second press or a Demo click while the timer runs keeps its rhythm: no restart.
    void enablingARunningTimerKeepsItsPhase() {
        ViewerWindow& w = *w_;
        TVFormProbe p = w.probe();
        w.load(kPoints, kLines);
        auto* tempo = w.control<platform::TickSlider>("Tempo");
        // The slider needs the focus for the End key. The slowest tempo leaves the widest span in
        // which a restart can be told from normal running.
        tempo->setFocus();
        QTest::keyClick(tempo, Qt::Key_End);  // 100 ms
        QTimer* timer = p.Timer1();
        // Time left before the next tick, taken well away from a tick; a restart gives 100.
        auto timeLeftThenAgainAfter = [&](const std::function<void()>& enable) {
            // The lower bound leaves at least 10 ms to call enable() before the next tick, and the
            // upper one keeps a restart visible. With 60 ms left before, a timer that runs on
            // shows 60 or less afterwards, while a restarted one shows about 100.
            const bool awayFromATick = QTest::qWaitFor(
                [&] { return timer->remainingTime() >= 10 && timer->remainingTime() <= 90; });
            // Here -1 records that no suitable moment came before the wait ran out. The callers
            // check for it first, so a timing problem is not reported as a restart.
            const int before = awayFromATick ? timer->remainingTime() : -1;
            enable();
            return std::pair{before, timer->remainingTime()};
        };

        QTest::mousePress(control("ShiftUp"), Qt::RightButton);
        const auto [beforePress, afterPress] = timeLeftThenAgainAfter(
            [&] { QTest::mousePress(control("ShiftDown"), Qt::RightButton); });
        QVERIFY(beforePress >= 0);
        QVERIFY2(afterPress <= beforePress, "restarted by the second press");
        // The release stops the timer, so the Demo part begins with a timer that the first Demo
        // click starts itself.
        QTest::mouseRelease(control("ShiftDown"), Qt::RightButton);

        QTest::mouseClick(control("Demo"), Qt::LeftButton);
        // The second click comes while the demo is already on: it may set the same state again but
        // must leave the running interval alone.
        const auto [beforeDemo, afterDemo] =
            timeLeftThenAgainAfter([&] { QTest::mouseClick(control("Demo"), Qt::LeftButton); });
        QVERIFY(beforeDemo >= 0);
        QVERIFY2(afterDemo <= beforeDemo, "restarted by the second Demo");
    }

    void zoomStopsAtItsLimits_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("limit");
        QTest::addColumn<double>("factor");
        // The upper limit depends on FitZoom, here 5 giving 25, so the test sets that value
        // itself. The lower row expects -50 with the same FitZoom.
        QTest::newRow("ZoomIn with FitZoom 5") << "ZoomIn" << 25 << 1.04;
        QTest::newRow("ZoomOut") << "ZoomOut" << -50 << 0.96;
    }
    void zoomStopsAtItsLimits() {
        QFETCH(QString, button);
        QFETCH(int, limit);
        QFETCH(double, factor);
        ViewerWindow& w = *w_;
        TVFormProbe p = w.probe();
        w.load(kPoints, kLines);
        // Replaces the value the load found for this object, on which the upper limit would
        // otherwise depend.
        p.setFitZoom(5);
        // Cleared first, so that the check below shows the zooming itself asks for a new fit.
        p.setFitPending(false);
        QWidget* zoom = control(button.toLatin1().constData());
        // Right button: a hold without a click, so the check box's state plays no part.
        QTest::mousePress(zoom, Qt::RightButton);
        // Sixty ticks go past both limits: 35 are left over after level 25, and 10 after level
        // -50.
        for (int i = 0; i < 60; ++i) {
            p.tick();
        }
        QTest::mouseRelease(zoom, Qt::RightButton);
        QCOMPARE(p.ZoomLevel(), limit);
        QVERIFY(p.FitPending());
        // The object is scaled exactly as often as the level changed, 25 or 50 times. A tick at
        // the limit must leave both the level and the coordinates alone.
        QCOMPARE(model(), ViewerWindow::model(scaled(loadedObject(), factor, std::abs(limit))));
    }

    void aTickWithNoObjectStopsTheTimer() {
        ViewerWindow& w = *w_;
        TVFormProbe p = w.probe();
        QSignalSpy ticks(p.Timer1(), &QTimer::timeout);
        p.setFitPending(false);
        // The second pass shows that a timer stopped by an empty tick can be started again. Both
        // counts are cumulative, so they must equal the number of presses so far.
        for (int press = 1; press <= 2; ++press) {
            QTest::mousePress(control("ZoomIn"), Qt::RightButton);
            QTRY_VERIFY(!p.Timer1()->isActive());
            QTest::qWait(10);
            QCOMPARE(ticks.size(), press);
            // The tick does its zoom step before the timer stops, even with nothing to scale.
            QCOMPARE(p.ZoomLevel(), press);
            QVERIFY(p.FitPending());
            // The tick stops the timer but does not end the hold; that is left to the release.
            QVERIFY(p.HeldButtons()[kZoomIn]);
            QTest::mouseRelease(control("ZoomIn"), Qt::RightButton);
        }
        QVERIFY(p.Segments().empty());
    }

    void aNewRotationStepCountsFromTheNextTick() {
        ViewerWindow& w = *w_;
        TVFormProbe p = w.probe();
        w.load(kPoints, kLines);
        QTest::mousePress(control("YRotateLeft"), Qt::LeftButton);
        p.tick();
        // The arrow is clicked while YRotateLeft is still held, without a release that would end
        // the hold. The point lies in the upper half of the control.
        QTest::mouseClick(control("Winkel"), Qt::LeftButton, {}, QPoint(8, 4));  // up: 2
        QCOMPARE(w.control<QLineEdit>("Drehwinkel")->text(), QStringLiteral("2"));
        p.tick();
        QTest::mouseRelease(control("YRotateLeft"), Qt::LeftButton);

        // The first tick turned by 1 and the second by 2, both in the negative direction about Y.
        // A step fixed at the press would give two turns of 1.
        geometry::TSegmentArray expected = loadedObject();
        geometry::RotateObject(expected, 0, -1, 0);
        geometry::RotateObject(expected, 0, -2, 0);
        QCOMPARE(model(), ViewerWindow::model(expected));
    }

    void aPressEndsTheDemoAndTheReleaseLeavesEverythingStill() {
        ViewerWindow& w = *w_;
        TVFormProbe p = w.probe();
        w.load(kPoints, kLines);
        QTest::mouseClick(control("Demo"), Qt::LeftButton);
        QVERIFY(p.DemoOn());
        QTest::mousePress(control("ShiftUp"), Qt::RightButton);
        QVERIFY(!p.DemoOn());
        // The timer runs on although the demo has ended, because the held button now needs it.
        QVERIFY(p.Timer1()->isActive());
        QTest::mousePress(control("ShiftDown"), Qt::LeftButton);
        // A second press adds to the holds and does not replace the first, so releasing ShiftDown
        // has to end ShiftUp as well.
        QCOMPARE(p.HeldButtons(), flags({kShiftUp, kShiftDown}));
        QTest::mouseRelease(control("ShiftDown"), Qt::LeftButton);
        QCOMPARE(p.HeldButtons(), flags({}));
        QVERIFY(!p.Timer1()->isActive());
        const auto still = model();
        // Lets the event loop run, so that a leftover tick would move the object away from the
        // snapshot.
        QTest::qWait(20);
        QCOMPARE(model(), still);
        QVERIFY(!p.DemoOn());
    }

    void keyboardActivationOfAHoldButtonMovesNothing() {
        ViewerWindow& w = *w_;
        TVFormProbe p = w.probe();
        w.load(kPoints, kLines);
        p.setFitPending(false);
        w.control<QCheckBox>("Autogroesse")->setChecked(true);
        // One button from each group: turning, shifting and zooming. Space clicks a focused button
        // without a mouse event, so a click alone must not start a hold.
        for (const char* name : {"YRotateLeft", "ShiftUp", "ZoomIn"}) {
            QWidget* button = control(name);
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Space);
            QTest::keyClick(button, Qt::Key_Return);
        }
        QCOMPARE(p.HeldButtons(), flags({}));
        QVERIFY(!p.Timer1()->isActive());
        QCOMPARE(p.ZoomLevel(), 0);
        QCOMPARE(model(), ViewerWindow::model(loadedObject()));
        // The zoom button's click is auto-size's: it unchecks the box.
        QVERIFY(!w.control<QCheckBox>("Autogroesse")->isChecked());
        QVERIFY(p.FitPending());
    }

    void twoMirrorClicksRestoreTheObjectExactly_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("axis");
        QTest::newRow("xSpiegel") << "xSpiegel" << 0;
        QTest::newRow("ySpiegel") << "ySpiegel" << 1;
        QTest::newRow("zSpiegel") << "zSpiegel" << 2;
    }
    void twoMirrorClicksRestoreTheObjectExactly() {
        QFETCH(QString, button);
        QFETCH(int, axis);
        ViewerWindow& w = *w_;
        TVFormProbe p = w.probe();
        w.load(kPoints, kLines);
        QTest::mousePress(control("zRotateLeft"), Qt::LeftButton);
        p.tick();  // a turned object, so no coordinate is 0 by chance
        QTest::mouseRelease(control("zRotateLeft"), Qt::LeftButton);
        // A level other than the starting 0, and a cleared fit flag, make it visible if mirroring
        // changed either of them.
        p.setZoomLevel(4);
        p.setFitPending(false);
        // This is a copy, so it keeps the turned state while the clicks below change the window's
        // own segments.
        const geometry::TSegmentArray turned = p.Segments();
        QWidget* mirror = control(button.toLatin1().constData());

        QTest::mouseClick(mirror, Qt::LeftButton);
        // The axis picks the function for the expected side: 0 gives MirrorX, 1 MirrorY and 2
        // MirrorZ.
        geometry::TSegmentArray expected = turned;
        (axis == 0   ? geometry::MirrorX
         : axis == 1 ? geometry::MirrorY
                     : geometry::MirrorZ)(expected);
        QCOMPARE(model(), ViewerWindow::model(expected));
        QCOMPARE(w.differingPixels(ViewerWindow::picture({expected})), 0);

        QTest::mouseClick(mirror, Qt::LeftButton);
        // Exact equality can be asked for here, since changing the sign of a floating-point number
        // twice loses nothing.
        QCOMPARE(model(), ViewerWindow::model(turned));
        QVERIFY(!p.Timer1()->isActive());
        QCOMPARE(p.ZoomLevel(), 4);
        QVERIFY(!p.FitPending());
    }

    // ---- Auto demo ----

    void stopThenDemoGoesOnWithTheSameMove() {
        ViewerWindow& w = *w_;
        TVFormProbe p = w.probe();
        w.load(kPoints, kLines);
        // The arguments are the move, its length in ticks and the ticks already done. The tick
        // before the stop takes the count from 3 to 4, the one after it from 4 to 5.
        p.setDemoMove(5, 10, 3);  // move 5 turns about Y and Z
        QTest::mouseClick(control("Demo"), Qt::LeftButton);
        p.tick();
        QTest::mouseClick(control("Stop"), Qt::LeftButton);
        QVERIFY(!p.DemoOn());
        QVERIFY(!p.Timer1()->isActive());
        QCOMPARE(p.DemoStepCount(), 4);

        QTest::mouseClick(control("Demo"), Qt::LeftButton);
        QVERIFY(p.DemoOn());
        QVERIFY(p.Timer1()->isActive());
        p.tick();
        QVERIFY(!p.DemoNewMove());
        QCOMPARE(p.DemoMove(), 5);
        QCOMPARE(p.DemoMoveSteps(), 10);
        QCOMPARE(p.DemoStepCount(), 5);
        // One turn of 1 about Y and Z for the tick before the stop and one for the tick after it.
        // The stop itself adds no turn.
        geometry::TSegmentArray expected = loadedObject();
        geometry::RotateObject(expected, 0, 1, 1);
        geometry::RotateObject(expected, 0, 1, 1);
        QCOMPARE(model(), ViewerWindow::model(expected));
    }

    void resetDuringTheDemoStopsItAndTheNextDemoDrawsANewMove() {
        ViewerWindow& w = *w_;
        TVFormProbe p = w.probe();
        w.load(kPoints, kLines);
        p.setDemoMove(5, 10, 3);
        QTest::mouseClick(control("Demo"), Qt::LeftButton);
        QTest::mouseClick(control("Reset"), Qt::LeftButton);
        QVERIFY(!p.DemoOn());
        QVERIFY(!p.Timer1()->isActive());
        // Reset drops the move that was under way, unlike Stop, so the next tick of a demo has to
        // draw a new one.
        QVERIFY(p.DemoNewMove());
        QCOMPARE(p.DemoStepCount(), 0);

        // A large step keeps the drawn move short: four steps of 90 already make 360, which is why
        // the length is expected between 1 and 4.
        w.control<platform::UpDown>("Winkel")->setPosition(90);
        QTest::mouseClick(control("Demo"), Qt::LeftButton);
        p.tick();
        QVERIFY(p.DemoStepCount() == 1 || p.DemoNewMove());  // a move of length 1 ends at once
        QVERIFY(p.DemoMoveSteps() >= 1 && p.DemoMoveSteps() <= 4);
    }

    void demoWithNoObjectGivesOneTick() {
        ViewerWindow& w = *w_;
        TVFormProbe p = w.probe();
        QSignalSpy ticks(p.Timer1(), &QTimer::timeout);
        QTest::mouseClick(control("Demo"), Qt::LeftButton);
        QTRY_VERIFY(!p.Timer1()->isActive());
        QTest::qWait(10);
        QCOMPARE(ticks.size(), 1);
        // The empty tick stops the timer but leaves the demo switched on. No move is drawn, so the
        // step count stays 0 and a new move is still due.
        QVERIFY(p.DemoOn());
        QVERIFY(p.DemoNewMove());
        QCOMPARE(p.DemoStepCount(), 0);
    }

    // ---- Auto-size ----

    void checkingAutogroesseFitsOnlyWhenAFitIsPending_data() {
        QTest::addColumn<bool>("pending");
        QTest::newRow("fit pending") << true;
        QTest::newRow("no fit pending") << false;
    }
    void checkingAutogroesseFitsOnlyWhenAFitIsPending() {
        QFETCH(bool, pending);
        ViewerWindow& w = *w_;
        TVFormProbe p = w.probe();
        w.load(kPoints, kLines);  // FitZoom 19
        // The turn makes a fit that starts again from the tables distinguishable from one that
        // scales what is shown.
        QTest::mousePress(control("xRotateDown"), Qt::LeftButton);
        p.tick();
        QTest::mouseRelease(control("xRotateDown"), Qt::LeftButton);
        const auto turned = model();
        p.setFitPending(pending);

        QTest::mouseClick(control("Autogroesse"), Qt::LeftButton);

        QVERIFY(w.control<QCheckBox>("Autogroesse")->isChecked());
        QVERIFY(!p.FitPending());
        if (pending) {
            QCOMPARE(p.ZoomLevel(), 6);
            // The fit ends at level 6 for FitZoom 19 and starts from the object as loaded, so the
            // turn about X is gone. The expected object is therefore scaled from loadedObject(),
            // not from the turned one.
            QCOMPARE(model(), ViewerWindow::model(scaled(loadedObject(), 1.04, 6)));
        } else {
            QCOMPARE(p.ZoomLevel(), 0);
            QCOMPARE(model(), turned);
        }
        // Unchecking fits nothing.
        p.setFitPending(true);
        // The second click unchecks the box; the flag stays set because the fit has not been
        // carried out.
        QTest::mouseClick(control("Autogroesse"), Qt::LeftButton);
        QVERIFY(p.FitPending());
    }

    void aZoomClickUnchecksAutogroesse() {
        ViewerWindow& w = *w_;
        TVFormProbe p = w.probe();
        w.load(kPoints, kLines);
        p.setFitPending(false);
        // With no fit pending this checks the box without changing the object or the level.
        QTest::mouseClick(control("Autogroesse"), Qt::LeftButton);
        QTest::mouseClick(control("ZoomOut"), Qt::LeftButton);
        QVERIFY(!w.control<QCheckBox>("Autogroesse")->isChecked());
        QVERIFY(p.FitPending());
        QVERIFY(!p.Timer1()->isActive());
        QCOMPARE(p.HeldButtons(), flags({}));
    }

    // Every step is painted on the display while it happens, inside the one click.
    void everyFitStepIsShownAsItHappens_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("fitZoom");
        QTest::addColumn<QList<int>>("shownLevels");
        QList<int> grow17;
        for (int l = 1; l <= 17; ++l) {
            grow17 << l;
        }
        QList<int> shrink21;
        // From 10 down to -10 inclusive gives 21 levels, the shrinking part that comes first when
        // the level is above 10.
        for (int l = 10; l >= -10; --l) {
            shrink21 << l;
        }
        QTest::newRow("level 5, FitZoom 30: 17 growing steps") << 5 << 30 << grow17;
        // Above level 10 the object first shrinks to -10 and then grows from 1 to 17, so 21 + 17 =
        // 38 pictures are expected. Level 5 in the row before skips the shrinking.
        QTest::newRow("level 11: 21 shrinking steps") << 11 << 30 << shrink21 + grow17;
        // The final level in these rows is FitZoom minus 13, but at least 1: 30 gives 17, 14 gives
        // 1, and -9 gives 1 as well.
        QTest::newRow("FitZoom 14: one step") << 0 << 14 << QList<int>{1};
        QTest::newRow("FitZoom -9: one step") << 3 << -9 << QList<int>{1};
    }
    void everyFitStepIsShownAsItHappens() {
        QFETCH(int, level);
        QFETCH(int, fitZoom);
        QFETCH(QList<int>, shownLevels);
        ViewerWindow& w = *w_;
        TVFormProbe p = w.probe();
        w.load(kPoints, kLines);
        QTest::qWait(50);  // the load's picture is on screen
        p.setZoomLevel(level);
        p.setFitZoom(fitZoom);

        QList<int> shown;
        {
            // The level is noted at each paint of the display. The inner block ends the watching
            // right after the click, so later paints are not counted.
            PaintWatcher watcher(w.display(), [&] { shown << p.ZoomLevel(); });
            // The fit runs inside this call. A step that only asked for an update would be merged
            // with the others and painted later, and its level would be missing from the list.
            QTest::mouseClick(control("Autogroesse"), Qt::LeftButton);
        }

        QCOMPARE(shown, shownLevels);
        QCOMPARE(p.ZoomLevel(), shownLevels.back());
        QVERIFY(!p.FitPending());
        // The growing starts from the loaded object, so neither the starting level nor the
        // shrinking leaves a trace in the coordinates.
        QCOMPARE(model(), ViewerWindow::model(
                              scaled(loadedObject(), 1.04, level > 10 ? 17 : shownLevels.back())));
    }

    // Tables left with a text that is not a number (the editor was cancelled): the fit fails.
    void aFailingFitStopsTheDemoBeforeItsOneMessage_data() {
        QTest::addColumn<bool>("byTheBox");
        QTest::newRow("demo step") << false;
        QTest::newRow("box checked while the demo runs") << true;
    }
    void aFailingFitStopsTheDemoBeforeItsOneMessage() {
        QFETCH(bool, byTheBox);
        ViewerWindow& w = *w_;
        TVFormProbe p = w.probe();
        w.load(kPoints, kLines);
        p.setFitPending(false);
        if (!byTheBox) {
            // The box is checked while no fit is pending, so nothing happens yet and the failing
            // fit is left to the demo's tick.
            QTest::mouseClick(control("Autogroesse"), Qt::LeftButton);
        }
        w.points().setCell(1, 4, QStringLiteral("x"));
        // Level 12 is above 10, so the fit shrinks first and then reads the tables. That puts the
        // failure in the middle of the fit, after visible changes.
        p.setZoomLevel(12);
        p.setFitPending(true);

        bool stoppedFirst = false;
        w.dialogs.onShown = [&](const ScriptedDialogs::Shown&) {
            // Read while the message is open: the demo must be off before the box appears, not
            // after it is closed.
            stoppedFirst = !p.DemoOn() && !p.Timer1()->isActive();
            QTest::qWait(50);  // a modal box lets ticks and paints go on meanwhile
        };
        QTest::mouseClick(control("Demo"), Qt::LeftButton);
        if (byTheBox) {
            QTest::mouseClick(control("Autogroesse"), Qt::LeftButton);
        }
        QTRY_VERIFY(!p.DemoOn());
        QTest::qWait(50);

        // Exactly one message is expected. A demo still running behind the open box would meet the
        // bad cell again and bring up another.
        QCOMPARE(w.dialogs.texts(), QStringList{"'x' ist kein gültiger Integerwert."});
        QCOMPARE(w.dialogs.shown().front().kind, ScriptedDialogs::Kind::ErrorBox);
        QVERIFY(stoppedFirst);
        QVERIFY(!p.Timer1()->isActive());
        // The fit did not finish, so it stays pending.
        QVERIFY(p.FitPending());
        QCOMPARE(p.ZoomLevel(), -10);  // the shrinking ran; the reload did not
        QVERIFY(w.control<QCheckBox>("Autogroesse")->isChecked());
    }
};

QTEST_MAIN(MotionTest)
#include "tst_motion.moc"
