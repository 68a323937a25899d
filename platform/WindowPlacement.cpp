/*
 * Centres a window in the part of the screen that task bars and docks leave free, or leaves it
 * alone when there is no screen.
 */
#include "platform/WindowPlacement.h"

#include <QPoint>
#include <QScreen>
#include <QWidget>

namespace platform {

void centreOnScreen(QWidget& window) {
    const QWidget* parent = window.parentWidget();
    const QScreen* screen = parent != nullptr ? parent->screen() : window.screen();
    if (screen == nullptr) {
        return;
    }
    window.move(screen->availableGeometry().center() -
                QPoint(window.width() / 2, window.height() / 2));
}

}  // namespace platform
