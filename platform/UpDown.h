#pragma once

#include <QTimer>
#include <QWidget>

namespace platform {

// Vertical up-down arrows over a whole-number position within [minimum, maximum], without
// wrap-around. A click (held: repeated) steps the position by the increment; clicked() is
// emitted only when that moved the position. Positions set by the program emit nothing.
class UpDown : public QWidget {
    Q_OBJECT
public:
    enum class Button { Up, Down };

    explicit UpDown(QWidget* parent = nullptr);

    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    int increment() const { return increment_; }
    int position() const { return position_; }
    // The position is kept within the new range.
    void setRange(int minimum, int maximum);
    void setIncrement(int increment) { increment_ = increment; }
    // A value outside the range stores the nearest limit.
    void setPosition(int position);
    // What a click on the arrow does: a step by the increment within the range, and
    // clicked() when that moved the position.
    void click(Button button);

    QSize sizeHint() const override { return {16, 24}; }

signals:
    void clicked(platform::UpDown::Button button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QRect arrowRect(Button button) const;
    // Repaints, and tells a screen reader the new value.
    void showPosition();

    int minimum_ = 0;
    int maximum_ = 100;
    int increment_ = 1;
    int position_ = 0;
    bool pressed_ = false;
    Button pressedButton_ = Button::Up;
    QTimer repeat_;
};

}  // namespace platform
