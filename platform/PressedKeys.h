#pragma once

#include <QList>
#include <QtGlobal>

class QKeyEvent;

namespace platform {

// The keys held down that a control received the press of. A release belongs to the control
// only when its press does: the Enter that confirmed a dialog, or a key pressed in another
// control, is released where the focus is now, but that control's key-up rules must not run.
class PressedKeys {
public:
    // Auto-repeat presses of a held key change nothing.
    void press(const QKeyEvent& event);
    // True when this ends a press the control received (the press is then forgotten); false
    // for any other release and for auto-repeat releases.
    bool release(const QKeyEvent& event);
    // The control lost the keyboard: keys it holds are released elsewhere.
    void clear() { keys_.clear(); }

private:
    // The physical key where the platform tells it: a modifier may change the key code
    // between press and release ("!" pressed, "1" released).
    static quint64 identity(const QKeyEvent& event);

    QList<quint64> keys_;
};

}  // namespace platform
