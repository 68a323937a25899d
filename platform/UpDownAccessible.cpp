/*
 * Presents an UpDown to assistive technology as a spin box and turns its requests into clicks on
 * the arrows. The factory hands Qt an interface for an UpDown, the getters read the widget afresh
 * at each call, and both ways of changing the value pass takesClicks() first and then go through
 * click().
 */
#include "platform/UpDownAccessible.h"

#include "platform/InputGate.h"
#include "platform/UpDown.h"

#include <algorithm>
#include <cstdlib>

namespace platform {

namespace {

// Qt asks with the name of each class up the object's inheritance chain, and a null answer lets it
// go on looking.
QAccessibleInterface* makeInterface(const QString& className, QObject* object) {
    if (className != QLatin1String(UpDown::staticMetaObject.className())) {
        return nullptr;
    }
    auto* upDown = qobject_cast<UpDown*>(object);
    return upDown ? new UpDownAccessible(upDown) : nullptr;
}

}  // namespace

UpDownAccessible::UpDownAccessible(UpDown* upDown)
    : QAccessibleWidget(upDown, QAccessible::SpinBox) {}

void UpDownAccessible::installFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(&makeInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

UpDown* UpDownAccessible::upDown() const {
    return static_cast<UpDown*>(widget());
}

QString UpDownAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) {
        return QString::number(upDown()->position());
    }
    return QAccessibleWidget::text(t);
}

// The cast moves the pointer to the second base class; a void pointer hides the type, so a plain
// this would give the caller the wrong address.
void* UpDownAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ValueInterface) {
        return static_cast<QAccessibleValueInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QStringList UpDownAccessible::actionNames() const {
    return {increaseAction(), decreaseAction()};
}

bool UpDownAccessible::takesClicks() const {
    return upDown()->isEnabled() && !blockedByModalWindow(upDown());
}

void UpDownAccessible::doAction(const QString& actionName) {
    if (!takesClicks()) {
        return;
    }
    if (actionName == increaseAction()) {
        upDown()->click(UpDown::Button::Up);
    } else if (actionName == decreaseAction()) {
        upDown()->click(UpDown::Button::Down);
    }
}

QVariant UpDownAccessible::currentValue() const {
    return upDown()->position();
}

void UpDownAccessible::setCurrentValue(const QVariant& value) {
    if (!takesClicks()) {
        return;
    }
    UpDown* arrows = upDown();
    // A value that is no number reads as 0 before it is clamped. The 64-bit type keeps the
    // difference below from overflowing.
    const long long target = std::clamp(value.toInt(), arrows->minimum(), arrows->maximum());
    const auto distance = [&] { return std::llabs(target - arrows->position()); };
    // Each click must bring the position nearer without passing the target.
    while (distance() >= std::max(arrows->increment(), 1)) {
        const long long before = distance();
        arrows->click(target > arrows->position() ? UpDown::Button::Up : UpDown::Button::Down);
        if (distance() >= before) {
            break;  // at a limit, or the click moved it away
        }
    }
}

QVariant UpDownAccessible::maximumValue() const {
    return upDown()->maximum();
}

QVariant UpDownAccessible::minimumValue() const {
    return upDown()->minimum();
}

QVariant UpDownAccessible::minimumStepSize() const {
    return upDown()->increment();
}

}  // namespace platform
