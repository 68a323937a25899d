#include "platform/EdgedToolBar.h"

#include <qdrawutil.h>
#include <QPainter>

namespace platform {

EdgedToolBar::EdgedToolBar(QWidget* parent) : QToolBar(parent) {
    setMovable(false);
    setFloatable(false);
}

void EdgedToolBar::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    qDrawShadeRect(&painter, rect(), palette(), true, 1);
}

}  // namespace platform
