#pragma once

#include "platform/PressedKeys.h"
#include "platform/TypedCharacters.h"

#include <QObject>

#include <functional>

class QWidget;

namespace platform {

// The typed characters and key releases of one widget as callbacks. A typed character is
// offered as an 8-bit character (8 for Backspace, 13 for Enter, '?' beyond Latin-1) that the
// callback may change: 0 discards it, another character is typed in its place. Characters
// composed with dead keys are offered too; Delete, Tab and Backtab are not typed characters.
class KeyEventFilter : public QObject {
    Q_OBJECT
public:
    explicit KeyEventFilter(QWidget* watched);

    std::function<void(char& key)> onKeyPress;
    // The Qt key code and the modifiers of a released key whose press the widget received;
    // auto-repeat releases are skipped.
    std::function<void(int& key, Qt::KeyboardModifiers modifiers)> onKeyUp;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void offer(QChar& character) const;

    QWidget* watched_;
    TypedCharacters typed_;
    PressedKeys pressed_;
};

}  // namespace platform
