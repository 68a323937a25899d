#include "platform/EdgedToolBar.h"

#include <QPainter>

namespace platform {

EdgedToolBar::EdgedToolBar(QWidget* parent, Qt::Edges edges) : QToolBar(parent), edges_(edges) {
    setMovable(false);
    setFloatable(false);
    // What a screen reader calls it, and the title Qt gives it wherever it shows one.
    setWindowTitle(QStringLiteral("Werkzeugleiste"));
    setAccessibleName(windowTitle());
}

void EdgedToolBar::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QPalette& pal = palette();
    painter.fillRect(rect(), pal.color(QPalette::Window));
    const int right = width() - 1;
    const int bottom = height() - 1;
    // Each edge is a dark line with a light one beside it, inside at the top and left and
    // outside at the bottom and right. Drawn in this order, the corners of all four edges
    // match qDrawShadeRect's sunken frame.
    painter.setPen(pal.color(QPalette::Light));
    if (edges_ & Qt::TopEdge) {
        painter.drawLine(0, 1, right, 1);
    }
    if (edges_ & Qt::LeftEdge) {
        painter.drawLine(1, 0, 1, bottom);
    }
    painter.setPen(pal.color(QPalette::Dark));
    if (edges_ & Qt::TopEdge) {
        painter.drawLine(0, 0, right, 0);
    }
    if (edges_ & Qt::LeftEdge) {
        painter.drawLine(0, 0, 0, bottom);
    }
    if (edges_ & Qt::BottomEdge) {
        painter.drawLine(0, bottom - 1, right, bottom - 1);
    }
    if (edges_ & Qt::RightEdge) {
        painter.drawLine(right - 1, 0, right - 1, bottom);
    }
    painter.setPen(pal.color(QPalette::Light));
    if (edges_ & Qt::BottomEdge) {
        painter.drawLine(0, bottom, right, bottom);
    }
    if (edges_ & Qt::RightEdge) {
        painter.drawLine(right, 0, right, bottom);
    }
}

}  // namespace platform
