#include "platform/HoldButton.h"

#include <QMouseEvent>

namespace platform {

HoldButton::HoldButton(QWidget* parent) : QPushButton(parent) {
    // Enter on the focused button clicks it, as Space does.
    setAutoDefault(true);
}

void HoldButton::mousePressEvent(QMouseEvent* event) {
    emit mouseDown(event->button(), event->modifiers(), event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        QPushButton::mousePressEvent(event);
    }
    // Accepted for every button, so the release comes back here and not to the parent.
    event->accept();
}

void HoldButton::mouseReleaseEvent(QMouseEvent* event) {
    emit mouseUp(event->button(), event->modifiers(), event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        QPushButton::mouseReleaseEvent(event);
    }
    event->accept();
}

}  // namespace platform
