#pragma once

// What the mouse and the keys do on the display. Every gesture becomes steps of the hold
// buttons, made and drawn as ticks make and draw them, so that a drag, a wheel notch or a key
// leaves the object exactly as the same number of hold ticks would.

#include "viewer/HoldActions.h"

#include <QString>
#include <QStringView>
#include <Qt>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace viewer {

// A turning drag turns by one degree for this many pixels of the pointer's way, whatever the
// rotation step; a shifting drag shifts by one unit a pixel.
inline constexpr int kPixelsPerDegree = 2;
// The wheel's angle for one notch, as mice report it.
inline constexpr int kWheelNotch = 120;

enum class DragKind { Turn, Shift };

// The drag a press on the display starts: the left button turns, Shift with the left button
// or the middle button alone shifts; none for other buttons.
std::optional<DragKind> dragKindFor(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

// What the pointer over the display shows it would do: a shifting drag with Shift held.
DragKind dragKindShown(Qt::KeyboardModifiers modifiers);

// Steps of one hold button; a count of 0 does nothing.
struct ButtonSteps {
    HeldButton button = HeldButton::YRotateLeft;
    std::int32_t count = 0;

    friend bool operator==(const ButtonSteps&, const ButtonSteps&) = default;
};

// A drag in progress: its kind and the pixels of its way not yet worth a step.
struct DragState {
    DragKind kind = DragKind::Turn;
    int restX = 0;
    int restY = 0;
};

// The steps for the pointer's movement by (dx, dy) pixels since the last call, horizontal
// first as a tick turns about Y before X. The object follows the pointer: to the right the
// front turns right (YRotateLeft) or the object shifts right, downwards the front turns down
// (xRotateDown) or the object shifts down.
std::array<ButtonSteps, 2> dragSteps(DragState& drag, int dx, int dy);

// The zoom steps for a wheel turned by `angle` (eighths of a degree, positive away from the
// user: zoom in); `rest` carries what is not yet a whole notch.
ButtonSteps wheelSteps(int& rest, int angle);

// What a key does on the focused display.
enum class DisplayCommand {
    Step,     // one step of `button`
    MirrorX,  // as xSpiegel
    MirrorY,
    MirrorZ,
    DemoOnOff,  // Demo, or Stop while the demo runs
    Reset,
};

struct DisplayKeyAction {
    DisplayCommand command = DisplayCommand::Step;
    HeldButton button = HeldButton::YRotateLeft;

    friend bool operator==(const DisplayKeyAction&, const DisplayKeyAction&) = default;
};

// Left/Right turn about Y, Up/Down about X, Page Up/Page Down about Z, each by the rotation
// step; Shift with an arrow shifts by one unit; + and - zoom by one step; X, Y and Z mirror;
// Space starts and stops the demo; Home resets. None for any other key, and for every key
// with Ctrl, Alt or Meta, which stay the window's shortcuts.
std::optional<DisplayKeyAction> displayKeyAction(int key, Qt::KeyboardModifiers modifiers);

// The object name of the control whose action the key takes, for its status hint; demoRuns
// tells Space's two actions apart.
QStringView controlOfKeyAction(const DisplayKeyAction& action, bool demoRuns);

// The object name of each hold button, in the order of their held flags.
QStringView holdButtonName(HeldButton button);

// What the display shows, for a screen reader: "Objekt mit 8 Punkten und 12 Linien", or
// that it shows none.
QString displayDescription(std::size_t points, std::size_t lines);

}  // namespace viewer
