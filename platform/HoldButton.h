#pragma once

#include <QPoint>
#include <QPushButton>

namespace platform {

// A square picture button for hold-to-repeat actions: it reports the press and the release
// of any mouse button, and the completed click (mouse or keyboard) as clicked(). A screen
// reader's "Press" asks for one step of the button (HoldButtonAccessible).
class HoldButton : public QPushButton {
    Q_OBJECT
public:
    explicit HoldButton(QWidget* parent = nullptr);

signals:
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);
    void stepRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace platform
