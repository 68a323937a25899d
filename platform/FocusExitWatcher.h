#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace platform {

// Reports when the keyboard focus within a window moves from the watched widget to another
// widget of the same window. Focus going to another window (a message box) and coming back
// does not count; a later move on from the widget inside its window does.
class FocusExitWatcher : public QObject {
    Q_OBJECT
public:
    explicit FocusExitWatcher(QWidget* watched);

signals:
    void exited();

private:
    void focusChanged(QWidget* now);

    QWidget* watched_;
    // The widget that last had the focus inside the watched widget's window.
    QPointer<QWidget> lastInWindow_;
};

}  // namespace platform
