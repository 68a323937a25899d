// The object by hand: drags and the wheel on the display, keys on the focused display, a
// screen reader's "Press" on a hold button, and "&Öffnen ..." of the menu. Each moves the
// object and draws it exactly as the same number of hold ticks would.

#include "ViewerWindow.h"

#include "platform/FocusPanel.h"
#include "platform/UpDown.h"
#include "viewer/DisplayInput.h"

#include <QAccessible>
#include <QFile>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QWheelEvent>

using support::Line2;
using support::Point3;
using support::TVFormProbe;
using support::ViewerWindow;
using viewer::HeldButton;

namespace {

const std::vector<Point3> kPoints = {{100, 0, 0}, {0, 100, 0}, {0, 0, 100}, {-50, -50, 50}};
// Line ends count the points from 1: {4, 1} joins (-50, -50, 50) to (100, 0, 0).
const std::vector<Line2> kLines = {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 3}};

using Steps = QList<viewer::ButtonSteps>;

// The pointer's way on the display, from its centre.
using Way = QList<QPoint>;

// Positions in a Way are offsets from this point, not from the previous position: {20, 0} moves
// the pointer to (227, 179).
const QPoint kCentre(207, 179);

}  // namespace

// Most tests here follow one pattern: load the object, act on it by pointer, key or accessibility
// action, keep the picture, then replay the expected steps as hold ticks and compare. The replay
// runs in the same window and starts with Reset, so the picture and the state under test must be
// read before it.
class DisplayTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ViewerWindow> w_;

    // What the display shows, and the segments with the screen coordinates last drawn.
    struct Picture {
        geometry::TSegmentArray segments;
        std::vector<std::uint32_t> pixels;
        // Equal only if both members are: a right drawing of wrongly moved segments fails as well
        // as a wrong drawing of right ones.
        bool operator==(const Picture&) const = default;
    };
    Picture picture() {
        const ViewerWindow::Shown shown = w_->shown();
        return {shown.segments, shown.pixels};
    }

    // The picture the same steps give as hold ticks, from the object as loaded: Reset, then
    // for each step its button held for that many ticks.
    Picture afterHoldTicks(const Steps& steps, int rotationStep = 1) {
        // This discards what the test did to the object, so a caller saves its own picture first.
        // With empty steps the result is the object as loaded.
        QTest::mouseClick(w_->control("Reset"), Qt::LeftButton);
        w_->control<platform::UpDown>("Winkel")->setPosition(rotationStep);
        TVFormProbe p = w_->probe();
        for (const viewer::ButtonSteps& s : steps) {
            p.setHeld(viewer::indexOf(s.button));
            for (int i = 0; i < s.count; ++i) {
                // Ticks are made directly through the probe, so their number is exact and does not
                // depend on how fast a timer runs.
                p.tick();
            }
            // Releasing the button before the next step keeps the steps apart; otherwise the next
            // ticks would run with two buttons held.
            p.setHeld(viewer::indexOf(s.button), false);
        }
        return picture();
    }

    // Sends one wheel event at the centre. Qt counts the angle in eighths of a degree, so a usual
    // notch is 120; a positive angle zooms in, a negative one out.
    void wheel(int angle) {
        platform::PaintBox* display = w_->display();
        const QPointF at(kCentre);
        QWheelEvent event(at, display->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(display, &event);
    }

    // The object of this test, through the editor's OK, and the main window active again.
    void load() {
        w_->load(kPoints, kLines);
        QApplication::setActiveWindow(&w_->form);
        // The key and focus tests need an active window. QVERIFY would by default only leave this
        // helper and let the test go on, so a failure ends the whole run instead.
        if (!QTest::qWaitForWindowActive(&w_->form)) {
            qFatal("the main window is not active again");
        }
    }

    QString statusLine() { return w_->control<QStatusBar>("StatusBar")->currentMessage(); }

private slots:
    // Qt Test calls this before each data row too, so zoom, demo and rotation step of one row do
    // not reach the next.
    void init() { w_ = std::make_unique<ViewerWindow>(); }
    void cleanup() { w_.reset(); }

    void aDragGivesThePictureOfAsManyHoldTicks_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<Way>("way");
        QTest::addColumn<Steps>("steps");
        const Qt::KeyboardModifiers none;
        QTest::newRow("right 20 px: 10 degrees")
            << Qt::LeftButton << none << Way{{20, 0}} << Steps{{HeldButton::YRotateLeft, 10}};
        // An odd pixel gives no step of its own: 13 pixels at two per degree make 6 degrees, not
        // 7.
        QTest::newRow("left 13 px: 6 degrees")
            << Qt::LeftButton << none << Way{{-13, 0}} << Steps{{HeldButton::YRotateRight, 6}};
        // Each move alone is only half a degree. The row passes only if the odd pixel is carried
        // from move to move, so that 8 moves of 1 make 4 degrees.
        QTest::newRow("down 8 px in moves of 1")
            << Qt::LeftButton << none
            << Way{{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}}
            << Steps{{HeldButton::xRotateDown, 4}};
        // The second position keeps y at -6, so the second move is purely sideways: 6 / 2 = 3
        // steps up, then 10 / 2 = 5 to the left. The order counts, as turns about different axes
        // do not commute in general.
        QTest::newRow("up then right")
            << Qt::LeftButton << none << Way{{0, -6}, {10, -6}}
            << Steps{{HeldButton::xRotateUp, 3}, {HeldButton::YRotateLeft, 5}};
        // Shifting goes one step per pixel, without the halving of a rotation: 7 pixels are 7
        // steps.
        QTest::newRow("Shift: right 7 px")
            << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier) << Way{{7, 0}}
            << Steps{{HeldButton::ShiftRight, 7}};
        QTest::newRow("middle button: up 5 px")
            << Qt::MiddleButton << none << Way{{0, -5}} << Steps{{HeldButton::ShiftUp, 5}};
    }
    void aDragGivesThePictureOfAsManyHoldTicks() {
        load();
        QFETCH(Qt::MouseButton, button);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(Way, way);
        QFETCH(Steps, steps);
        // The rotation step plays no part in a drag: one degree for two pixels.
        w_->control<platform::UpDown>("Winkel")->setPosition(7);
        platform::PaintBox* display = w_->display();
        QTest::mousePress(display, button, modifiers, kCentre);
        for (const QPoint& to : way) {
            QTest::mouseMove(display, kCentre + to);
        }
        // The release is at the last position of the way, so it brings no movement beyond the
        // moves already made.
        QTest::mouseRelease(display, button, modifiers, kCentre + way.last());
        const Picture dragged = picture();
        // Guards against a drag that does nothing, which would otherwise be noticed only through
        // the steps. The replay without steps resets the window, which is why the dragged picture
        // was saved above.
        QVERIFY(dragged != afterHoldTicks({}));
        // The replay uses its default rotation step of 1, so one tick stands for one degree of the
        // drag.
        QCOMPARE(afterHoldTicks(steps), dragged);
    }

    void thePointerShowsWhatADragDoes() {
        load();
        platform::PaintBox* display = w_->display();
        QTest::mouseMove(display, kCentre);
        QCOMPARE(display->cursor().shape(), Qt::OpenHandCursor);
        QTest::mousePress(display, Qt::LeftButton, {}, kCentre);
        QCOMPARE(display->cursor().shape(), Qt::ClosedHandCursor);
        QTest::mouseRelease(display, Qt::LeftButton, {}, kCentre);
        QTest::mousePress(display, Qt::LeftButton, Qt::ShiftModifier, kCentre);
        QCOMPARE(display->cursor().shape(), Qt::SizeAllCursor);
        QTest::mouseRelease(display, Qt::LeftButton, Qt::ShiftModifier, kCentre);
        // The release still carries Shift, so the pointer goes on announcing a shift although no
        // button is down.
        QCOMPARE(display->cursor().shape(), Qt::SizeAllCursor);
        // An event built by hand, at the same place but without Shift: the shape has to follow the
        // modifiers of the event, even where the position has not changed.
        QMouseEvent move(QEvent::MouseMove, QPointF(kCentre),
                         display->mapToGlobal(QPointF(kCentre)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(display, &move);
        QCOMPARE(display->cursor().shape(), Qt::OpenHandCursor);
    }

    void aPressOnTheDisplayEndsTheDemo() {
        load();
        TVFormProbe p = w_->probe();
        QTest::mouseClick(w_->control("Demo"), Qt::LeftButton);
        QVERIFY(p.DemoOn() && p.Timer1()->isActive());
        QTest::mousePress(w_->display(), Qt::RightButton, {}, kCentre);
        // Checked before the release, so it is the press that ends the demo, and the right button
        // is enough for it.
        QVERIFY(!p.DemoOn());
        QVERIFY(!p.Timer1()->isActive());
        QTest::mouseRelease(w_->display(), Qt::RightButton, {}, kCentre);
    }

    void theWheelZoomsOneStepANotchWithinTheLimits_data() {
        QTest::addColumn<QList<int>>("angles");
        QTest::addColumn<int>("zoomLevel");
        QTest::addColumn<Steps>("steps");
        QTest::newRow("three notches in") << QList<int>{360} << 3 << Steps{{HeldButton::ZoomIn, 3}};
        // Half a notch moves nothing by itself; -60 and -60 add up to -120, which is one step out.
        QTest::newRow("two half notches out")
            << QList<int>{-60, -60} << -1 << Steps{{HeldButton::ZoomOut, 1}};
        // FitZoom is 5 here: no further than 25 in and 50 out, as holding stops there.
        QTest::newRow("40 notches in")
            << QList<int>{40 * 120} << 25 << Steps{{HeldButton::ZoomIn, 25}};
        // The parentheses matter: they make 70 entries of -120, where braces would make a list of
        // the two numbers 70 and -120.
        QTest::newRow("70 notches out, one by one")
            << QList<int>(70, -120) << -50 << Steps{{HeldButton::ZoomOut, 50}};
    }
    void theWheelZoomsOneStepANotchWithinTheLimits() {
        load();
        QFETCH(QList<int>, angles);
        QFETCH(int, zoomLevel);
        QFETCH(Steps, steps);
        TVFormProbe p = w_->probe();
        // Set after load(), because loading an object works out a fit zoom of its own and would
        // overwrite this one.
        p.setFitZoom(5);
        // Cleared here so that the check below shows that the wheel itself sets it.
        p.setFitPending(false);
        for (int angle : angles) {
            wheel(angle);
        }
        QCOMPARE(p.ZoomLevel(), zoomLevel);
        QVERIFY(p.FitPending());
        const Picture zoomed = picture();
        QCOMPARE(afterHoldTicks(steps), zoomed);
    }

    void keysOnTheFocusedDisplayStepAsTicks_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("buttonIndex");  // a HeldButton
        QTest::addColumn<QString>("hint");
        const Qt::KeyboardModifiers none;
        const Qt::KeyboardModifiers shift(Qt::ShiftModifier);
        // The keys go by the direction in the button's name: Left turns as YRotateLeft does, which
        // is what a drag to the right does.
        QTest::newRow("Left") << Qt::Key_Left << none << int(HeldButton::YRotateLeft)
                              << " Y-Rotation links";
        QTest::newRow("Right") << Qt::Key_Right << none << int(HeldButton::YRotateRight)
                               << " Y-Rotation rechts";
        QTest::newRow("Up") << Qt::Key_Up << none << int(HeldButton::xRotateUp)
                            << " X-Rotation auf";
        QTest::newRow("Down") << Qt::Key_Down << none << int(HeldButton::xRotateDown)
                              << " X-Rotation ab";
        QTest::newRow("PageUp") << Qt::Key_PageUp << none << int(HeldButton::zRotateLeft)
                                << " Z-Rotation links";
        QTest::newRow("PageDown") << Qt::Key_PageDown << none << int(HeldButton::zRotateRight)
                                  << " Z-Rotation rechts";
        QTest::newRow("Shift+Up") << Qt::Key_Up << shift << int(HeldButton::ShiftUp)
                                  << " Schiebt das Objekt nach oben";
        QTest::newRow("Shift+Left") << Qt::Key_Left << shift << int(HeldButton::ShiftLeft)
                                    << " Schiebt das Objekt nach links";
        QTest::newRow("+") << Qt::Key_Plus << none << int(HeldButton::ZoomIn)
                           << " Zoom in das Objekt";
        QTest::newRow("-") << Qt::Key_Minus << none << int(HeldButton::ZoomOut)
                           << " Zoom aus dem Objekt";
    }
    void keysOnTheFocusedDisplayStepAsTicks() {
        load();
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, buttonIndex);
        const auto button = static_cast<HeldButton>(buttonIndex);
        QFETCH(QString, hint);
        // Unlike a drag, a key turns by the rotation step: three key events at 5 degrees make 15,
        // so the replay below is given the same 5.
        w_->control<platform::UpDown>("Winkel")->setPosition(5);
        platform::PaintBox* display = w_->display();
        // A click with the right button gives the display the focus without moving the object; the
        // final comparison allows for the three key steps only.
        QTest::mouseClick(display, Qt::RightButton, {}, kCentre);
        QVERIFY(display->hasFocus());
        // A held key: the press, two repeats as the keyboard makes them, the release.
        for (bool repeat : {false, true, true}) {
            QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), repeat);
            QApplication::sendEvent(display, &press);
            QVERIFY(press.isAccepted());
        }
        QTest::keyRelease(display, key, modifiers);
        QCOMPARE(statusLine(), hint);
        // The steps come from the key events themselves. A running timer would keep moving the
        // object after the release.
        QVERIFY(!w_->probe().Timer1()->isActive());
        const Picture stepped = picture();
        QCOMPARE(afterHoldTicks({{button, 3}}, 5), stepped);
    }

    void keysMirrorResetAndRunTheDemo() {
        load();
        TVFormProbe p = w_->probe();
        platform::PaintBox* display = w_->display();
        display->setFocus();
        // Worked out apart from the window, as the reference for both the mirrored object and the
        // one after Home.
        const geometry::TSegmentArray loaded = ViewerWindow::loaded(kPoints, kLines);
        QTest::keyClick(display, Qt::Key_X);
        geometry::TSegmentArray expected = loaded;
        geometry::MirrorX(expected);
        QCOMPARE(ViewerWindow::model(p.Segments()), ViewerWindow::model(expected));
        QCOMPARE(statusLine(), QStringLiteral(" Spiegelung um X-Achse"));
        QCOMPARE(w_->differingPixels(ViewerWindow::picture({expected})), 0);

        QTest::keyClick(display, Qt::Key_Space);
        QVERIFY(p.DemoOn() && p.Timer1()->isActive());
        QCOMPARE(statusLine(), QStringLiteral(" Autodemo - Rotiert das Objekt automatisch!"));
        QTest::keyClick(display, Qt::Key_Space);
        QVERIFY(!p.DemoOn() && !p.Timer1()->isActive());
        QCOMPARE(statusLine(), QStringLiteral(" Stoppt das Autodemo"));

        // Home now has a mirroring and a turn to undo, so it cannot pass by leaving the object
        // alone.
        QTest::keyClick(display, Qt::Key_Up);
        QTest::keyClick(display, Qt::Key_Home);
        QCOMPARE(ViewerWindow::model(p.Segments()), ViewerWindow::model(loaded));
        QCOMPARE(statusLine(),
                 QStringLiteral(" Reset - stellt alle Daten wieder in der Originalposition dar!"));
        // Tab goes on as everywhere.
        QTest::keyClick(display, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Editor"));
    }

    void theFocusShowsOnTheBevelOutsideThePicture() {
        load();
        auto* panel = w_->control<platform::FocusPanel>("Panel1");
        platform::PaintBox* display = w_->display();
        const QColor highlight = panel->palette().color(QPalette::Highlight);
        // Samples the outermost pixels of the panel: its four corners, with (416, 360) the last
        // one, and a point each on the top and left edges. It grabs anew at each call, so it sees
        // the current focus.
        const auto bevelPixels = [&] {
            const QImage image = panel->grab().toImage();
            QList<QColor> ring;
            for (const QPoint at : {QPoint(0, 0), QPoint(416, 0), QPoint(0, 360), QPoint(416, 360),
                                    QPoint(200, 0), QPoint(0, 180)}) {
                ring << image.pixelColor(at);
            }
            return ring;
        };
        const Picture before = picture();
        QVERIFY(!bevelPixels().contains(highlight));
        // Tab after the last of the other controls.
        w_->control("Autogroesse")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(display->hasFocus());
        QCOMPARE(bevelPixels(), QList<QColor>(6, highlight));
        // The focus mark may change the bevel only, not the segments or pixels of the display.
        QCOMPARE(picture(), before);
        w_->control("Editor")->setFocus();
        QVERIFY(!bevelPixels().contains(highlight));
    }

    void theDisplayTellsAScreenReaderWhatItShows() {
        // The same interface is asked again after load(), so the description has to follow the
        // object and not stay as it was at the first query.
        QAccessibleInterface* display = QAccessible::queryAccessibleInterface(w_->display());
        QCOMPARE(display->text(QAccessible::Name), QStringLiteral("Anzeige"));
        QCOMPARE(display->text(QAccessible::Description), QStringLiteral("Kein Objekt geladen"));
        QVERIFY(display->state().focusable);
        load();
        QCOMPARE(display->text(QAccessible::Description),
                 QStringLiteral("Objekt mit 4 Punkten und 5 Linien"));
    }

    void pressOverTheAccessibilityInterfaceMakesOneStep_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("buttonIndex");  // a HeldButton
        QTest::newRow("YRotateRight") << "YRotateRight" << int(HeldButton::YRotateRight);
        QTest::newRow("ShiftDown") << "ShiftDown" << int(HeldButton::ShiftDown);
        QTest::newRow("ZoomIn") << "ZoomIn" << int(HeldButton::ZoomIn);
    }
    void pressOverTheAccessibilityInterfaceMakesOneStep() {
        load();
        QFETCH(QString, name);
        QFETCH(int, buttonIndex);
        const auto button = static_cast<HeldButton>(buttonIndex);
        TVFormProbe p = w_->probe();
        // No event loop may run between this click and the first press: a demo tick would turn the
        // object, and two steps from Reset would no longer give the same picture.
        QTest::mouseClick(w_->control("Demo"), Qt::LeftButton);
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(w_->control(name.toLatin1().constData()));
        QCOMPARE(accessible->role(), QAccessible::Button);
        QAccessibleActionInterface* actions = accessible->actionInterface();
        QVERIFY(actions != nullptr);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        actions->doAction(QAccessibleActionInterface::pressAction());
        // The second press shows that each one makes exactly one step: the zoom level reaches 2
        // and the replay takes two ticks.
        actions->doAction(QAccessibleActionInterface::pressAction());
        // As a hold button's press, it ends the demo; nothing goes on after it.
        QVERIFY(!p.DemoOn());
        QVERIFY(!p.Timer1()->isActive());
        QCOMPARE(p.ZoomLevel(), button == HeldButton::ZoomIn ? 2 : 0);
        const Picture pressed = picture();
        QCOMPARE(afterHoldTicks({{button, 2}}), pressed);
    }

    void nothingOfThisRunsWhileTheEditorIsOpen() {
        load();
        TVFormProbe p = w_->probe();
        const Picture before = picture();
        // Queued before the click on "Editor", because that click returns only when the editor
        // closes; the lambda runs in the event loop of the open editor.
        QTimer::singleShot(0, &w_->editor, [&] {
            platform::PaintBox* display = w_->display();
            wheel(120);
            QTest::mousePress(display, Qt::LeftButton, {}, kCentre);
            QTest::mouseMove(display, kCentre + QPoint(40, 0));
            QTest::mouseRelease(display, Qt::LeftButton, {}, kCentre + QPoint(40, 0));
            QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
            QApplication::sendEvent(display, &left);
            // Closes the editor, which lets the click below return. Without it the test would hang
            // there.
            w_->editorProbe().Button1()->click();
        });
        QTest::mouseClick(w_->control("Editor"), Qt::LeftButton);
        QCOMPARE(p.ZoomLevel(), 0);
        QCOMPARE(picture(), before);
    }

    void openFromTheMenuShowsTheFileAsAGivenFileShows() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("zwei.obj"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("v 10 20 30\nv -150 0 5\nl 1 2\n");
        // Closing writes out the buffered bytes, so the program finds the whole file when it opens
        // it.
        file.close();
        ViewerWindow& w = *w_;
        TVFormProbe p = w.probe();
        // The answers are used in order: the first dialog is cancelled, the second returns the
        // path.
        w.dialogs.fileAnswers = {std::nullopt, path};
        QTest::keyClick(&w.form, Qt::Key_O, Qt::ControlModifier);  // cancelled
        QVERIFY(p.Segments().empty());
        QTest::keyClick(&w.form, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(w.dialogs.shown().size(), 2);
        QCOMPARE(w.dialogs.shown()[1].options.filter, QStringLiteral("Objektdaten (*.obj)|*.obj"));
        // File dialogs leave no text here, so an empty list means that no message was shown,
        // neither on cancelling nor on opening.
        QCOMPARE(w.dialogs.texts(), QStringList());
        QCOMPARE(ViewerWindow::model(p.Segments()),
                 ViewerWindow::model(ViewerWindow::loaded({{10, 20, 30}, {-150, 0, 5}}, {{1, 2}})));
        // The extent is the largest coordinate without its sign, here that of x = -150, and not
        // the distance from the origin, which would be about 150.08.
        QCOMPARE(p.Extent(), 150.0);
        QVERIFY(!w.editor.isVisible());
        QCOMPARE(w.control<QAction>("OpenObject")->text(), QStringLiteral("&Öffnen ..."));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the code that moc generates for it has to
// be included below; without it the program does not link.
QTEST_MAIN(DisplayTest)
#include "tst_display.moc"
