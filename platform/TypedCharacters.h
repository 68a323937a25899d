#pragma once

#include <QString>

#include <functional>

class QEvent;
class QInputMethodEvent;
class QKeyEvent;
class QWidget;

namespace platform {

// Offers every character typed into a widget to a filter before the widget takes it: the
// text of a key press and each character an input method commits (a dead key and a letter,
// a compose sequence). The filter may replace a character or discard it (QChar 0); the
// widget then gets the changed text in place of the typed one. Delete, Tab and Backtab type
// nothing, though some platforms give them a text ("\x7f", "\t").
//
// The owner calls keyPress and inputMethod from its event filter on the widget.
class TypedCharacters {
public:
    using Filter = std::function<void(QChar& character)>;

    explicit TypedCharacters(QWidget* widget) : widget_(widget) {}

    Filter filter;

    // True when the event was taken here (the characters were discarded or sent on changed).
    bool keyPress(QKeyEvent* press);
    bool inputMethod(QInputMethodEvent* input);

private:
    QString filtered(const QString& text) const;
    void resend(QEvent* event);

    QWidget* widget_;
    bool resending_ = false;
};

}  // namespace platform
