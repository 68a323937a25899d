/*
 * Gives Qt's accessibility layer an interface for hold buttons that adds a press action to those
 * of a plain widget. The factory must be installed before Qt is first asked for a button's
 * interface, as Qt caches what it gets. From then on the press action ends in the button's
 * stepRequested signal, and other actions go to the base class.
 */
#include "platform/HoldButtonAccessible.h"

#include "platform/HoldButton.h"

namespace platform {

namespace {

QAccessibleInterface* makeInterface(const QString& className, QObject* object) {
    if (className != QLatin1String(HoldButton::staticMetaObject.className())) {
        // Null tells Qt that this factory does not serve the class, so it goes on looking
        // elsewhere.
        return nullptr;
    }
    auto* button = qobject_cast<HoldButton*>(object);
    return button ? new HoldButtonAccessible(button) : nullptr;
}

}  // namespace

HoldButtonAccessible::HoldButtonAccessible(HoldButton* button)
    : QAccessibleWidget(button, QAccessible::Button) {}

void HoldButtonAccessible::installFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(&makeInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

HoldButton* HoldButtonAccessible::button() const {
    // The cast holds because the constructor takes nothing but a HoldButton.
    return static_cast<HoldButton*>(widget());
}

QAccessible::State HoldButtonAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.pressed = button()->isDown();
    state.defaultButton = button()->isDefault();
    return state;
}

QStringList HoldButtonAccessible::actionNames() const {
    QStringList names = QAccessibleWidget::actionNames();
    if (button()->isEnabled()) {
        // Put first, ahead of the base class's actions such as setting the focus.
        names.prepend(pressAction());
    }
    return names;
}

void HoldButtonAccessible::doAction(const QString& actionName) {
    if (actionName == pressAction()) {
        // Checked again here, since a client may hold action names it read while the button was
        // still enabled; the request is then dropped.
        if (button()->isEnabled()) {
            emit button()->stepRequested();
        }
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

QStringList HoldButtonAccessible::keyBindingsForAction(const QString& actionName) const {
    if (actionName == pressAction()) {
        // No key is named, because a key press on the button gives a click and not this single
        // step.
        return {};
    }
    return QAccessibleWidget::keyBindingsForAction(actionName);
}

}  // namespace platform
