/*
 * Runs typed or committed text through the filter one character at a time and compares the result
 * with the original. Unchanged text is left to the original event; changed text goes to the widget
 * in a substitute event, and the caller is told that the original is used up. A flag marks the
 * substitute, which passes through the same event filter again.
 */
#include "platform/TypedCharacters.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWidget>

namespace platform {

namespace {

// Keys whose text is not a typed character: Delete edits without typing, and Tab and
// Backtab move the focus on.
bool typesNoCharacter(const QKeyEvent* press) {
    switch (press->key()) {
        case Qt::Key_Delete:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return true;
        default:
            return false;
    }
}

}  // namespace

bool TypedCharacters::keyPress(QKeyEvent* press) {
    const QString text = press->text();
    if (resending_ || !filter || text.isEmpty() || typesNoCharacter(press)) {
        return false;
    }
    const QString passed = filtered(text);
    if (passed == text) {
        return false;
    }
    if (!passed.isEmpty()) {
        // The key code is 0 because the original key may no longer match the text.
        QKeyEvent retyped(QEvent::KeyPress, 0, press->modifiers(), passed);
        resend(&retyped);
    }
    return true;
}

bool TypedCharacters::inputMethod(QInputMethodEvent* input) {
    const QString commit = input->commitString();
    if (resending_ || !filter || commit.isEmpty()) {
        return false;
    }
    const QString passed = filtered(commit);
    if (passed == commit) {
        return false;
    }
    // Sent on even when nothing passed: the event also ends the composition.
    QInputMethodEvent changed(input->preeditString(), input->attributes());
    // The replacement range is carried over, so the commit still replaces the same surrounding
    // text.
    changed.setCommitString(passed, input->replacementStart(), input->replacementLength());
    resend(&changed);
    return true;
}

QString TypedCharacters::filtered(const QString& text) const {
    QString passed;
    // Works on UTF-16 units, so a character beyond the basic plane reaches the filter as two
    // halves.
    for (const QChar typed : text) {
        QChar character = typed;
        filter(character);
        if (!character.isNull()) {
            passed.append(character);
        }
    }
    return passed;
}

void TypedCharacters::resend(QEvent* event) {
    // Without the flag the substitute would be filtered a second time, and a filter that swaps two
    // letters would resend without end. sendEvent returns only after delivery, so the callers'
    // stack events live long enough.
    resending_ = true;
    QCoreApplication::sendEvent(widget_, event);
    resending_ = false;
}

}  // namespace platform
