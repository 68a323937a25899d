#include "platform/InputGate.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace platform {

namespace {

int worksUnderWay = 0;

}  // namespace

void holdInputForWork() {
    ++worksUnderWay;
}

void releaseInputAfterWork() {
    --worksUnderWay;
}

bool blockedByModalWindow(const QWidget* control) {
    if (worksUnderWay > 0) {
        return true;
    }
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || control == nullptr) {
        return false;
    }
    // A modal window leaves itself and the windows it holds (its own message boxes) alone.
    for (const QWidget* w = control->window(); w != nullptr; w = w->parentWidget()) {
        if (w == modal) {
            return false;
        }
    }
    if (modal->windowModality() != Qt::WindowModal) {
        return true;
    }
    // A window-modal one blocks only the windows it belongs to.
    for (const QWidget* w = modal->parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (w == control->window()) {
            return true;
        }
    }
    return false;
}

bool isKeyInput(const QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
            return true;
        default:
            return false;
    }
}

}  // namespace platform
