/*
 * Draws a slider with the style's groove and thumb and adds its own marks from a sorted set of
 * positions. Changing the set only schedules a repaint; paintEvent maps each position to a pixel
 * with the current range and size, so marks follow both without being stored again.
 */
#include "platform/TickSlider.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

namespace platform {

TickSlider::TickSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setTickPosition(QSlider::TicksBelow);
    // The only source of userChanged: QAbstractSlider triggers actions for user input only.
    connect(this, &QAbstractSlider::actionTriggered, this, [this](int) { emit userChanged(); });
}

void TickSlider::setTick(int position) {
    if (ticks_.insert(position).second) {
        update();
    }
}

void TickSlider::clearTicks() {
    ticks_.clear();
    update();
}

void TickSlider::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    QStyleOptionSlider option;
    initStyleOption(&option);
    // Track and thumb from the style; the marks are ours.
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);

    const QRect groove =
        style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle =
        style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    // The thumb's centre travels this far. With a groove 200 wide, a thumb 10 wide and range
    // 0..100, position 50 gives 5 + 95 = 100 pixels from the groove's left edge.
    const int span = groove.width() - handle.width();
    const int top = handle.bottom() + 2;
    painter.setPen(palette().color(QPalette::WindowText));
    auto mark = [&](int position, int length) {
        const int x = groove.x() + handle.width() / 2 +
                      QStyle::sliderPositionFromValue(minimum(), maximum(), position, span);
        painter.drawLine(x, top, x, top + length - 1);
    };
    mark(minimum(), 4);
    mark(maximum(), 4);
    for (int position : ticks_) {
        // The ends already have their longer marks. Marks outside the range stay in the set and
        // appear if the range grows to include them.
        if (position > minimum() && position < maximum()) {
            mark(position, 3);
        }
    }
}

}  // namespace platform
