/*
 * Repaints when the watched control gains or loses focus and decides while painting, by asking the
 * control, between the raised bevel and a one-pixel highlight frame, so no focus state is stored
 * that could go stale.
 */
#include "platform/FocusPanel.h"

#include <QEvent>
#include <QPainter>

namespace platform {

FocusPanel::FocusPanel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
}

void FocusPanel::watchFocusOf(QWidget* control) {
    control_ = control;
    control->installEventFilter(this);
}

bool FocusPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == control_ &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        update();
    }
    return QFrame::eventFilter(watched, event);
}

void FocusPanel::paintEvent(QPaintEvent* event) {
    if (control_ == nullptr || !control_->hasFocus()) {
        QFrame::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Highlight));
    painter.setBrush(Qt::NoBrush);
    // An outline drawn with a one-pixel pen reaches one pixel beyond the rectangle's size: a panel
    // of 100 by 20 passes 99 by 19, or its right and bottom edges would be clipped.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace platform
