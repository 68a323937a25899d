#include "editor/Editor.h"
#include "platform/grid/StringGrid.h"
#include "tests/support/EditorFormProbe.h"
#include "tests/support/ScriptedDialogs.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using platform::StringGridModel;
using support::EditorFormProbe;
using support::ScriptedDialogs;

// The object file has one line per cell, so a line break in a cell would shift every
// following cell on Save. Nothing is pasted into a cell, and a typed line break is
// discarded by the key filter like every other character that is no digit or '-'.
class TestPastedCells : public QObject {
    Q_OBJECT
private slots:
    void pasteKeysPasteNothing_data();
    void pasteKeysPasteNothing();
    void typedLineBreaksAreDiscarded_data();
    void typedLineBreaksAreDiscarded();
};

void TestPastedCells::pasteKeysPasteNothing_data() {
    QTest::addColumn<QKeyCombination>("keys");
    for (const QKeySequence& binding : QKeySequence::keyBindings(QKeySequence::Paste)) {
        QTest::newRow(qPrintable(binding.toString())) << binding[0];
    }
}

void TestPastedCells::pasteKeysPasteNothing() {
    QFETCH(QKeyCombination, keys);
    ScriptedDialogs dialogs;
    TEditorForm f;
    f.show();
    QApplication::setActiveWindow(&f);
    QLineEdit* cell = EditorFormProbe(f).StringGrid1()->cellEditor();
    QTest::keyClicks(cell, "12");
    QGuiApplication::clipboard()->setText(QStringLiteral("10\r\n20"));
    QTest::keyClick(cell, keys.key(), keys.keyboardModifiers());
    StringGridModel& points = *EditorFormProbe(f).StringGrid1()->model();
    QCOMPARE(points.cell(1, 1), QStringLiteral("12"));
    QCOMPARE(cell->text(), QStringLiteral("12"));

    // Save and Open give the cell back, and nothing after it moved.
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("pasted.obj"));
    dialogs.fileAnswers = {name, name};
    QTest::mouseClick(EditorFormProbe(f).Save(), Qt::LeftButton);
    points.setCell(1, 1, QString());
    QTest::mouseClick(EditorFormProbe(f).Open(), Qt::LeftButton);
    QCOMPARE(dialogs.texts(), QStringList());
    QCOMPARE(points.rowCount(), 2);
    QCOMPARE(points.cell(1, 1), QStringLiteral("12"));
    QCOMPARE(points.cell(2, 1), QString());
}

void TestPastedCells::typedLineBreaksAreDiscarded_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");  // a key's text, or an input method's commit (no key)
    QTest::newRow("Ctrl+J") << Qt::Key_J << Qt::KeyboardModifiers(Qt::ControlModifier)
                            << QStringLiteral("\n");
    QTest::newRow("Ctrl+M") << Qt::Key_M << Qt::KeyboardModifiers(Qt::ControlModifier)
                            << QStringLiteral("\r");
    QTest::newRow("one key, 2 CR LF 3")
        << Qt::Key_unknown << Qt::KeyboardModifiers() << QStringLiteral("2\r\n3");
    QTest::newRow("input method, 2 LF 3")
        << Qt::Key(0) << Qt::KeyboardModifiers() << QStringLiteral("2\n3");
}

void TestPastedCells::typedLineBreaksAreDiscarded() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    ScriptedDialogs dialogs;
    TEditorForm f;
    f.show();
    QLineEdit* cell = EditorFormProbe(f).StringGrid1()->cellEditor();
    QTest::keyClicks(cell, "1");
    if (key == 0) {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(cell, &commit);
    } else {
        QTest::sendKeyEvent(QTest::Click, cell, key, text, modifiers);
    }
    QString expected = QStringLiteral("1") + text;
    expected.remove(u'\r').remove(u'\n');
    QCOMPARE(EditorFormProbe(f).StringGrid1()->model()->cell(1, 1), expected);
    QCOMPARE(dialogs.texts(), QStringList());
}

QTEST_MAIN(TestPastedCells)
#include "tst_pastedcells.moc"
