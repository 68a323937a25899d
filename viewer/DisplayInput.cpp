/*
 * Translates drags, wheel angles and keys into counted steps of the hold buttons or into commands,
 * and supplies the names and the description that go with them. The functions keep no state of
 * their own: pixels and angle not yet worth a step stay in the caller's variables, which must be
 * passed in again on the next call.
 */
#include "viewer/DisplayInput.h"

namespace viewer {

namespace {

// Indexed by HeldButton, so the order has to follow that enum; otherwise holdButtonName names the
// wrong control.
constexpr QStringView kHoldButtonNames[kHeldButtonCount] = {
    u"YRotateLeft", u"YRotateRight", u"xRotateUp", u"xRotateDown", u"zRotateLeft", u"zRotateRight",
    u"ShiftUp",     u"ShiftDown",    u"ShiftLeft", u"ShiftRight",  u"ZoomIn",      u"ZoomOut",
};

// Any one of these makes displayKeyAction give the key up, so that Ctrl+X, for example, does not
// mirror.
constexpr Qt::KeyboardModifiers kCommandModifiers =
    Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// Whole steps in `total`, toward zero; what is left stays in `total`.
std::int32_t takeWholeSteps(int& total, int per) {
    // Integer division cuts toward zero, so both directions behave alike: -5 at 2 per step gives
    // -2 steps and leaves -1. `per` must not be 0.
    const int steps = total / per;
    total -= steps * per;
    return steps;
}

ButtonSteps signedSteps(std::int32_t steps, HeldButton positive, HeldButton negative) {
    // The sign goes into the choice of button: -3 becomes 3 steps of `negative`. A 0 goes to
    // `positive` and does nothing.
    return steps >= 0 ? ButtonSteps{positive, steps} : ButtonSteps{negative, -steps};
}

}  // namespace

std::optional<DragKind> dragKindFor(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    // Decided without a look at the modifiers, so the middle button shifts with or without Shift.
    if (button == Qt::MiddleButton) {
        return DragKind::Shift;
    }
    if (button == Qt::LeftButton) {
        return dragKindShown(modifiers);
    }
    return std::nullopt;
}

DragKind dragKindShown(Qt::KeyboardModifiers modifiers) {
    return modifiers & Qt::ShiftModifier ? DragKind::Shift : DragKind::Turn;
}

std::array<ButtonSteps, 2> dragSteps(DragState& drag, int dx, int dy) {
    // Added to the rest before dividing, so a slow drag still counts: two moves of 1 pixel make
    // one degree.
    drag.restX += dx;
    drag.restY += dy;
    if (drag.kind == DragKind::Turn) {
        // 5 pixels to the right give 2 steps of YRotateLeft and keep 1 in restX; 5 to the left
        // give 2 of YRotateRight and keep -1.
        const std::int32_t across = takeWholeSteps(drag.restX, kPixelsPerDegree);
        const std::int32_t down = takeWholeSteps(drag.restY, kPixelsPerDegree);
        return {signedSteps(across, HeldButton::YRotateLeft, HeldButton::YRotateRight),
                signedSteps(down, HeldButton::xRotateDown, HeldButton::xRotateUp)};
    }
    // At one pixel a step nothing is left over, so both rests are 0 afterwards.
    const std::int32_t across = takeWholeSteps(drag.restX, 1);
    const std::int32_t down = takeWholeSteps(drag.restY, 1);
    return {signedSteps(across, HeldButton::ShiftRight, HeldButton::ShiftLeft),
            signedSteps(down, HeldButton::ShiftDown, HeldButton::ShiftUp)};
}

ButtonSteps wheelSteps(int& rest, int angle) {
    // Fine wheels report parts of a notch: three turns of 50 add up to 150, which makes one ZoomIn
    // step and leaves 30.
    rest += angle;
    return signedSteps(takeWholeSteps(rest, kWheelNotch), HeldButton::ZoomIn, HeldButton::ZoomOut);
}

std::optional<DisplayKeyAction> displayKeyAction(int key, Qt::KeyboardModifiers modifiers) {
    if (modifiers & kCommandModifiers) {
        return std::nullopt;
    }
    // Shift matters to the arrows alone; the other keys act the same with it, so "+" also works on
    // keyboards that need Shift for it.
    const bool shift = modifiers & Qt::ShiftModifier;
    const auto step = [](HeldButton button) {
        return DisplayKeyAction{DisplayCommand::Step, button};
    };
    // The button keeps its default here; controlOfKeyAction reads it for Step alone.
    const auto command = [](DisplayCommand c) { return DisplayKeyAction{c}; };
    switch (key) {
        case Qt::Key_Left:
            return step(shift ? HeldButton::ShiftLeft : HeldButton::YRotateLeft);
        case Qt::Key_Right:
            return step(shift ? HeldButton::ShiftRight : HeldButton::YRotateRight);
        case Qt::Key_Up:
            return step(shift ? HeldButton::ShiftUp : HeldButton::xRotateUp);
        case Qt::Key_Down:
            return step(shift ? HeldButton::ShiftDown : HeldButton::xRotateDown);
        case Qt::Key_PageUp:
            return step(HeldButton::zRotateLeft);
        case Qt::Key_PageDown:
            return step(HeldButton::zRotateRight);
        case Qt::Key_Plus:
            return step(HeldButton::ZoomIn);
        case Qt::Key_Minus:
            return step(HeldButton::ZoomOut);
        case Qt::Key_X:
            return command(DisplayCommand::MirrorX);
        case Qt::Key_Y:
            return command(DisplayCommand::MirrorY);
        case Qt::Key_Z:
            return command(DisplayCommand::MirrorZ);
        case Qt::Key_Space:
            return command(DisplayCommand::DemoOnOff);
        case Qt::Key_Home:
            return command(DisplayCommand::Reset);
        default:
            return std::nullopt;
    }
}

QStringView controlOfKeyAction(const DisplayKeyAction& action, bool demoRuns) {
    switch (action.command) {
        case DisplayCommand::Step:
            return holdButtonName(action.button);
        case DisplayCommand::MirrorX:
            return u"xSpiegel";
        case DisplayCommand::MirrorY:
            return u"ySpiegel";
        case DisplayCommand::MirrorZ:
            return u"zSpiegel";
        case DisplayCommand::DemoOnOff:
            // demoRuns must be the state before the key acts, as the name is that of the button
            // the key stands for.
            return demoRuns ? u"Stop" : u"Demo";
        case DisplayCommand::Reset:
            return u"Reset";
    }
    return {};
}

QStringView holdButtonName(HeldButton button) {
    return kHoldButtonNames[indexOf(button)];
}

QString displayDescription(std::size_t points, std::size_t lines) {
    // The lines decide, not the points: points without a line still count as no object.
    if (lines == 0) {
        return QStringLiteral("Kein Objekt geladen");
    }
    const QString pointWord = points == 1 ? QStringLiteral("Punkt") : QStringLiteral("Punkten");
    const QString lineWord = lines == 1 ? QStringLiteral("Linie") : QStringLiteral("Linien");
    return QStringLiteral("Objekt mit %1 %2 und %3 %4")
        .arg(points)
        .arg(pointWord)
        .arg(lines)
        .arg(lineWord);
}

}  // namespace viewer
