/*
 * Shows a canvas on the screen and turns window and input events into signals. Drawing code
 * changes the canvas, then asks for a frame, and paintEvent copies whatever the canvas holds at
 * that moment. Event filters on the top-level widget and its native window find out when the
 * program has to draw afresh. After a restore, either the expose event or a zero timer clears
 * paintPending_ and emits paintRequested, so the other finds nothing left to do.
 */
#include "platform/PaintBox.h"

#include <QEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <algorithm>

namespace platform {

namespace {
// When the screen does not tell its refresh rate.
constexpr qreal kDefaultRefreshRate = 60.0;
}  // namespace

PaintBox::PaintBox(QWidget* parent) : QWidget(parent) {
    // Every pixel comes from the canvas: no background fill before a paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Single shot: after a frame the timer rests until the next showChanges. A coarse timer could
    // miss the short intervals used here by some milliseconds.
    frame_.setSingleShot(true);
    frame_.setTimerType(Qt::PreciseTimer);
    connect(&frame_, &QTimer::timeout, this, [this] { update(); });
}

void PaintBox::showChanges() {
    if (frame_.isActive()) {
        return;  // the coming frame shows the canvas as it is then
    }
    const QScreen* shownOn = screen();
    const qreal rate = shownOn != nullptr && shownOn->refreshRate() >= 1.0 ? shownOn->refreshRate()
                                                                           : kDefaultRefreshRate;
    // 60 Hz gives 16 ms: a change 10 ms after the last paint waits 6 ms, one 40 ms after it waits
    // 0. Before the first paint a whole interval counts as elapsed, so that wait is 0 too.
    const auto interval = static_cast<qint64>(1000.0 / rate);
    const qint64 since = lastPainted_.isValid() ? lastPainted_.elapsed() : interval;
    frame_.start(static_cast<int>(std::clamp<qint64>(interval - since, 0, interval)));
}

drawing::Canvas& PaintBox::canvas() {
    if (canvas_.width() != width() || canvas_.height() != height()) {
        canvas_ = drawing::Canvas(width(), height());
    }
    return canvas_;
}

// Leaves paintPending_ alone, so a paint still due at the next exposure comes as well.
void PaintBox::requestPaint() {
    emit paintRequested();
}

void PaintBox::paintEvent(QPaintEvent* /*event*/) {
    // Restarted by paints of every origin, showChangesNow included, so showChanges keeps its
    // distance from those too.
    lastPainted_.start();
    const drawing::Canvas& surface = canvas();
    if (surface.width() == 0 || surface.height() == 0) {
        return;
    }
    // The image borrows the canvas memory without a copy, so the canvas must not be replaced while
    // it is in use. Rows are four bytes a pixel, without padding.
    const QImage view(reinterpret_cast<const uchar*>(surface.bits()), surface.width(),
                      surface.height(), surface.width() * 4, QImage::Format_RGB32);
    QPainter painter(this);
    // Nearest-neighbour scaling: each canvas pixel becomes a whole block on HiDPI screens.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(rect(), view);
}

void PaintBox::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    watchTopLevel();
}

// The top-level window may be recreated (new flags, reparenting); follow whatever it is now.
void PaintBox::watchTopLevel() {
    QWidget* top = window();
    // Runs at every showing, so unchanged windows keep their filter. The pointers turn null when a
    // window is destroyed, and only a living one is unhooked.
    if (top != topLevel_) {
        if (topLevel_) {
            topLevel_->removeEventFilter(this);
        }
        topLevel_ = top;
        top->installEventFilter(this);
    }
    QWindow* handle = top->windowHandle();
    if (handle != topLevelWindow_) {
        if (topLevelWindow_) {
            topLevelWindow_->removeEventFilter(this);
        }
        topLevelWindow_ = handle;
        if (handle) {
            handle->installEventFilter(this);
        }
    }
}

bool PaintBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == topLevelWindow_ && event->type() == QEvent::Expose) {
        // Runs before the window repaints itself, so the fresh canvas is what it shows.
        if (paintPending_ && topLevelWindow_->isExposed() && isVisible()) {
            // Cleared before the signal, so an exposure during the handler does not ask a second
            // time.
            paintPending_ = false;
            emit paintRequested();
        }
    } else if (watched == topLevel_ && event->type() == QEvent::WindowStateChange) {
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        const bool restored = (change->oldState() & Qt::WindowMinimized) &&
                              !(topLevel_->windowState() & Qt::WindowMinimized);
        if (restored) {
            // Most window systems expose the window again; paint here only if none does.
            paintPending_ = true;
            // If the box is hidden when this runs, the flag stays set and a later exposure asks
            // for the paint.
            QTimer::singleShot(0, this, [this] {
                if (paintPending_ && isVisible()) {
                    paintPending_ = false;
                    emit paintRequested();
                }
            });
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PaintBox::mousePressEvent(QMouseEvent* event) {
    emit mouseDown(event->button(), event->modifiers(), event->position().toPoint());
    event->accept();
}

void PaintBox::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMove(event->buttons(), event->modifiers(), event->position().toPoint());
    event->accept();
}

void PaintBox::mouseReleaseEvent(QMouseEvent* event) {
    emit mouseUp(event->button(), event->modifiers(), event->position().toPoint());
    event->accept();
}

void PaintBox::wheelEvent(QWheelEvent* event) {
    emit wheelTurned(event->angleDelta().y(), event->modifiers());
    event->accept();
}

void PaintBox::keyPressEvent(QKeyEvent* event) {
    if (keyHandler_ && keyHandler_(event->key(), event->modifiers())) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PaintBox::keyReleaseEvent(QKeyEvent* event) {
    // A held key may send releases between its repeats; only the real one is reported.
    if (!event->isAutoRepeat()) {
        emit keyReleased(event->key(), event->modifiers());
    }
    QWidget::keyReleaseEvent(event);
}

}  // namespace platform
