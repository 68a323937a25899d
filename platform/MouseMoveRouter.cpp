#include "platform/MouseMoveRouter.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace platform {

MouseMoveRouter::MouseMoveRouter(QObject* parent) : QObject(parent) {
    // The application's filter sees a move at every widget it passes on its way up, also at
    // widgets without mouse tracking, which is where the pointer really is.
    QCoreApplication::instance()->installEventFilter(this);
}

MouseMoveRouter::~MouseMoveRouter() {
    if (QCoreApplication::instance()) {
        QCoreApplication::instance()->removeEventFilter(this);
    }
}

void MouseMoveRouter::watch(QWidget* surface, QObject* sender) {
    surface->setMouseTracking(true);
    senders_.insert(surface, sender);
    connect(surface, &QObject::destroyed, this, [this](QObject* gone) { senders_.remove(gone); });
}

bool MouseMoveRouter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseMove) {
        return false;
    }
    const auto found = senders_.constFind(watched);
    if (found == senders_.constEnd() || !found.value()) {
        return false;
    }
    auto* surface = static_cast<QWidget*>(watched);
    const auto* move = static_cast<QMouseEvent*>(event);
    const QPoint position = move->position().toPoint();
    if (surface->rect().contains(position) && surface->childAt(position) == nullptr) {
        emit moved(found.value(), move->modifiers(), position);
    }
    return false;
}

}  // namespace platform
