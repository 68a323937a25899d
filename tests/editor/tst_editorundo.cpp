// The editor by keyboard: New, Open and Save by their keys, and undo and redo of every kind
// of change of the tables, judged by what Save writes.

#include "editor/Editor.h"
#include "platform/KeyToolTip.h"
#include "platform/grid/StringGrid.h"
#include "tests/support/EditorFormProbe.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>

using platform::StringGrid;
using platform::StringGridModel;
using support::EditorFormProbe;
using support::ScriptedDialogs;
using Kind = ScriptedDialogs::Kind;

namespace {

// P1 = (15, 20, 30), P2 = (-10, 0, 5), L1 = (1, 2), the input rows empty.
const QByteArray kTwoPoints =
    "4\r\n4\r\n3\r\n3\r\n15\r\n-10\r\n\r\n20\r\n0\r\n\r\n30\r\n5\r\n\r\n1\r\n\r\n2\r\n\r\n";
// The file of the single point P1 = (1, 2, 3) and no line. Its counts take in the heading row and
// the empty input row: 3 rows of points, 2 rows of lines. Each column ends with the empty line of
// its input row.
const QByteArray kThreePoints = "4\r\n3\r\n3\r\n2\r\n1\r\n\r\n2\r\n\r\n3\r\n\r\n\r\n\r\n";

// A shown editor with its dialogs answered from queues. Keys go to whichever widget has the focus
// at that moment, so a test also depends on the focus having gone where a user would need it.
class Editor {
public:
    Editor() {
        form.show();
        QApplication::setActiveWindow(&form);
        // Without an active window QApplication::focusWidget() is null and the keys would have no
        // receiver, so the run stops here rather than in some later step.
        if (!QTest::qWaitForWindowActive(&form)) {
            qFatal("the editor is not active");
        }
    }

    EditorFormProbe probe() { return EditorFormProbe(form); }
    StringGrid* grid1() { return probe().StringGrid1(); }
    QLineEdit* cell() { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }
    void keys(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    void type(const char* text) { QTest::keyClicks(QApplication::focusWidget(), text); }

    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Opens the file by Ctrl+O, as a keyboard user would.
    void open(const QByteArray& bytes) {
        const QString name = file("opened.obj");
        support::writeFile(name, bytes);
        // The dialog comes up while the key is being handled, so its answer has to be queued
        // first.
        dialogs.fileAnswers.push_back(name);
        keys(Qt::Key_O, Qt::ControlModifier);
    }
    // What Ctrl+S writes.
    QByteArray saved() {
        const QString name = file("saved.obj");
        // Each call reuses the name. Without the removal, a Save that wrote nothing would leave
        // the bytes of the previous call to be read as its result.
        QFile::remove(name);
        dialogs.fileAnswers.push_back(name);
        keys(Qt::Key_S, Qt::ControlModifier);
        return support::readFile(name);
    }

    // Members are destroyed in reverse order: the form goes first, so the dialog double and the
    // folder exist for the whole of its life.
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    TEditorForm form;
};

}  // namespace

class TestEditorUndo : public QObject {
    Q_OBJECT
private slots:
    void theToolButtonsRunByTheirKeys_data();
    void theToolButtonsRunByTheirKeys();
    void undoAndRedoGiveBackWhatSaveWrote_data();
    void undoAndRedoGiveBackWhatSaveWrote();
    void undoPutsTheCursorOnTheCellAndTheButtonsFollow();
    void theHistoryOutlastsAShowing();
};

void TestEditorUndo::theToolButtonsRunByTheirKeys_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("shownTip");
    QTest::addColumn<int>("kind");  // of the dialog the key opens
    QTest::newRow("Ctrl+N") << Qt::Key_N << "New"
                            << "Neues Objekt erzeugen (Strg+N)" << int(Kind::WarningYesNo);
    QTest::newRow("Ctrl+O") << Qt::Key_O << "Open"
                            << "Objekt laden (Strg+O)" << int(Kind::OpenFile);
    QTest::newRow("Ctrl+S") << Qt::Key_S << "Save"
                            << "Objekt Speichern als (Strg+S)" << int(Kind::SaveFile);
}

void TestEditorUndo::theToolButtonsRunByTheirKeys() {
    QFETCH(Qt::Key, key);
    QFETCH(QString, button);
    QFETCH(QString, shownTip);
    QFETCH(int, kind);
    Editor e;
    e.type("5");  // so that New asks
    // From the table and from Ok alike.
    for (QWidget* from : {static_cast<QWidget*>(e.grid1()->cellEditor()),
                          static_cast<QWidget*>(e.probe().Button3())}) {
        from->setFocus();
        // Each pass counts its dialogs from zero. For Ctrl+N the first pass has to leave the typed
        // 5 in place, or the second would have nothing to ask about.
        e.dialogs.clear();
        QTest::keyClick(from, key, Qt::ControlModifier);
        QCOMPARE(e.dialogs.shown().size(), 1);
        QCOMPARE(int(e.dialogs.shown().constFirst().kind), kind);
    }
    auto* tool = e.probe().component<QToolButton>(button.toLatin1().constData());
    auto* tip = tool->findChild<platform::KeyToolTip*>();
    QVERIFY(tip != nullptr);
    QCOMPARE(tip->shownText(), shownTip);
    // A screen reader still reads the hint alone.
    QVERIFY(!tool->toolTip().contains(QStringLiteral("Strg")));
}

// An empty start stands for tables typed by hand. What prepare does lies before the first Save, so
// its steps stay out of what a single Ctrl+Z has to take back.
void TestEditorUndo::undoAndRedoGiveBackWhatSaveWrote_data() {
    QTest::addColumn<QByteArray>("start");                      // opened first
    QTest::addColumn<std::function<void(Editor&)>>("prepare");  // steps of their own
    QTest::addColumn<std::function<void(Editor&)>>("change");
    const std::function<void(Editor&)> nothing = [](Editor&) {};
    QTest::newRow("a confirmed cell")
        << kTwoPoints << nothing << std::function<void(Editor&)>([](Editor& e) {
               e.type("12");
               e.keys(Qt::Key_Tab);
           });
    QTest::newRow("a row that grew") << kTwoPoints << std::function<void(Editor&)>([](Editor& e) {
        // Row 3 is the input row, after the heading, P1 and P2. X and Y are entered here as steps
        // of their own, which leaves only Z for the change.
        e.grid1()->model()->setRow(3);
        e.type("7");
        e.keys(Qt::Key_Tab);
        e.type("8");
        e.keys(Qt::Key_Tab);
    }) << std::function<void(Editor&)>([](Editor& e) {
        e.type("9");
        // Confirming Z completes the row, and the table grows from 4 rows to 5. One undo has to
        // take back the 9 and the new input row together, but keep 7 and 8.
        e.keys(Qt::Key_Return);
        QCOMPARE(e.probe().points().rowCount(), 5);
    });
    QTest::newRow("a cell a rule emptied")
        << kTwoPoints << nothing << std::function<void(Editor&)>([](Editor& e) {
               // The cell's text is selected when the cursor comes to it: typing replaces it.
               e.keys(Qt::Key_Down);
               e.keys(Qt::Key_Up);
               // 201 is just above the upper bound of 200, so leaving the cell empties it with a
               // message. One undo has to bring back the value from the file, not the refused 201.
               e.type("201");
               e.keys(Qt::Key_Tab);
           });
    QTest::newRow("New") << kTwoPoints << nothing << std::function<void(Editor&)>([](Editor& e) {
        e.dialogs.yesNoAnswers.push_back(true);
        e.keys(Qt::Key_N, Qt::ControlModifier);
    });
    // The empty start makes the test type P1 first. The change is the Open itself, so undo must
    // bring back tables that no file holds.
    QTest::newRow("Open over typed tables")
        << QByteArray() << nothing
        << std::function<void(Editor&)>([](Editor& e) { e.open(kTwoPoints); });
    QTest::newRow("a paste") << kTwoPoints << nothing
                             << std::function<void(Editor&)>([](Editor& e) {
                                    // Two lines pasted into the input row take the table from 4
                                    // rows to 6. A single undo has to remove all six values and
                                    // both rows.
                                    e.grid1()->model()->setRow(3);
                                    QGuiApplication::clipboard()->setText(
                                        QStringLiteral("1;2;3\r\n4;5;6\r\n"));
                                    e.keys(Qt::Key_V, Qt::ControlModifier);
                                });
}

// Walks the history back and forward by every key and by the button, comparing the saved bytes at
// the stops. The Saves in between must neither count as a step nor drop what can be redone, or the
// next key would give the wrong tables.
void TestEditorUndo::undoAndRedoGiveBackWhatSaveWrote() {
    QFETCH(QByteArray, start);
    QFETCH(std::function<void(Editor&)>, prepare);
    QFETCH(std::function<void(Editor&)>, change);
    Editor e;
    if (start.isEmpty()) {
        // Typed by hand: P1 = (1, 2, 3), confirmed.
        e.type("1");
        e.keys(Qt::Key_Tab);
        e.type("2");
        e.keys(Qt::Key_Tab);
        e.type("3");
        e.keys(Qt::Key_Return);
    } else {
        e.open(start);
    }
    prepare(e);
    const QByteArray before = e.saved();
    change(e);
    const QByteArray after = e.saved();
    // A change that did nothing would let all comparisons below pass without any undo having
    // happened.
    QVERIFY(after != before);
    e.keys(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(e.saved(), before);
    e.keys(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(e.saved(), after);
    e.keys(Qt::Key_Z, Qt::ControlModifier);
    // Ctrl+Shift+Z is the second key for redo. It has to redo the step just undone, not undo
    // another one.
    e.keys(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(e.saved(), after);
    // And back once more, by the tool button.
    QTest::mouseClick(e.probe().component<QToolButton>("Undo"), Qt::LeftButton);
    QCOMPARE(e.saved(), before);
    if (start.isEmpty()) {
        QCOMPARE(before, kThreePoints);
    }
    // Undo and redo go through the entry rules' messages only as typing gave them.
    QVERIFY(e.dialogs.texts().size() <= 1);
}

void TestEditorUndo::undoPutsTheCursorOnTheCellAndTheButtonsFollow() {
    Editor e;
    auto* undo = e.probe().component<QToolButton>("Undo");
    auto* redo = e.probe().component<QToolButton>("Redo");
    QCOMPARE(undo->geometry(), QRect(73, 2, 24, 23));
    QCOMPARE(redo->geometry(), QRect(97, 2, 24, 23));
    QVERIFY(!undo->isEnabled());
    QVERIFY(!redo->isEnabled());
    e.open(kTwoPoints);
    // Opening a file is a step of the history like any entry.
    QVERIFY(undo->isEnabled());
    // Z of P2, then over to the line table.
    StringGridModel& points = e.probe().points();
    points.setCol(3);
    points.setRow(2);
    // Two keystrokes, but one step: the undo below has to give 5 at once, without stopping at the
    // lone minus.
    e.type("-");
    e.type("7");
    e.keys(Qt::Key_Tab);
    QCOMPARE(points.cell(3, 2), QStringLiteral("-7"));
    // With the focus in the other table, undo has to bring back the focus as well as the cursor.
    e.probe().StringGrid2()->setFocus();
    e.keys(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(points.cell(3, 2), QStringLiteral("5"));
    QCOMPARE(QPoint(points.col(), points.row()), QPoint(3, 2));
    QCOMPARE(QApplication::focusWidget(), e.grid1()->cellEditor());
    QCOMPARE(e.grid1()->cellEditor()->text(), QStringLiteral("5"));
    QVERIFY(redo->isEnabled());
    // A new change ends what can be redone.
    e.type("4");
    e.keys(Qt::Key_Tab);
    QVERIFY(!redo->isEnabled());
    e.keys(Qt::Key_Y, Qt::ControlModifier);
    // Ctrl+Y found nothing to redo. That the cell holds 4 and not 54 also shows that undo left the
    // 5 selected, so typing replaced it.
    QCOMPARE(points.cell(3, 2), QStringLiteral("4"));
    QCOMPARE(e.dialogs.texts(), QStringList());
}

void TestEditorUndo::theHistoryOutlastsAShowing() {
    Editor e;
    e.type("9");  // typed, and the editor closed with the cell not yet left
    QTest::mouseClick(e.probe().Button1(), Qt::LeftButton);
    QVERIFY(!e.form.isVisible());
    e.form.show();
    // Hiding the form took its activation away, and keys() needs a focus widget again.
    QApplication::setActiveWindow(&e.form);
    QVERIFY(QTest::qWaitForWindowActive(&e.form));
    QCOMPARE(e.probe().points().cell(1, 1), QStringLiteral("9"));
    // The 9 was never confirmed by a key, so closing must have entered it as a step, and the step
    // must still be there after the form is shown again.
    e.keys(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(e.probe().points().cell(1, 1), QString());
}

QTEST_MAIN(TestEditorUndo)
#include "tst_editorundo.moc"
