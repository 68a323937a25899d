#include "platform/KeyEventFilter.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QtTest>

namespace {

// The rule of the rotation-step field: only Backspace and digits are typed.
void digitsOnly(char& key) {
    if (key != 8 && (key < '0' || key > '9')) {
        key = 0;
    }
}

}  // namespace

class KeyEventFilterTest : public QObject {
    Q_OBJECT

private slots:
    // The X11 platform delivers the Delete key with the text "\x7f". Delete edits without
    // typing a character, so a typing filter must leave it alone.
    void deleteKeyIsNotOfferedAsATypedCharacter() {
        QLineEdit edit(QStringLiteral("123"));
        platform::KeyEventFilter filter(&edit);
        QList<int> offered;
        filter.onKeyPress = [&](char& key) {
            offered << static_cast<unsigned char>(key);
            digitsOnly(key);
        };
        edit.setCursorPosition(0);
        QTest::sendKeyEvent(QTest::Press, &edit, Qt::Key_Delete, QString(QChar(0x7f)),
                            Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, &edit, Qt::Key_Delete, QString(QChar(0x7f)),
                            Qt::NoModifier);
        QCOMPARE(edit.text(), QStringLiteral("23"));
        QCOMPARE(offered, QList<int>{});
    }

    // Tab arrives with the text "\t", but it moves the focus instead of typing; a filter
    // that discards control characters must not keep the focus in the field.
    void tabStillMovesTheFocusOn() {
        QWidget window;
        auto* field = new QLineEdit(&window);
        auto* next = new QLineEdit(&window);
        next->move(0, 40);
        platform::KeyEventFilter filter(field);
        filter.onKeyPress = digitsOnly;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        QTest::sendKeyEvent(QTest::Press, field, Qt::Key_Tab, QStringLiteral("\t"), Qt::NoModifier);
        QCOMPARE(QApplication::focusWidget(), next);
    }

    // Only the release of a press the field received runs key-up: not the Enter that closed
    // a message box, nor a key held while the focus went away and came back.
    void keyUpRunsOnlyForPressesTheFieldReceived() {
        QWidget window;
        auto* field = new QLineEdit(&window);
        auto* other = new QLineEdit(&window);
        other->move(0, 40);
        platform::KeyEventFilter filter(field);
        QList<int> released;
        filter.onKeyUp = [&](int& key, Qt::KeyboardModifiers) { released << key; };
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field->setFocus();

        QTest::keyRelease(field, Qt::Key_Return);
        QTest::keyPress(field, Qt::Key_4);
        other->setFocus();
        field->setFocus();
        QTest::keyRelease(field, Qt::Key_4);
        QCOMPARE(released, QList<int>{});
        QTest::keyClick(field, Qt::Key_5);
        QCOMPARE(released, QList<int>{Qt::Key_5});
    }

    // A dead key followed by a letter ("´" then "e") reaches the field as one committed
    // input-method text, not as a key press; it must pass the same filter as a typed "é".
    void composedCharactersPassTheFilterToo() {
        QLineEdit edit(QStringLiteral("12"));
        platform::KeyEventFilter filter(&edit);
        filter.onKeyPress = digitsOnly;
        edit.setCursorPosition(2);
        for (const QString& composed : {QStringLiteral("é"), QStringLiteral("²")}) {
            QInputMethodEvent commit;
            commit.setCommitString(composed);
            QCoreApplication::sendEvent(&edit, &commit);
        }
        QCOMPARE(edit.text(), QStringLiteral("12"));
    }
};

QTEST_MAIN(KeyEventFilterTest)
#include "tst_keyeventfilter.moc"
