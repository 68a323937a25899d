#pragma once

#include "drawing/Canvas.h"

#include <QElapsedTimer>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

class QWindow;

namespace platform {

// A drawing area: the program draws on its Canvas whenever it likes and the widget only
// shows that canvas. The canvas keeps the picture, so an uncovered window just shows it
// again; the program is asked to paint (paintRequested) at the first showing and when the
// window is restored from minimised.
//
// It reports the mouse's presses, movements (also without a button, for the pointer's look)
// and releases, the wheel, and offers each key pressed while it has the focus to a handler,
// which takes the key or leaves it to the window (Tab, shortcuts).
class PaintBox : public QWidget {
    Q_OBJECT
public:
    explicit PaintBox(QWidget* parent = nullptr);

    // The surface, always of the widget's size (a new blank one after a size change).
    drawing::Canvas& canvas();

    // Asks for a paint now, as the window system would.
    void requestPaint();
    // Brings canvas changes to screen with the next frame of the screen: at most once per
    // refresh interval and per pass of the event loop, however often the canvas changes.
    void showChanges();
    // Brings canvas changes to screen at once, for animation steps inside one handler.
    void showChangesNow() { repaint(); }

    // Returns whether it took the key; auto-repeats come as presses of their own.
    using KeyHandler = std::function<bool(int key, Qt::KeyboardModifiers modifiers)>;
    void setKeyHandler(KeyHandler handler) { keyHandler_ = std::move(handler); }

signals:
    void paintRequested();
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);
    void mouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint position);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);
    // The angle the wheel turned, in eighths of a degree; positive away from the user.
    void wheelTurned(int angle, Qt::KeyboardModifiers modifiers);
    void keyReleased(int key, Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void watchTopLevel();

    drawing::Canvas canvas_{0, 0};
    QPointer<QWidget> topLevel_;
    QPointer<QWindow> topLevelWindow_;
    // A paint is due at the next exposure: the first one, or the one after a restore.
    bool paintPending_ = true;
    // The next frame, when changes wait for it; and when the last frame was painted.
    QTimer frame_;
    QElapsedTimer lastPainted_;
    KeyHandler keyHandler_;
};

}  // namespace platform
