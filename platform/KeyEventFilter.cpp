#include "platform/KeyEventFilter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace platform {

KeyEventFilter::KeyEventFilter(QWidget* watched) : QObject(watched), watched_(watched) {
    watched->installEventFilter(this);
}

bool KeyEventFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != watched_ || retyping_) {
        return false;
    }
    if (event->type() == QEvent::KeyPress && onKeyPress) {
        auto* press = static_cast<QKeyEvent*>(event);
        // Tab moves the focus before any control sees a character, as in a dialog.
        if (press->key() == Qt::Key_Tab || press->key() == Qt::Key_Backtab) {
            return false;
        }
        const QString text = press->text();
        if (text.size() != 1) {
            return false;  // no character typed (arrows, Delete) or an input-method string
        }
        const char16_t code = text.front().unicode();
        const char original = code <= 0xFF ? static_cast<char>(code) : '?';
        char key = original;
        onKeyPress(key);
        if (key == original) {
            return false;
        }
        if (key != 0) {
            const QString replacement(QChar(static_cast<unsigned char>(key)));
            QKeyEvent retyped(QEvent::KeyPress, 0, press->modifiers(), replacement);
            retyping_ = true;
            QCoreApplication::sendEvent(watched_, &retyped);
            retyping_ = false;
        }
        return true;
    }
    if (event->type() == QEvent::KeyRelease && onKeyUp) {
        auto* release = static_cast<QKeyEvent*>(event);
        if (release->isAutoRepeat()) {
            return false;
        }
        int key = release->key();
        onKeyUp(key, release->modifiers());
    }
    return false;
}

}  // namespace platform
