#include "platform/FocusExitWatcher.h"

#include <QApplication>
#include <QMenuBar>
#include <QWidget>

namespace platform {

FocusExitWatcher::FocusExitWatcher(QWidget* watched) : QObject(watched), watched_(watched) {
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget* /*old*/, QWidget* now) { focusChanged(now); });
}

void FocusExitWatcher::focusChanged(QWidget* now) {
    // The menu bar takes the focus only while it is worked by the keyboard and then gives
    // it back: it is not a control the focus moves to.
    if (now == nullptr || now->window() != watched_->window() ||
        qobject_cast<QMenuBar*>(now) != nullptr) {
        return;
    }
    const bool left = lastInWindow_ == watched_ && now != watched_;
    lastInWindow_ = now;
    if (left) {
        emit exited();
    }
}

}  // namespace platform
