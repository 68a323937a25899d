/*
 * Answers a control's tooltip event in the control's place, adding the keys to whatever its
 * tooltip text is at that moment.
 */
#include "platform/KeyToolTip.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace platform {

KeyToolTip::KeyToolTip(QWidget* control, QString keys)
    : QObject(control), control_(control), keys_(std::move(keys)) {
    control->installEventFilter(this);
}

QString KeyToolTip::shownText() const {
    return control_->toolTip() + QStringLiteral(" (") + keys_ + u')';
}

bool KeyToolTip::eventFilter(QObject* watched, QEvent* event) {
    if (watched == control_ && event->type() == QEvent::ToolTip) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), shownText(), control_);
        // Stops the event here; otherwise the control would go on to show its plain tooltip
        // instead.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace platform
