#include "editor/Editor.h"
#include "platform/ScriptedDialogs.h"
#include "platform/StringGrid.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using platform::ScriptedDialogs;
using platform::StringGridModel;

// Text pasted into a cell may hold line breaks; the object file has one line per cell, so
// such a cell must not split into several lines on Save.
class TestPastedCells : public QObject {
    Q_OBJECT
private slots:
    void saveThenOpenGivesBackAPastedCell_data();
    void saveThenOpenGivesBackAPastedCell();
};

void TestPastedCells::saveThenOpenGivesBackAPastedCell_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::newRow("CR LF") << QStringLiteral("10\r\n20");
    QTest::newRow("LF") << QStringLiteral("10\n20");
    QTest::newRow("CR") << QStringLiteral("10\r20");
}

void TestPastedCells::saveThenOpenGivesBackAPastedCell() {
    QFETCH(QString, clipboard);
    ScriptedDialogs dialogs;
    TEditorForm f;
    f.show();
    QApplication::setActiveWindow(&f);
    QLineEdit* cell = f.StringGrid1->cellEditor();
    cell->setFocus();
    QGuiApplication::clipboard()->setText(clipboard);
    QTest::keyClick(cell, Qt::Key_Insert, Qt::ShiftModifier);
    StringGridModel& points = *f.StringGrid1->model();
    const QString pasted = points.cell(1, 1);

    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("pasted.obj"));
    dialogs.fileAnswers = {name, name};
    QTest::mouseClick(f.Save, Qt::LeftButton);
    points.setCell(1, 1, QString());
    QTest::mouseClick(f.Open, Qt::LeftButton);

    QCOMPARE(dialogs.texts(), QStringList());
    QCOMPARE(points.rowCount(), 2);
    QCOMPARE(points.cell(1, 1), pasted);
    QCOMPARE(points.cell(2, 1), QString());
    QCOMPARE(f.StringGrid2->model()->rowCount(), 2);
}

QTEST_MAIN(TestPastedCells)
#include "tst_pastedcells.moc"
