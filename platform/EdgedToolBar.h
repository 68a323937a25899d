#pragma once

#include <QToolBar>

namespace platform {

// A tool bar that is a plain container: fixed in place, its controls placed by
// coordinates, with an etched edge drawn on the chosen sides, all four unless told. It is
// named "Werkzeugleiste".
class EdgedToolBar : public QToolBar {
    Q_OBJECT
public:
    static constexpr Qt::Edges kAllEdges =
        Qt::TopEdge | Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge;

    explicit EdgedToolBar(QWidget* parent = nullptr, Qt::Edges edges = kAllEdges);

    Qt::Edges edges() const { return edges_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Edges edges_;
};

}  // namespace platform
