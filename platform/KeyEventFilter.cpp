#include "platform/KeyEventFilter.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWidget>

namespace platform {

namespace {

// Keys whose text is not a typed character: Delete edits without typing, and Tab and
// Backtab move the focus on.
bool typesNoCharacter(const QKeyEvent* press) {
    switch (press->key()) {
        case Qt::Key_Delete:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return true;
        default:
            return false;
    }
}

char offeredCharacter(QChar c) {
    const char16_t code = c.unicode();
    return code <= 0xFF ? static_cast<char>(code) : '?';
}

}  // namespace

KeyEventFilter::KeyEventFilter(QWidget* watched) : QObject(watched), watched_(watched) {
    watched->installEventFilter(this);
}

bool KeyEventFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != watched_ || retyping_) {
        return false;
    }
    if (event->type() == QEvent::KeyPress && onKeyPress) {
        auto* press = static_cast<QKeyEvent*>(event);
        const QString text = press->text();
        if (text.size() != 1 || typesNoCharacter(press)) {
            return false;  // no character typed (arrows, Delete, Tab)
        }
        const char original = offeredCharacter(text.front());
        char key = original;
        onKeyPress(key);
        if (key == original) {
            return false;
        }
        if (key != 0) {
            const QString replacement(QChar(static_cast<unsigned char>(key)));
            QKeyEvent retyped(QEvent::KeyPress, 0, press->modifiers(), replacement);
            retype(&retyped);
        }
        return true;
    }
    if (event->type() == QEvent::InputMethod && onKeyPress) {
        // A dead key and a letter arrive as one committed text: each of its characters
        // passes the same filter as a typed one.
        auto* input = static_cast<QInputMethodEvent*>(event);
        const QString commit = input->commitString();
        if (commit.isEmpty()) {
            return false;
        }
        QString accepted;
        for (const QChar c : commit) {
            const char original = offeredCharacter(c);
            char key = original;
            onKeyPress(key);
            if (key == original) {
                accepted += c;
            } else if (key != 0) {
                accepted += QChar(static_cast<unsigned char>(key));
            }
        }
        if (accepted == commit) {
            return false;
        }
        QInputMethodEvent filtered(input->preeditString(), input->attributes());
        filtered.setCommitString(accepted, input->replacementStart(), input->replacementLength());
        retype(&filtered);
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

void KeyEventFilter::retype(QEvent* event) {
    retyping_ = true;
    QCoreApplication::sendEvent(watched_, event);
    retyping_ = false;
}

}  // namespace platform
