// The rotation-step field and its arrows, the delay slider, and the status hints.

#include "RotationStepCases.h"
#include "ViewerWindow.h"

#include "platform/TickSlider.h"
#include "platform/UpDown.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

using support::ScriptedDialogs;
using support::ViewerWindow;

namespace {

// Compared verbatim with the text of each box that typing raises. A row expecting two warnings
// needs this exact string twice.
const QString kTooLarge = QStringLiteral("Nur Werte zwischen 1 bis 90 möglich");

// One key of a typed sequence: B Backspace, D Delete, H Home, E End, L Left, S Shift; any
// other character is typed as it is.
void press(QWidget* widget, QChar key) {
    // The six capitals are commands, so a sequence cannot type them as text; the lower-case "a" of
    // the letters row goes to the default branch as a plain character.
    switch (key.unicode()) {
        case u'B':
            QTest::keyClick(widget, Qt::Key_Backspace);
            break;
        case u'D':
            QTest::keyClick(widget, Qt::Key_Delete);
            break;
        case u'H':
            QTest::keyClick(widget, Qt::Key_Home);
            break;
        case u'E':
            QTest::keyClick(widget, Qt::Key_End);
            break;
        case u'L':
            QTest::keyClick(widget, Qt::Key_Left);
            break;
        case u'S':
            QTest::keyClick(widget, Qt::Key_Shift);
            break;
        default:
            // toLatin1() gives 0 for a character outside Latin-1, so the sequences must stay
            // within that set.
            QTest::keyClick(widget, key.toLatin1());
    }
}

}  // namespace

// Drives the input controls with simulated keys and mouse events and compares what the field, the
// arrows' position, the timer and the status bar hold afterwards. Each test and each data row gets
// its own window from init(), so a row may leave the controls in any state.
class InputsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ViewerWindow> w_;

    // Looked up through w_ on each call, so no pointer to a control is kept beyond the window that
    // owns it.
    QLineEdit* field() { return w_->control<QLineEdit>("Drehwinkel"); }
    platform::UpDown* winkel() { return w_->control<platform::UpDown>("Winkel"); }
    // Reads the temporary message, the one showMessage() sets; it is empty when no message is
    // shown.
    QString statusLine() { return w_->control<QStatusBar>("StatusBar")->currentMessage(); }

private slots:
    // Qt Test calls this before every data row, not once per function.
    void init() { w_ = std::make_unique<ViewerWindow>(); }
    // Runs even when a failed comparison has left the test early, so the window is gone before the
    // next one is built.
    void cleanup() { w_.reset(); }

    // stepBefore is a column of its own because a row may start with a step that disagrees with
    // the text; only then does a correct step at the end prove that the key ran the rule.
    void typingIntoTheRotationStepField_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("stepBefore");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("warnings");
        for (const RotationStepCase& c : kRotationStepCases) {
            QTest::newRow(c.name) << QString::fromLatin1(c.textBefore) << c.stepBefore
                                  << QString::fromLatin1(c.keys) << QString::fromLatin1(c.text)
                                  << c.step << c.warnings;
        }
        // The wiring: the key filter, and a key that changes no text still runs the rule.
        QTest::newRow("Delete") << "45" << 45 << "HD"
                                << "5" << 5 << 0;
        // Four keys, one digit: "a", "-" and "." leave no trace in the text and raise no warning,
        // so the field ends at "5" and the step at 5.
        QTest::newRow("letters, sign and point discarded") << "" << 1 << "a-5."
                                                           << "5" << 5 << 0;
        // The text says 45 but the step starts at 3. Left changes no character, so the step can
        // only reach 45 if the rule runs on the key itself and not on a change of text.
        QTest::newRow("arrow key on the same text") << "45" << 3 << "L"
                                                    << "45" << 45 << 0;
        // The same check with a modifier: the step must go from 3 to 12 although Shift types
        // nothing.
        QTest::newRow("Shift on the same text") << "12" << 3 << "S"
                                                << "12" << 12 << 0;
    }
    void typingIntoTheRotationStepField() {
        QFETCH(QString, before);
        QFETCH(int, stepBefore);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(int, step);
        QFETCH(int, warnings);
        field()->setText(before);
        winkel()->setPosition(stepBefore);
        field()->setFocus();
        // setText() leaves the cursor at the end, so a typed digit is appended and B removes the
        // last one. D needs an H before it: "45" with "HD" loses the 4 and keeps "5".
        for (QChar key : keys) {
            press(field(), key);
        }
        QCOMPARE(field()->text(), text);
        QCOMPARE(winkel()->position(), step);
        // Builds a list of as many copies as the row expects. With 0 the list is empty, so those
        // rows also check that no box appeared at all.
        QCOMPARE(w_->dialogs.texts(), QStringList(warnings, kTooLarge));
        for (const ScriptedDialogs::Shown& shown : w_->dialogs.shown()) {
            QCOMPARE(shown.kind, ScriptedDialogs::Kind::WarningBox);
        }
    }

    // Only a move of the focus to another control of the window counts as leaving.
    void anEmptyFieldGetsOneWhenTheFocusLeavesIt() {
        ViewerWindow& w = *w_;
        field()->setFocus();
        // A single Backspace has to empty the field, which relies on a new window's field holding
        // no more than one character.
        QTest::keyClick(field(), Qt::Key_Backspace);
        QCOMPARE(field()->text(), QString());
        QCOMPARE(winkel()->position(), 1);

        // Another window (as a message box does) takes the focus and gives it back.
        QLineEdit box;
        // Without a parent the line edit is a window of its own, so activating it takes the focus
        // out of the form and not to another control of it.
        box.show();
        box.activateWindow();
        // Activation is asynchronous; without the wait the next steps could run before the focus
        // has really moved.
        QVERIFY(QTest::qWaitForWindowActive(&box));
        box.close();
        w.form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        // The field must have the focus again and still be empty: neither losing the active window
        // nor getting it back may fill in the "1".
        QCOMPARE(QApplication::focusWidget(), field());
        QCOMPARE(field()->text(), QString());

        // Tab is a real exit. It goes to the slider, and on the way the empty text becomes "1" to
        // match the step.
        QTest::keyClick(field(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.control("Tempo"));
        QCOMPARE(field()->text(), QStringLiteral("1"));
        QCOMPARE(winkel()->position(), 1);

        // Leaving a field with text keeps it.
        field()->setFocus();
        // setFocus() selects nothing, so the 7 is appended to the "1" and gives "17". A selection
        // would be replaced and leave "7".
        QTest::keyClicks(field(), QStringLiteral("7"));
        QTest::keyClick(field(), Qt::Key_Tab);
        QCOMPARE(field()->text(), QStringLiteral("17"));
    }

    // The field starts with "050", a text the arrows would not write, so finding it unchanged
    // shows that nothing was written. At the limits 90 and 1 the position stays and so does the
    // text; from 50 up, the field is overwritten with "51".
    void theArrowsWriteThePositionIntoTheField_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("expectedPosition");
        QTest::addColumn<QString>("expectedText");
        QTest::newRow("up at 90") << 90 << true << 90 << "050";
        QTest::newRow("down at 1") << 1 << false << 1 << "050";
        QTest::newRow("up from 50") << 50 << true << 51 << "51";
        QTest::newRow("down from 2") << 2 << false << 1 << "1";
    }
    void theArrowsWriteThePositionIntoTheField() {
        QFETCH(int, position);
        QFETCH(bool, up);
        QFETCH(int, expectedPosition);
        QFETCH(QString, expectedText);
        winkel()->setPosition(position);
        // Set after the position, so that this text is what the click finds, whatever moving the
        // position does to the field.
        field()->setText(QStringLiteral("050"));
        // The arrows are hit by coordinates: y = 4 lies in the upper one and y = 20 in the lower
        // one. A change to the control's height must be followed here.
        QTest::mouseClick(winkel(), Qt::LeftButton, {}, QPoint(8, up ? 4 : 20));
        QCOMPARE(winkel()->position(), expectedPosition);
        QCOMPARE(field()->text(), expectedText);
    }

    // The positions count from 1 in a new window: Right adds 1, and PageUp adds 2, so two of them
    // go 1, 3, 5. The Home row presses End first, as otherwise the slider would already stand at 1
    // and the key would prove nothing.
    void theSliderSetsTheDelay_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("position");
        QTest::newRow("End") << QList<int>{Qt::Key_End} << 100;
        QTest::newRow("End, Home") << QList<int>{Qt::Key_End, Qt::Key_Home} << 1;
        QTest::newRow("Right") << QList<int>{Qt::Key_Right} << 2;
        QTest::newRow("PageUp twice") << QList<int>{Qt::Key_PageUp, Qt::Key_PageUp} << 5;
        QTest::newRow("End, Left") << QList<int>{Qt::Key_End, Qt::Key_Left} << 99;
    }
    void theSliderSetsTheDelay() {
        QFETCH(QList<int>, keys);
        QFETCH(int, position);
        auto* tempo = w_->control<platform::TickSlider>("Tempo");
        QTimer* timer = w_->probe().Timer1();
        tempo->setFocus();
        for (int key : keys) {
            // The keys are stored as int, and the cast picks the overload of keyClick() that takes
            // a Qt::Key instead of a character.
            QTest::keyClick(tempo, static_cast<Qt::Key>(key));
        }
        QCOMPARE(tempo->position(), position);
        // The slider position is the delay in milliseconds, so position, timer interval and status
        // text must all show the same number.
        QCOMPARE(timer->interval(), position);
        QCOMPARE(statusLine(), QString::number(position) + QStringLiteral(" ms"));
    }

    void clickingTheSliderTrackSetsTheDelay() {
        auto* tempo = w_->control<platform::TickSlider>("Tempo");
        // The track right of the thumb, then the end: each click reports the new position.
        QTest::mouseClick(tempo, Qt::LeftButton, {}, QPoint(tempo->width() - 4, 10));
        // Where the thumb lands is read back instead of fixed in the test. Requiring more than 1
        // makes sure that the click moved it before the other two values are compared with it.
        const int position = tempo->position();
        QVERIFY(position > 1);
        QCOMPARE(w_->probe().Timer1()->interval(), position);
        QCOMPARE(statusLine(), QString::number(position) + QStringLiteral(" ms"));
    }

    void aMouseMoveShowsTheControlsHint_data() {
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QPoint>("at");  // within the sender; null: its centre
        QTest::addColumn<QString>("line");
        // Must equal the text the test puts in the status line before the move. A row that expects
        // it back checks that the control writes nothing.
        const QString kept = QStringLiteral("vorher");
        // The lines are compared character by character, including the leading space that all but
        // the Editor's have.
        const struct {
            const char* sender;
            QString line;
        } hints[] = {
            {"Editor", "Öffnet den Editor für die 3D Dateneingabe"},
            {"YRotateLeft", " Y-Rotation links"},
            {"YRotateRight", " Y-Rotation rechts"},
            {"xRotateUp", " X-Rotation auf"},
            {"xRotateDown", " X-Rotation ab"},
            {"zRotateLeft", " Z-Rotation links"},
            {"zRotateRight", " Z-Rotation rechts"},
            {"ShiftUp", " Schiebt das Objekt nach oben"},
            {"ShiftDown", " Schiebt das Objekt nach unten"},
            {"ShiftLeft", " Schiebt das Objekt nach links"},
            {"ShiftRight", " Schiebt das Objekt nach rechts"},
            {"ZoomIn", " Zoom in das Objekt"},
            {"ZoomOut", " Zoom aus dem Objekt"},
            {"Reset", " Reset - stellt alle Daten wieder in der Originalposition dar!"},
            {"Demo", " Autodemo - Rotiert das Objekt automatisch!"},
            {"Stop", " Stoppt das Autodemo"},
            {"xSpiegel", " Spiegelung um X-Achse"},
            {"ySpiegel", " Spiegelung um Y-Achse"},
            {"zSpiegel", " Spiegelung um Z-Achse"},
            {"Drehwinkel",
             " Angabe um wieviele Grad das Objekt jeweils gedreht werden soll (gilt auch für "
             "Autodemo)"},
            {"Spur", " Einzelne Objektgrafikausgabe wird jeweils nicht mehr gelöscht"},
            {"Autogroesse", " Passt das Objekt beim Autodemo auf optimale Grösse an"},
        };
        // A default QPoint stands for the centre. QPoint(0, 0) is null as well, so no row can ask
        // for the top left corner itself.
        for (const auto& h : hints) {
            QTest::newRow(h.sender) << h.sender << QPoint() << h.line;
        }
        // The free areas of the window and its containers empty the line.
        QTest::newRow("VForm") << "ClientArea" << QPoint(4, 200) << "";
        // The points of these rows depend on the layout: each must lie where no child covers the
        // container, which the test checks before it moves the mouse.
        QTest::newRow("GroupBox1") << "GroupBox1" << QPoint(48, 360) << "";
        QTest::newRow("Optionen") << "Optionen" << QPoint(40, 260) << "";
        QTest::newRow("ToolBar1") << "ToolBar1" << QPoint(300, 15) << "";
        // Controls without a handler leave it.
        for (const char* quiet :
             {"Label1", "Farbauswahl", "Hintergrund", "Winkel", "Tempo", "Display", "StatusBar"}) {
            QTest::newRow(quiet) << quiet << QPoint(8, 8) << kept;
        }
        QTest::newRow("Panel1") << "Panel1" << QPoint(0, 100) << kept;
    }
    void aMouseMoveShowsTheControlsHint() {
        QFETCH(QString, sender);
        QFETCH(QPoint, at);
        QFETCH(QString, line);
        ViewerWindow& w = *w_;
        // Start away from every control, with a text to see whether the line changes.
        QTest::mouseMove(&w.form, QPoint(1, w.form.height() - 1));
        w.control<QStatusBar>("StatusBar")->showMessage(QStringLiteral("vorher"));
        // The temporary byte array lives until the end of this statement, so its pointer is good
        // for this call but must not be stored.
        QWidget* over = w.control(sender.toLatin1().constData());
        const QPoint point = at.isNull() ? over->rect().center() : at;
        // The point must belong to the control itself. If a child lay there, the move would reach
        // the child and the row would test the wrong widget.
        QCOMPARE(over->childAt(point), nullptr);
        QTest::mouseMove(&w.form, over->mapTo(&w.form, point));
        QCOMPARE(statusLine(), line);
    }

    // An open menu reports its items' (empty) status tips; the line is the hints' alone.
    void hoveringAMenuItemLeavesTheStatusLine() {
        ViewerWindow& w = *w_;
        w.control<QStatusBar>("StatusBar")->showMessage(QStringLiteral("vorher"));
        auto* bar = w.control<QMenuBar>("MainMenu1");
        auto* menu = w.control<QMenu>("File1");
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(menu->menuAction()).center());
        // The popup may open only after the click returns, so its state is polled.
        QTRY_VERIFY(menu->isVisible());
        QAction* exit = w.control<QAction>("Exit");
        QTest::mouseMove(menu, menu->actionGeometry(exit).center());
        // Waiting until the item is active ensures that its status tip has been reported; a
        // comparison before that would pass without testing anything.
        QTRY_COMPARE(menu->activeAction(), exit);
        // One Escape closes the popup and the next releases the menu bar, so the line is compared
        // after the whole visit to the menu.
        QTest::keyClick(menu, Qt::Key_Escape);
        QTest::keyClick(bar, Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());
        QCOMPARE(statusLine(), QStringLiteral("vorher"));
    }

    // The slider's text must survive a move over the slider, which has no hint, and give way only
    // when the mouse reaches a control that has one.
    void aHintReplacesTheDelayText() {
        ViewerWindow& w = *w_;
        auto* tempo = w.control<platform::TickSlider>("Tempo");
        tempo->setFocus();
        QTest::keyClick(tempo, Qt::Key_End);
        QTest::mouseMove(&w.form, tempo->mapTo(&w.form, QPoint(10, 10)));
        QCOMPARE(statusLine(), QStringLiteral("100 ms"));
        QWidget* reset = w.control("Reset");
        QTest::mouseMove(&w.form, reset->mapTo(&w.form, reset->rect().center()));
        QCOMPARE(statusLine(),
                 QStringLiteral(" Reset - stellt alle Daten wieder in der Originalposition dar!"));
    }

    // The menu bar is no control of the window: using it from the keyboard is no exit.
    void takingTheMenuByTheKeyboardIsNoExitOfTheField() {
        field()->setFocus();
        QTest::keyClick(field(), Qt::Key_Backspace);
        QCOMPARE(field()->text(), QString());
        // Pressing and releasing Alt may hand the focus to the menu bar, so the Escape goes to
        // whichever widget has it then. Unlike after Tab, the field must still be empty.
        QTest::keyClick(field(), Qt::Key_Alt);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(field()->text(), QString());
    }

    // Only a new delay restarts the timer: a key at the slider's end keeps the ticks' rhythm.
    void aSliderKeyThatKeepsTheDelayKeepsTheTimersPhase() {
        ViewerWindow& w = *w_;
        w.load({{100, 0, 0}, {0, 100, 0}}, {{1, 2}});
        auto* tempo = w.control<platform::TickSlider>("Tempo");
        tempo->setFocus();
        QTest::keyClick(tempo, Qt::Key_End);  // 100 ms
        QTest::mouseClick(w.control("Demo"), Qt::LeftButton);
        QTimer* timer = w.probe().Timer1();
        QVERIFY(timer->isActive());
        // Below 90 a restart would show, since it sets the remaining time back to about 100; above
        // 10 there is room to finish before the next tick, which would raise it too. With 85 left,
        // an undisturbed timer reads 85 or less after the key.
        QVERIFY(QTest::qWaitFor(
            [&] { return timer->remainingTime() >= 10 && timer->remainingTime() <= 90; }));
        const int before = timer->remainingTime();
        QTest::keyClick(tempo, Qt::Key_Right);
        QCOMPARE(tempo->position(), 100);
        QCOMPARE(statusLine(), QStringLiteral("100 ms"));
        QVERIFY2(timer->remainingTime() <= before, "restarted by a key that kept the delay");
    }
};

// The class is declared in a .cpp file, so the moc output has to be included here; without it the
// Q_OBJECT members would be undefined at link time.
QTEST_MAIN(InputsTest)
#include "tst_inputs.moc"
