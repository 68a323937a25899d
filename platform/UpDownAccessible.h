#pragma once

// What a screen reader learns of an UpDown: one spin button with its position as its value,
// its range, and the actions increase and decrease, each of which is a click on that arrow
// (so it moves within the range by the increment and reports clicked() only when it moved,
// and does nothing where a click could not reach the arrows).

#include <QAccessibleWidget>

namespace platform {

class UpDown;

class UpDownAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit UpDownAccessible(UpDown* upDown);

    // Makes UpDown's accessible interface this class; once per program, later calls do
    // nothing.
    static void installFactory();

    // QAccessibleInterface
    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleActionInterface
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

    // QAccessibleValueInterface. A value set by the reader is reached by clicks on the
    // arrow towards it, one step at a time, as the user would reach it.
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    UpDown* upDown() const;
    // Whether a click on the arrows would reach them: not while disabled, nor while a modal
    // window blocks their window (InputGate.h).
    bool takesClicks() const;
};

}  // namespace platform
