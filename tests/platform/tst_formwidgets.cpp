/*
 * Exercises the small form widgets and event helpers by sending them mouse, keyboard, focus and
 * expose events and then checking signals, pixels and accessibility data. Each test builds its own
 * widgets, shows the window where real event delivery or focus matters, and waits until it is
 * exposed or active before acting. Signals are counted with QSignalSpy or collected in lists, so a
 * signal too many fails as surely as a missing one. Counts run on within a test, which makes the
 * order of its steps matter. The accessibility tests rely on the faces that initTestCase installs
 * before the first test.
 */
#include "platform/AccessibleFaces.h"
#include "platform/EdgedToolBar.h"
#include "platform/FocusExitWatcher.h"
#include "platform/HoldButton.h"
#include "platform/KeyEventFilter.h"
#include "platform/MouseMoveRouter.h"
#include "platform/PaintBox.h"
#include "platform/TickSlider.h"
#include "platform/UpDown.h"
#include "tests/support/AccessibilityRecorder.h"

#include <qdrawutil.h>
#include <QDialog>
#include <QExposeEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Counts the presses that reach a widget.
class PressCounter : public QObject {
public:
    int presses = 0;
    // The comparison adds 1 for a press and 0 for other events. Returning false lets the event go
    // on to the widget, so counting doesn't alter what is tested.
    bool eventFilter(QObject*, QEvent* event) override {
        presses += event->type() == QEvent::MouseButtonPress;
        return false;
    }
};

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    int paints = 0;
    // Passes each event on as well; swallowing the paint would keep the widget from being drawn.
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

}  // namespace

// QtTest runs the private slots as tests, in the order of their declaration, apart from
// initTestCase, which it runs once before them.
class FormWidgetsTest : public QObject {
    Q_OBJECT

private slots:
    // The program's windows install the faces; these tests use the widgets alone.
    void initTestCase() { platform::installAccessibleFaces(); }

    // All four edges look as a sunken qDrawShadeRect frame; a bar without its left edge has
    // plain background there and its other three edges unchanged.
    void edgedToolBarDrawsTheChosenEdges() {
        // Renders a bar without showing it. Both pictures are brought to one pixel format so that
        // they can be compared directly.
        const auto picture = [](Qt::Edges edges) {
            platform::EdgedToolBar bar(nullptr, edges);
            bar.resize(60, 20);
            return bar.grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        const QImage all = picture(platform::EdgedToolBar::kAllEdges);
        QImage frame(all.size(), QImage::Format_RGB32);
        const QPalette pal = platform::EdgedToolBar().palette();
        {
            QPainter painter(&frame);
            painter.fillRect(frame.rect(), pal.color(QPalette::Window));
            // Sunken with line width 1, drawn on a background of the palette's window colour; the
            // frame takes up the outer two pixels on each side.
            qDrawShadeRect(&painter, frame.rect(), pal, true, 1);
        }
        QCOMPARE(all, frame);

        const QImage three = picture(Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
        const QRgb window = pal.color(QPalette::Window).rgb();
        // Makes sure that the left edge differs from the background in the full picture; otherwise
        // finding background there in the other one would prove nothing.
        QVERIFY(all.pixel(0, 10) != window);
        // Rows 0, 1, 18 and 19 belong to the top and bottom edges, which still reach into the left
        // corners, so the left columns are checked between them.
        for (int y = 2; y < 18; ++y) {
            QCOMPARE(three.pixel(0, y), window);
            QCOMPARE(three.pixel(1, y), window);
        }
        // Starts at 2 because the left corners may change with the left edge gone; the right edge
        // is compared over its full height below.
        for (int x = 2; x < 58; ++x) {
            for (int y : {0, 1, 18, 19}) {
                QCOMPARE(three.pixel(x, y), all.pixel(x, y));
            }
        }
        for (int y = 0; y < 20; ++y) {
            QCOMPARE(three.pixel(58, y), all.pixel(58, y));
            QCOMPARE(three.pixel(59, y), all.pixel(59, y));
        }
    }

    void holdButtonReportsEveryMouseButtonAndTheClick() {
        QWidget window;
        // Qt passes a mouse press that a widget doesn't accept on to its parent. A count of 0
        // shows that the button keeps even the right button's press to itself.
        PressCounter parentPresses;
        window.installEventFilter(&parentPresses);
        auto* button = new platform::HoldButton(&window);
        button->setGeometry(10, 10, 33, 33);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy down(button, &platform::HoldButton::mouseDown);
        QSignalSpy up(button, &platform::HoldButton::mouseUp);
        QSignalSpy clicked(button, &QPushButton::clicked);

        QTest::mousePress(button, Qt::RightButton, Qt::ShiftModifier, QPoint(5, 6));
        QTest::mouseRelease(button, Qt::RightButton, Qt::NoModifier, QPoint(5, 6));
        QCOMPARE(down.size(), 1);
        QCOMPARE(down[0][0].value<Qt::MouseButton>(), Qt::RightButton);
        // The press carries Shift while the release is sent without it, so this value must come
        // from the press event.
        QCOMPARE(down[0][1].value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);
        QCOMPARE(down[0][2].toPoint(), QPoint(5, 6));
        QCOMPARE(up.size(), 1);
        QCOMPARE(clicked.size(), 0);  // only the left button clicks
        QCOMPARE(parentPresses.presses, 0);

        // One click is a press and a release, so each spy gains one more entry, and the left
        // button adds the first click.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(down.size(), 2);
        QCOMPARE(up.size(), 2);
        QCOMPARE(clicked.size(), 1);
        // Space and Return each click once, which takes the count from 1 to 3.
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        QTest::keyClick(button, Qt::Key_Return);
        QCOMPARE(clicked.size(), 3);
        QCOMPARE(down.size(), 2);  // the keyboard presses no mouse button
    }

    void tickSliderReportsUserActionsOnly() {
        platform::TickSlider slider;
        slider.setRange(1, 100);
        slider.setPageStep(2);
        slider.setPosition(1);
        QList<int> seen;
        // The position is read while the signal is being handled, so the slider must have taken on
        // its new value before it emits.
        connect(&slider, &platform::TickSlider::userChanged, this,
                [&] { seen << slider.position(); });

        slider.setPosition(50);  // by the program
        QCOMPARE(seen, QList<int>{});
        QTest::keyClick(&slider, Qt::Key_Right);
        QTest::keyClick(&slider, Qt::Key_PageUp);
        QTest::keyClick(&slider, Qt::Key_End);
        QTest::keyClick(&slider, Qt::Key_Right);  // at the end: reported all the same
        // From 50, Right adds the single step of 1 and PageUp the page step of 2, giving 51 and
        // 53; End goes to 100, and the last Right stays there but is reported again.
        QCOMPARE(seen, (QList<int>{51, 53, 100, 100}));
        QCOMPARE(slider.value(), 100);
    }

    void tickSliderKeepsOnlyTheMarksSet() {
        platform::TickSlider slider;
        slider.setTick(10);
        slider.setTick(20);
        // Setting a mark that is already there changes nothing: the marks form a set.
        slider.setTick(10);
        QCOMPARE(slider.ticks(), (std::set<int>{10, 20}));
        slider.clearTicks();
        QVERIFY(slider.ticks().empty());
    }

    void upDownStepsWithinItsRangeAndReportsOnlyMoves() {
        QWidget window;
        auto* upDown = new platform::UpDown(&window);
        upDown->setGeometry(0, 0, 16, 24);
        upDown->setRange(1, 90);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy clicked(upDown, &platform::UpDown::clicked);
        // The widget is 24 pixels high with one arrow above the other, so y = 4 lies in the upper
        // arrow and y = 20 in the lower.
        const QPoint upArrow(8, 4);
        const QPoint downArrow(8, 20);

        upDown->setPosition(0);  // clamped, silently
        QCOMPARE(upDown->position(), 1);
        QTest::mouseClick(upDown, Qt::LeftButton, {}, downArrow);  // at the limit
        QCOMPARE(upDown->position(), 1);
        QCOMPARE(clicked.size(), 0);
        QTest::mouseClick(upDown, Qt::LeftButton, {}, upArrow);
        QCOMPARE(upDown->position(), 2);
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked[0][0].value<platform::UpDown::Button>(), platform::UpDown::Button::Up);

        // Clamped to 90 without a signal, like the 0 before.
        upDown->setPosition(500);
        QCOMPARE(upDown->position(), 90);
        QTest::mouseClick(upDown, Qt::LeftButton, {}, upArrow);
        QCOMPARE(upDown->position(), 90);
        QTest::mouseClick(upDown, Qt::LeftButton, {}, downArrow);
        QCOMPARE(upDown->position(), 89);
        // Four mouse clicks have been made, but the two at the limits moved nothing, so there are
        // two signals.
        QCOMPARE(clicked.size(), 2);
        QCOMPARE(clicked[1][0].value<platform::UpDown::Button>(), platform::UpDown::Button::Down);
    }

    // A screen reader finds one spin button, and its actions are clicks on the arrows.
    void upDownIsOneSpinButtonForAScreenReader() {
        QWidget window;
        auto* upDown = new platform::UpDown(&window);
        upDown->setGeometry(0, 0, 16, 24);
        upDown->setRange(1, 90);
        upDown->setAccessibleName(QStringLiteral("Drehwinkel"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Set up before the actions run, so that it can record the value changes they announce.
        support::AccessibilityRecorder recorder;
        QSignalSpy clicked(upDown, &platform::UpDown::clicked);

        QAccessibleInterface* spin = QAccessible::queryAccessibleInterface(upDown);
        QCOMPARE(spin->role(), QAccessible::SpinBox);
        QCOMPARE(spin->text(QAccessible::Name), QStringLiteral("Drehwinkel"));
        QCOMPARE(spin->text(QAccessible::Value), QStringLiteral("1"));
        // The arrows must not appear as children; a screen reader would otherwise meet further
        // controls inside the one spin button.
        QCOMPARE(spin->childCount(), 0);
        QAccessibleValueInterface* value = spin->valueInterface();
        QVERIFY(value != nullptr);
        QCOMPARE(value->currentValue().toInt(), 1);
        QCOMPARE(value->minimumValue().toInt(), 1);
        QCOMPARE(value->maximumValue().toInt(), 90);
        QCOMPARE(value->minimumStepSize().toInt(), 1);
        QAccessibleActionInterface* actions = spin->actionInterface();
        QVERIFY(actions != nullptr);
        const QString increase = QAccessibleActionInterface::increaseAction();
        const QString decrease = QAccessibleActionInterface::decreaseAction();
        QCOMPARE(actions->actionNames(), (QStringList{increase, decrease}));

        using Button = platform::UpDown::Button;
        const struct {
            QString action;
            int position;
            // Clicks so far, not clicks in this step. The first decrease is made at the minimum of
            // 1 and adds none; the three moves after it bring the count to 3.
            int clicks;
        } steps[] = {{decrease, 1, 0}, {increase, 2, 1}, {increase, 3, 2}, {decrease, 2, 3}};
        for (const auto& step : steps) {
            actions->doAction(step.action);
            QCOMPARE(upDown->position(), step.position);
            QCOMPARE(clicked.size(), step.clicks);
        }
        QCOMPARE(clicked.constLast().constFirst().value<Button>(), Button::Down);

        // A value set is reached by clicks, one step at a time, and stops at the limit.
        value->setCurrentValue(5);
        QCOMPARE(upDown->position(), 5);
        QCOMPARE(clicked.size(), 6);
        value->setCurrentValue(500);
        QCOMPARE(upDown->position(), 90);
        QCOMPARE(clicked.size(), 91);
        // At the maximum the action does nothing, so the count stays and the last click on record
        // is still an Up.
        actions->doAction(increase);
        QCOMPARE(clicked.size(), 91);
        QCOMPARE(clicked.constLast().constFirst().value<Button>(), Button::Up);

        // Every move is told, the program's own included, which clicks nothing.
        recorder.clear();
        actions->doAction(decrease);
        upDown->setPosition(7);
        // Setting the same value again isn't a move and must not be announced. So 89 from the
        // action and 7 from the program are told, and the click count rises by the action alone,
        // from 91 to 92.
        upDown->setPosition(7);
        QList<int> told;
        for (const auto& report : recorder.reports(QAccessible::ValueChanged)) {
            told << report.value.toInt();
        }
        QCOMPARE(told, (QList<int>{89, 7}));
        QCOMPARE(clicked.size(), 92);

        // Where a click could not reach the arrows, neither do the actions.
        QDialog modal;
        // Qt withholds mouse input from a window blocked by a modal dialog; the actions must
        // respect that too, although they don't come in as mouse events.
        modal.setModal(true);
        modal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&modal));
        actions->doAction(increase);
        value->setCurrentValue(1);
        modal.close();
        // The second barrier: the dialog is closed by now, so the disabled widget alone has to
        // stop this action. Position and count are checked once for both barriers.
        upDown->setEnabled(false);
        actions->doAction(decrease);
        QCOMPARE(upDown->position(), 7);
        QCOMPARE(clicked.size(), 92);
        upDown->setEnabled(true);
        // Enabled again, the same action works, which shows that the interface obtained earlier is
        // still in use and was merely held back.
        actions->doAction(decrease);
        QCOMPARE(upDown->position(), 6);
    }

    void toolBarsAreNamedForAScreenReader() {
        platform::EdgedToolBar bar;
        // No accessible name was set on this bar, so the name has to come from the installed face.
        QCOMPARE(QAccessible::queryAccessibleInterface(&bar)->text(QAccessible::Name),
                 QStringLiteral("Werkzeugleiste"));
        QCOMPARE(QAccessible::queryAccessibleInterface(&bar)->role(), QAccessible::ToolBar);
    }

    // The pointer over a label or button inside a group box is not over the group box.
    void mouseMovesAreReportedOnlyForTheWidgetUnderThePointer() {
        QWidget window;
        window.resize(300, 200);
        auto* group = new QGroupBox(QStringLiteral("Gruppe"), &window);
        group->setGeometry(10, 10, 200, 150);
        auto* label = new QLabel(QStringLiteral("Text"), group);
        label->setGeometry(10, 30, 60, 20);
        auto* button = new QPushButton(QStringLiteral("Knopf"), group);
        button->setGeometry(100, 30, 60, 30);
        platform::MouseMoveRouter router;
        // The window, the group box and the button are watched, the label isn't. Qt hands a mouse
        // move that a child leaves unaccepted on to its parent, which is how a move over the label
        // could wrongly be counted for the group box.
        router.watch(&window, &window);
        router.watch(group, group);
        router.watch(button, button);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QList<QObject*> senders;
        connect(&router, &platform::MouseMoveRouter::moved, this,
                [&](QObject* sender, Qt::KeyboardModifiers, QPoint) { senders << sender; });

        // Clears the list first, so each result holds the senders of one move. The point is given
        // in the widget's own coordinates: (5, 5) in the button is (115, 45) in the window.
        auto moveTo = [&](QWidget* over, QPoint at) {
            senders.clear();
            QTest::mouseMove(&window, over->mapTo(&window, at));
            return senders;
        };
        QCOMPARE(moveTo(button, {5, 5}), QList<QObject*>{button});
        // An empty list means that neither the group box nor the window speaks up for the label
        // above them.
        QCOMPARE(moveTo(label, {5, 5}), QList<QObject*>{});
        QCOMPARE(moveTo(group, {20, 120}), QList<QObject*>{group});
        QCOMPARE(moveTo(&window, {250, 180}), QList<QObject*>{&window});
    }

    void keyFilterDiscardsOrReplacesTypedCharacters() {
        QLineEdit edit;
        platform::KeyEventFilter filter(&edit);
        QList<int> released;
        // The handler gets the character by reference: setting it to 0 discards it, another value
        // is typed in its place, and leaving it alone lets it through. "a1b2" therefore becomes
        // "1c2".
        filter.onKeyPress = [](char& key) {
            if (key == 'a') {
                key = 0;
            } else if (key == 'b') {
                key = 'c';
            }
        };
        filter.onKeyUp = [&](int& key, Qt::KeyboardModifiers) { released << key; };
        QTest::keyClicks(&edit, QStringLiteral("a1b2"));
        QCOMPARE(edit.text(), QStringLiteral("1c2"));
        // Releases are reported for the keys actually pressed, so the discarded A and the replaced
        // B are both there.
        QCOMPARE(released, (QList<int>{Qt::Key_A, Qt::Key_1, Qt::Key_B, Qt::Key_2}));
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(edit.text(), QStringLiteral("1c"));

        // Tab is focus movement, not a character: a filter that discards it must not keep
        // the focus in the field.
        QWidget window;
        auto* field = new QLineEdit(&window);
        auto* next = new QLineEdit(&window);
        next->move(0, 40);
        platform::KeyEventFilter tabFilter(field);
        QList<char> offered;
        tabFilter.onKeyPress = [&](char& key) {
            offered << key;
            // Discards whatever it is offered. If Tab were offered here, the focus would stay in
            // the first field.
            key = 0;
        };
        window.show();
        // Focus goes to a widget just when its window is active, so the test waits for that before
        // it sets the focus.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
        QVERIFY(offered.isEmpty());
    }

    void focusExitCountsOnlyMovesWithinTheWindow() {
        QWidget window;
        auto* watched = new QLineEdit(&window);
        auto* other = new QLineEdit(&window);
        other->move(0, 40);
        platform::FocusExitWatcher watcher(watched);
        QSignalSpy exited(&watcher, &platform::FocusExitWatcher::exited);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        watched->setFocus();

        // Away to another window and back: not an exit.
        QWidget box;
        auto* boxEdit = new QLineEdit(&box);
        box.show();
        box.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        boxEdit->setFocus();
        // Activating the window gives the focus back to the field that had it, so the watched
        // field has lost and regained it without another control of its window taking over.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(exited.size(), 0);

        // From the other window straight to another control of the watched one: an exit.
        box.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The focus had gone to the box and come back; the one exit counted is the step to the
        // other field. The trip between the windows adds nothing.
        other->setFocus();
        QCOMPARE(exited.size(), 1);
        // Coming back to the watched field counts nothing; leaving it again makes the second exit.
        watched->setFocus();
        other->setFocus();
        QCOMPARE(exited.size(), 2);
    }

    void paintBoxShowsItsCanvasAndAsksForPaints() {
        QWidget window;
        auto* box = new platform::PaintBox(&window);
        box->setGeometry(5, 5, 40, 30);
        QSignalSpy requested(box, &platform::PaintBox::paintRequested);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(requested.size() >= 1);  // the first showing

        QCOMPARE(box->canvas().width(), 40);
        QCOMPARE(box->canvas().height(), 30);
        // The lowest byte of a drawing colour is red, so 0x0000FF shows as QColor(255, 0, 0)
        // below.
        box->canvas().setPenColor(0x0000FF);
        box->canvas().moveTo(3, 4);
        // The line leaves out its end point: from (3, 4) to (4, 4) it colours (3, 4) alone, and
        // (4, 4) stays white.
        box->canvas().lineTo(4, 4);
        box->showChangesNow();
        const QImage shown = box->grab().toImage();
        QCOMPARE(shown.pixelColor(3, 4), QColor(255, 0, 0));
        QCOMPARE(shown.pixelColor(4, 4), QColor(255, 255, 255));

        // The number of requests at the first showing isn't fixed, so later ones are counted from
        // here.
        const qsizetype before = requested.size();
        box->requestPaint();
        QCOMPARE(requested.size(), before + 1);

        // Uncovered, the window shows the canvas as it is: no paint is asked for.
        QExposeEvent exposed(QRegion(window.rect()));
        QCoreApplication::sendEvent(window.windowHandle(), &exposed);
        QCOMPARE(requested.size(), before + 1);
        QCOMPARE(box->grab().toImage().pixelColor(3, 4), QColor(255, 0, 0));

        // Restored from minimised: asked again.
        window.showMinimized();
        window.showNormal();
        // Minimising and restoring go through the window system and may take effect later, so the
        // check is repeated until the request arrives.
        QTRY_VERIFY(requested.size() > before + 1);
    }

    // A fast timer changes the canvas far more often than the screen can show it.
    void paintBoxShowsAnyNumberOfChangesInOneLaterPaint() {
        QWidget window;
        auto* box = new platform::PaintBox(&window);
        box->setGeometry(0, 0, 40, 30);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Lets the paints of the first showing pass before the counter is installed; they would be
        // counted otherwise.
        QTest::qWait(50);
        PaintCounter counter;
        box->installEventFilter(&counter);

        // The loop doesn't return to the event loop, so 100 requests pile up. i % 30 keeps the
        // lines within the canvas, which is 30 pixels high.
        for (int i = 0; i < 100; ++i) {
            box->canvas().setPenColor(static_cast<drawing::Color>(i));
            box->canvas().moveTo(0, i % 30);
            box->canvas().lineTo(40, i % 30);
            box->showChanges();
        }
        QCOMPARE(counter.paints, 0);  // none while the handler runs
        QTRY_COMPARE(counter.paints, 1);
        // Gives a surplus paint time to arrive; the check before it would pass as soon as the
        // first one came.
        QTest::qWait(50);
        QCOMPARE(counter.paints, 1);

        box->showChanges();  // and a later change is shown too
        QTRY_COMPARE(counter.paints, 2);
    }
};

// Supplies main with a QApplication and runs the slots. The moc file is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(FormWidgetsTest)
#include "tst_formwidgets.moc"
