/*
 * Filters one widget's events and turns them into the two callbacks. Key presses and input method
 * text go to typed_, which has offer() as its filter; presses are also noted in pressed_, which
 * decides whether a later release is reported. Input that arrives while a modal window or long
 * work blocks the widget is swallowed before either of them sees it.
 */
#include "platform/KeyEventFilter.h"

#include "platform/InputGate.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWidget>

namespace platform {

KeyEventFilter::KeyEventFilter(QWidget* watched)
    : QObject(watched), watched_(watched), typed_(watched) {
    typed_.filter = [this](QChar& character) { offer(character); };
    watched->installEventFilter(this);
}

void KeyEventFilter::offer(QChar& character) const {
    if (!onKeyPress) {
        return;
    }
    const char16_t code = character.unicode();
    const char original = code <= 0xFF ? static_cast<char>(code) : '?';
    char key = original;
    onKeyPress(key);
    // An unchanged key leaves the character alone, so "€", shown to the callback as '?', is still
    // typed as "€".
    if (key != original) {
        // Where char is signed, 'ä' (0xE4) is negative; going through unsigned char keeps it
        // U+00E4.
        character = QChar(static_cast<unsigned char>(key));
    }
}

bool KeyEventFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != watched_) {
        return false;
    }
    if (isKeyInput(event) && blockedByModalWindow(watched_)) {
        return true;  // dropped, as the window system drops it
    }
    switch (event->type()) {
        case QEvent::KeyPress:
            // Noted before the character is offered, so the release counts even when the callback
            // discards the character.
            pressed_.press(*static_cast<QKeyEvent*>(event));
            return typed_.keyPress(static_cast<QKeyEvent*>(event));
        case QEvent::InputMethod:
            return typed_.inputMethod(static_cast<QInputMethodEvent*>(event));
        case QEvent::KeyRelease: {
            auto* release = static_cast<QKeyEvent*>(event);
            if (pressed_.release(*release) && onKeyUp) {
                int key = release->key();
                onKeyUp(key, release->modifiers());
            }
            return false;
        }
        case QEvent::FocusOut:
            // Once the focus is gone, releases go to another widget; a press kept here would wait
            // for a release that does not come.
            pressed_.clear();
            return false;
        default:
            return false;
    }
}

}  // namespace platform
