#pragma once

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QPointer>

class QWidget;

namespace platform {

// Reports mouse moves over chosen widgets, each only while the pointer is over that widget
// itself and not over one of its children. Qt hands a move that a child ignores on to the
// parent, so a label or list inside a group box would otherwise count as the group box.
class MouseMoveRouter : public QObject {
    Q_OBJECT
public:
    explicit MouseMoveRouter(QObject* parent = nullptr);
    ~MouseMoveRouter() override;

    // Moves over `surface` are reported with `sender` (often the surface itself; a main
    // window reports those over its central area as its own).
    void watch(QWidget* surface, QObject* sender);

signals:
    void moved(QObject* sender, Qt::KeyboardModifiers modifiers, QPoint position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHash<const QObject*, QPointer<QObject>> senders_;
};

}  // namespace platform
