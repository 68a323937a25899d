#include "platform/FocusExitWatcher.h"

#include <QApplication>
#include <QWidget>

namespace platform {

FocusExitWatcher::FocusExitWatcher(QWidget* watched) : QObject(watched), watched_(watched) {
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget* /*old*/, QWidget* now) { focusChanged(now); });
}

void FocusExitWatcher::focusChanged(QWidget* now) {
    if (now == nullptr || now->window() != watched_->window()) {
        return;
    }
    const bool left = lastInWindow_ == watched_ && now != watched_;
    lastInWindow_ = now;
    if (left) {
        emit exited();
    }
}

}  // namespace platform
