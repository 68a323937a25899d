#pragma once

#include "drawing/Canvas.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class QWindow;

namespace platform {

// A drawing area: the program draws on its Canvas whenever it likes and the widget only
// shows that canvas. The canvas keeps the picture, so an uncovered window just shows it
// again; the program is asked to paint (paintRequested) at the first showing and when the
// window is restored from minimised.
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

signals:
    void paintRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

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
};

}  // namespace platform
