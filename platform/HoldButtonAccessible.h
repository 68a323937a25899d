#pragma once

#include <QAccessibleWidget>

namespace platform {

class HoldButton;

// A hold button as a screen reader sees it: a button whose "Press" action makes one step of
// the button (HoldButton::stepRequested), as one tick of holding it would, instead of the
// click that a keyboard activation gives.
class HoldButtonAccessible : public QAccessibleWidget {
public:
    explicit HoldButtonAccessible(HoldButton* button);

    static void installFactory();

    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    HoldButton* button() const;
};

}  // namespace platform
