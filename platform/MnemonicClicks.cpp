#include "platform/MnemonicClicks.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QShortcutEvent>

namespace platform {

MnemonicClicks::MnemonicClicks(QWidget* window) : QObject(window) {
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!QKeySequence::mnemonic(button->text()).isEmpty()) {
            button->installEventFilter(this);
        }
    }
}

bool MnemonicClicks::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Shortcut) {
        return false;
    }
    auto* button = qobject_cast<QAbstractButton*>(watched);
    // Two buttons with the same letter: Qt moves the focus between them, as it should.
    if (button == nullptr || !button->isEnabled() ||
        static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
        return false;
    }
    button->click();
    return true;
}

}  // namespace platform
