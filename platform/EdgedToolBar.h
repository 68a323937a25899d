#pragma once

#include <QToolBar>

namespace platform {

// A tool bar that is a plain container: fixed in place, its controls placed by
// coordinates, with an etched edge drawn on all four sides.
class EdgedToolBar : public QToolBar {
    Q_OBJECT
public:
    explicit EdgedToolBar(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace platform
