#pragma once

// Handlers started by input (a click, a key) do not start while the control's window waits
// for a modal window: a message box or file dialog that one of its handlers opened, or a
// modal form above it. The window system drops such input itself; this drops what comes
// another way as well, such as a click that a timer delivers late.

#include "platform/ErrorHandler.h"

#include <utility>

class QEvent;
class QWidget;

namespace platform {

// Whether a modal window other than the control's own window (or one holding it) is open,
// so that input to the control would be dropped. Long work under way (ProgressRunner) counts
// as one, its progress shown or not yet: its result is not in place until it ends.
bool blockedByModalWindow(const QWidget* control);

// Marks long work as under way until the matching release; calls nest. User-interface
// thread only.
void holdInputForWork();
void releaseInputAfterWork();

// A key press or release, or text from an input method: what starts a key handler.
bool isKeyInput(const QEvent* event);

// guarded() for a click or key handler of `control`: dropped while the control is blocked.
template <class F>
auto guardedInput(const QWidget* control, F handler) {
    return [control, handler = std::move(handler)](auto&&... args) mutable noexcept {
        if (blockedByModalWindow(control)) {
            return;
        }
        runGuarded([&] { handler(std::forward<decltype(args)>(args)...); });
    };
}

}  // namespace platform
