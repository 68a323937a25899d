/*
 * Checks how pointer drags, wheel turns and key presses become the display's steps and commands. A
 * drag or wheel turn is split into whole steps and a rest that stays with the caller, in a
 * DragState or an int passed by reference, so the calls of one gesture must share that object and
 * come in order. Keys carry no such state: a key with its modifiers gives an action or nothing,
 * and an action leads on to the name of the control whose hint is shown. Tables feed the
 * parameterized tests, one row per case.
 */
#include "viewer/DisplayInput.h"

#include <gtest/gtest.h>

#include <vector>

using viewer::ButtonSteps;
using viewer::DisplayCommand;
using viewer::DisplayKeyAction;
using viewer::DragKind;
using viewer::DragState;
using viewer::HeldButton;

namespace {

// One drag as a series of pointer moves in pixels, x first and positive to the right and
// downwards. The name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores.
struct DragCase {
    const char* name;
    DragKind kind;
    std::vector<std::pair<int, int>> moves;
    // The steps of the last move, and what is left for the next.
    ButtonSteps across;
    ButtonSteps down;
    int restX;
    int restY;
};

class DragStepsTest : public testing::TestWithParam<DragCase> {};

}  // namespace

TEST_P(DragStepsTest, GivesWholeStepsAndCarriesTheRest) {
    const DragCase& c = GetParam();
    DragState drag{c.kind};
    // Overwritten by each move, so the checks below see the last move's steps alone, while drag
    // gathers the rests of them all.
    std::array<ButtonSteps, 2> steps{};
    for (const auto& [dx, dy] : c.moves) {
        steps = viewer::dragSteps(drag, dx, dy);
    }
    EXPECT_EQ(steps[0], c.across);
    EXPECT_EQ(steps[1], c.down);
    EXPECT_EQ(drag.restX, c.restX);
    EXPECT_EQ(drag.restY, c.restY);
}

// A turn takes two pixels per step and rounds towards zero, and the rest keeps its sign: -13 gives
// 6 steps to the right and leaves -1. In up9down3 the first move gives 4 steps and leaves -1, then
// -1 + 3 = 2 gives one step down and leaves 0. A shift takes one pixel per step, so nothing is
// left. A turn of zero steps still names a button, the one for the positive direction, and the
// comparison includes it.
INSTANTIATE_TEST_SUITE_P(
    Drags, DragStepsTest,
    testing::Values(
        // The front follows the pointer: rightwards is YRotateLeft, downwards xRotateDown.
        DragCase{"right20",
                 DragKind::Turn,
                 {{20, 0}},
                 {HeldButton::YRotateLeft, 10},
                 {HeldButton::xRotateDown, 0},
                 0,
                 0},
        DragCase{"left13",
                 DragKind::Turn,
                 {{-13, 0}},
                 {HeldButton::YRotateRight, 6},
                 {HeldButton::xRotateDown, 0},
                 -1,
                 0},
        DragCase{"up9down3",
                 DragKind::Turn,
                 {{0, -9}, {0, 3}},
                 {HeldButton::YRotateLeft, 0},
                 {HeldButton::xRotateDown, 1},
                 0,
                 0},
        DragCase{"diagonal",
                 DragKind::Turn,
                 {{7, 5}},
                 {HeldButton::YRotateLeft, 3},
                 {HeldButton::xRotateDown, 2},
                 1,
                 1},
        // Slow drags turn too: single pixels add up to a degree.
        DragCase{"onePixelTwice",
                 DragKind::Turn,
                 {{1, 0}, {1, 0}},
                 {HeldButton::YRotateLeft, 1},
                 {HeldButton::xRotateDown, 0},
                 0,
                 0},
        DragCase{"backAndForth",
                 DragKind::Turn,
                 {{1, 0}, {-1, 0}},
                 {HeldButton::YRotateLeft, 0},
                 {HeldButton::xRotateDown, 0},
                 0,
                 0},
        DragCase{"shiftRightUp",
                 DragKind::Shift,
                 {{7, -3}},
                 {HeldButton::ShiftRight, 7},
                 {HeldButton::ShiftUp, 3},
                 0,
                 0},
        DragCase{"shiftLeftDown",
                 DragKind::Shift,
                 {{-2, 4}},
                 {HeldButton::ShiftLeft, 2},
                 {HeldButton::ShiftDown, 4},
                 0,
                 0}),
    [](const testing::TestParamInfo<DragCase>& row) { return row.param.name; });

// dragKindFor needs a button and gives nullopt for one that starts no drag, whereas dragKindShown
// goes by the modifiers alone and so has a kind to show before a button is down. Control does not
// count as Shift there.
TEST(DisplayInput, ButtonsAndShiftChooseTheDrag) {
    EXPECT_EQ(viewer::dragKindFor(Qt::LeftButton, {}), DragKind::Turn);
    EXPECT_EQ(viewer::dragKindFor(Qt::LeftButton, Qt::ShiftModifier), DragKind::Shift);
    EXPECT_EQ(viewer::dragKindFor(Qt::MiddleButton, {}), DragKind::Shift);
    EXPECT_EQ(viewer::dragKindFor(Qt::RightButton, {}), std::nullopt);
    EXPECT_EQ(viewer::dragKindShown(Qt::ShiftModifier), DragKind::Shift);
    EXPECT_EQ(viewer::dragKindShown(Qt::ControlModifier), DragKind::Turn);
}

// A notch is 120 units, so 360 gives three steps. The two calls with 60 must share rest: the first
// gives no step and leaves 60, the second reaches 120, gives one step and leaves 0.
TEST(DisplayInput, TheWheelZoomsByWholeNotches) {
    int rest = 0;
    EXPECT_EQ(viewer::wheelSteps(rest, 360), (ButtonSteps{HeldButton::ZoomIn, 3}));
    EXPECT_EQ(viewer::wheelSteps(rest, -120), (ButtonSteps{HeldButton::ZoomOut, 1}));
    // A fine wheel's half notches add up.
    EXPECT_EQ(viewer::wheelSteps(rest, 60).count, 0);
    EXPECT_EQ(viewer::wheelSteps(rest, 60), (ButtonSteps{HeldButton::ZoomIn, 1}));
    EXPECT_EQ(rest, 0);
}

namespace {

struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    // Empty when the display does not take the key; control is then not looked at.
    std::optional<DisplayKeyAction> action;
    const char* control;  // whose hint shows, the demo not running
};

class DisplayKeysTest : public testing::TestWithParam<KeyCase> {};

DisplayKeyAction step(HeldButton b) {
    return {DisplayCommand::Step, b};
}
// Leaves the button at its default, so comparing two commands depends on the code under test
// leaving it there too.
DisplayKeyAction command(DisplayCommand c) {
    return {c};
}

}  // namespace

TEST_P(DisplayKeysTest, MapsTheKey) {
    const KeyCase& c = GetParam();
    const std::optional<DisplayKeyAction> action = viewer::displayKeyAction(c.key, c.modifiers);
    EXPECT_EQ(action, c.action);
    // Without this check a key that gives no action would dereference an empty optional.
    if (action) {
        EXPECT_EQ(viewer::controlOfKeyAction(*action, false), QString::fromLatin1(c.control));
    }
}

// Shift changes the arrows from turning to shifting but makes no difference to Y or '+', and the
// keypad's flag is ignored. Control and Alt take the key away from the display even where it has a
// meaning alone, as with Left and X. The Right key turns YRotateRight while a drag to the right
// turns YRotateLeft, so keys and drags cannot share one direction table.
INSTANTIATE_TEST_SUITE_P(
    Keys, DisplayKeysTest,
    testing::Values(
        KeyCase{"Left", Qt::Key_Left, {}, step(HeldButton::YRotateLeft), "YRotateLeft"},
        KeyCase{"Right", Qt::Key_Right, {}, step(HeldButton::YRotateRight), "YRotateRight"},
        KeyCase{"Up", Qt::Key_Up, {}, step(HeldButton::xRotateUp), "xRotateUp"},
        KeyCase{"Down", Qt::Key_Down, Qt::KeypadModifier, step(HeldButton::xRotateDown),
                "xRotateDown"},
        KeyCase{"PageUp", Qt::Key_PageUp, {}, step(HeldButton::zRotateLeft), "zRotateLeft"},
        KeyCase{"PageDown", Qt::Key_PageDown, {}, step(HeldButton::zRotateRight), "zRotateRight"},
        KeyCase{"ShiftLeft", Qt::Key_Left, Qt::ShiftModifier, step(HeldButton::ShiftLeft),
                "ShiftLeft"},
        KeyCase{"ShiftRight", Qt::Key_Right, Qt::ShiftModifier, step(HeldButton::ShiftRight),
                "ShiftRight"},
        KeyCase{"ShiftUp", Qt::Key_Up, Qt::ShiftModifier, step(HeldButton::ShiftUp), "ShiftUp"},
        KeyCase{"ShiftDown", Qt::Key_Down, Qt::ShiftModifier, step(HeldButton::ShiftDown),
                "ShiftDown"},
        // '+' needs Shift on some keyboards, and comes with the keypad's flag from there.
        KeyCase{"Plus", Qt::Key_Plus, Qt::ShiftModifier, step(HeldButton::ZoomIn), "ZoomIn"},
        KeyCase{"KeypadMinus", Qt::Key_Minus, Qt::KeypadModifier, step(HeldButton::ZoomOut),
                "ZoomOut"},
        KeyCase{"X", Qt::Key_X, {}, command(DisplayCommand::MirrorX), "xSpiegel"},
        KeyCase{"Y", Qt::Key_Y, Qt::ShiftModifier, command(DisplayCommand::MirrorY), "ySpiegel"},
        KeyCase{"Z", Qt::Key_Z, {}, command(DisplayCommand::MirrorZ), "zSpiegel"},
        KeyCase{"Space", Qt::Key_Space, {}, command(DisplayCommand::DemoOnOff), "Demo"},
        KeyCase{"Home", Qt::Key_Home, {}, command(DisplayCommand::Reset), "Reset"},
        // The window's shortcuts and Tab stay the window's.
        KeyCase{"CtrlO", Qt::Key_O, Qt::ControlModifier, std::nullopt, ""},
        KeyCase{"CtrlLeft", Qt::Key_Left, Qt::ControlModifier, std::nullopt, ""},
        KeyCase{"AltX", Qt::Key_X, Qt::AltModifier, std::nullopt, ""},
        KeyCase{"Tab", Qt::Key_Tab, {}, std::nullopt, ""},
        KeyCase{"Return", Qt::Key_Return, {}, std::nullopt, ""}),
    [](const testing::TestParamInfo<KeyCase>& row) { return row.param.name; });

// The same key action leads to two controls depending on the second argument; with false the table
// above expects "Demo".
TEST(DisplayInput, SpaceShowsStopsHintWhileTheDemoRuns) {
    EXPECT_EQ(viewer::controlOfKeyAction(command(DisplayCommand::DemoOnOff), true), u"Stop");
}

// Singular and plural are chosen for points and lines at a count of 1, and no points with no lines
// gives a text of its own instead of two zeros.
TEST(DisplayInput, DescriptionCountsPointsAndLines) {
    EXPECT_EQ(viewer::displayDescription(8, 12),
              QStringLiteral("Objekt mit 8 Punkten und 12 Linien"));
    EXPECT_EQ(viewer::displayDescription(1, 1), QStringLiteral("Objekt mit 1 Punkt und 1 Linie"));
    EXPECT_EQ(viewer::displayDescription(0, 0), QStringLiteral("Kein Objekt geladen"));
}
