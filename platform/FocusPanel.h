#pragma once

#include <QFrame>

namespace platform {

// A panel with a raised bevel that shows on its bevel, in the highlight colour, when the
// control inside it has the keyboard focus: the frame lies outside that control, so the
// control's own pixels stay as they are.
class FocusPanel : public QFrame {
    Q_OBJECT
public:
    explicit FocusPanel(QWidget* parent = nullptr);

    // The control whose focus the bevel shows.
    void watchFocusOf(QWidget* control);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* control_ = nullptr;
};

}  // namespace platform
