/*
 * Turns mouse presses on two stacked arrows into steps of a bounded position. A press steps at
 * once and starts a timer that repeats the step while the button is held; presses and repeats both
 * go through click, the one place that emits clicked. Changes by the program go through
 * setPosition, which shares only the repaint and the accessibility notice.
 */
#include "platform/UpDown.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace platform {

namespace {
constexpr int kFirstRepeatDelayMs = 400;
constexpr int kRepeatIntervalMs = 100;
}  // namespace

UpDown::UpDown(QWidget* parent) : QWidget(parent) {
    // Like the arrows of an edit field: clicking them leaves the focus where it is.
    setFocusPolicy(Qt::NoFocus);
    repeat_.setInterval(kRepeatIntervalMs);
    connect(&repeat_, &QTimer::timeout, this, [this] {
        // The press starts the timer with the longer first delay; from the first timeout on it
        // runs at the short interval. Holding for 650 ms steps at about 0, 400, 500 and 600 ms.
        repeat_.setInterval(kRepeatIntervalMs);
        // Outside the pressed arrow the timer keeps running without stepping, so repeating resumes
        // when the pointer returns.
        if (pressed_ && arrowRect(pressedButton_).contains(mapFromGlobal(QCursor::pos()))) {
            click(pressedButton_);
        }
    });
}

void UpDown::setRange(int minimum, int maximum) {
    minimum_ = minimum;
    // A maximum below the minimum is raised to it, which keeps the bounds valid for std::clamp.
    maximum_ = std::max(minimum, maximum);
    setPosition(position_);
}

void UpDown::setPosition(int position) {
    const int clamped = std::clamp(position, minimum_, maximum_);
    if (clamped != position_) {
        position_ = clamped;
        showPosition();
    }
}

void UpDown::showPosition() {
    update();
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, position_);
        QAccessible::updateAccessibility(&event);
    }
}

QRect UpDown::arrowRect(Button button) const {
    // With an odd height the lower arrow gets the extra pixel: 25 splits into 12 and 13.
    const int half = height() / 2;
    return button == Button::Up ? QRect(0, 0, width(), half)
                                : QRect(0, half, width(), height() - half);
}

void UpDown::click(Button button) {
    const long long delta = button == Button::Up ? increment_ : -increment_;
    // The sum is formed in 64 bits, so a step near the largest int is clamped instead of
    // overflowing. At 95 with increment 10 and maximum 100, the step ends at 100 and still counts
    // as a move.
    const int next = static_cast<int>(std::clamp<long long>(position_ + delta, minimum_, maximum_));
    if (next == position_) {
        return;  // at a limit: no wrap-around and no event
    }
    // Stored before the signal, so a slot reads the new position.
    position_ = next;
    showPosition();
    emit clicked(button);
}

void UpDown::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    pressed_ = true;
    pressedButton_ =
        arrowRect(Button::Up).contains(event->position().toPoint()) ? Button::Up : Button::Down;
    update();
    repeat_.start(kFirstRepeatDelayMs);
    click(pressedButton_);
}

// Qt reports the second press of a fast pair as a double click; treating it as a press makes each
// fast click step.
void UpDown::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void UpDown::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    pressed_ = false;
    repeat_.stop();
    update();
}

void UpDown::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    for (Button button : {Button::Up, Button::Down}) {
        QStyleOptionButton frame;
        frame.initFrom(this);
        frame.rect = arrowRect(button);
        // Depends on the held button alone, so the arrow stays sunken while the pointer is dragged
        // off it.
        const bool sunken = pressed_ && pressedButton_ == button;
        frame.state |= sunken ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &frame, &painter, this);

        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect = frame.rect.adjusted(2, 2, -2, -2);
        if (!isEnabled()) {
            arrow.state &= ~QStyle::State_Enabled;
        }
        style()->drawPrimitive(
            button == Button::Up ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown,
            &arrow, &painter, this);
    }
}

}  // namespace platform
