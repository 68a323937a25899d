#include "platform/grid/StringGrid.h"
#include "tests/support/ScriptedDialogs.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <stdexcept>

using platform::StringGrid;

namespace {

struct Release {
    int key;
    int col;
    int row;
};

// A shown point-table sized grid that records every key release with the cursor's cell.
struct Recorder {
    StringGrid grid{4, 5};
    QList<Release> releases;

    Recorder() {
        grid.resize(145, 175);
        grid.setKeyUpHandler([this](QObject* sender, int& key, Qt::KeyboardModifiers) {
            QCOMPARE(sender, &grid);
            releases.append({key, grid.model()->col(), grid.model()->row()});
        });
        grid.show();
    }
    QLineEdit* editor() const { return grid.cellEditor(); }
    QString cell(int col, int row) const { return grid.model()->cell(col, row); }
    QPoint cursor() const { return {grid.model()->col(), grid.model()->row()}; }
};

}  // namespace

class TestStringGrid : public QObject {
    Q_OBJECT
private slots:
    void typedCharactersChangeTheCellAtOnce();
    void theKeyPressHandlerFiltersTypedCharacters();
    void composedTextPassesTheKeyPressHandlerToo();
    void deleteAndTabTypeNoCharacterWhateverTheirText();
    void keyUpRunsAfterEveryReleaseWhereTheKeyMovedTheCursor();
    void keyUpRunsOnlyForPressesTheGridReceived();
    void tabWalksTheCellsAndLeavesAtTheEnds();
    void arrowsMoveTheCursorAtTheTextEdges();
    void enterStaysWithTheGrid();
    void theMouseSelectsABlock();
    void aHundredThousandRowsScrollByRows();
    void aCellOfAnyLengthIsEditedWhole();
    void aCellShowsTheStartOfItsTextCutAtItsEdge();
    void aTextTooLongToEditInPlaceIsTakenWhole_data();
    void aTextTooLongToEditInPlaceIsTakenWhole();
    void aTextTypedBeyondTheLongestEditedStaysInTheEditor();
};

void TestStringGrid::typedCharactersChangeTheCellAtOnce() {
    Recorder r;
    QTest::keyPress(r.editor(), Qt::Key_1);
    QCOMPARE(r.cell(1, 1), QStringLiteral("1"));
    QTest::keyRelease(r.editor(), Qt::Key_1);
    QTest::keyClicks(r.editor(), "2-");
    QCOMPARE(r.cell(1, 1), QStringLiteral("12-"));
    QTest::keyClick(r.editor(), Qt::Key_Backspace);
    QCOMPARE(r.cell(1, 1), QStringLiteral("12"));
    QTest::keyClick(r.editor(), Qt::Key_Home);
    QTest::keyClick(r.editor(), Qt::Key_Delete);
    QCOMPARE(r.cell(1, 1), QStringLiteral("2"));

    // A text set from outside shows in the editor; moving there selects it, so typing
    // replaces it.
    r.grid.model()->setCell(1, 1, QStringLiteral("77"));
    QCOMPARE(r.editor()->text(), QStringLiteral("77"));
    r.grid.model()->setCell(2, 1, QStringLiteral("55"));
    QTest::keyClick(r.editor(), Qt::Key_Tab);
    QTest::keyClicks(r.editor(), "9");
    QCOMPARE(r.cell(2, 1), QStringLiteral("9"));
}

void TestStringGrid::theKeyPressHandlerFiltersTypedCharacters() {
    support::ScriptedDialogs dialogs;
    Recorder r;
    QString seen;
    r.grid.setKeyPressHandler([&](QObject* sender, QChar& key) {
        QCOMPARE(sender, &r.grid);
        seen.append(key);
        if (key == u'x') {
            key = QChar(0);
        } else if (key == u'a') {
            key = u'b';
        } else if (key == u'!') {
            throw std::runtime_error("boom");
        }
    });
    QTest::keyClicks(r.editor(), "1x2a!3");
    QCOMPARE(seen, QStringLiteral("1x2a!3"));
    QCOMPARE(r.cell(1, 1), QStringLiteral("12b3"));
    QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("boom.")});

    // Non-ASCII text passes the handler like any other character.
    QTest::sendKeyEvent(QTest::Press, r.editor(), Qt::Key_unknown, QStringLiteral("ä"),
                        Qt::NoModifier);
    QCOMPARE(seen.back(), QChar(u'ä'));
    QCOMPARE(r.cell(1, 1), QStringLiteral("12b3ä"));

    // Delete is an editing key, not a typed character.
    seen.clear();
    QTest::keyClick(r.editor(), Qt::Key_Home);
    QTest::keyClick(r.editor(), Qt::Key_Delete);
    QCOMPARE(seen, QString());
    QCOMPARE(r.cell(1, 1), QStringLiteral("2b3ä"));
}

// A dead key and a letter, a compose sequence or an input method reach the cell as one
// committed text, not as key presses.
void TestStringGrid::composedTextPassesTheKeyPressHandlerToo() {
    Recorder r;
    QString seen;
    r.grid.setKeyPressHandler([&](QObject*, QChar& key) {
        seen.append(key);
        if (!key.isDigit()) {
            key = QChar(0);
        }
    });
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("äbc 1"));
    QApplication::sendEvent(r.editor(), &commit);
    QCOMPARE(seen, QStringLiteral("äbc 1"));
    QCOMPARE(r.cell(1, 1), QStringLiteral("1"));
    QCOMPARE(r.editor()->text(), QStringLiteral("1"));

    QInputMethodEvent digits;
    digits.setCommitString(QStringLiteral("23"));
    QApplication::sendEvent(r.editor(), &digits);
    QCOMPARE(r.cell(1, 1), QStringLiteral("123"));
}

// The X11 platform gives Delete the text "\x7f" and Tab and Backtab the text "\t".
void TestStringGrid::deleteAndTabTypeNoCharacterWhateverTheirText() {
    Recorder r;
    QString seen;
    r.grid.setKeyPressHandler([&](QObject*, QChar& key) {
        seen.append(key);
        if (!key.isDigit()) {
            key = QChar(0);
        }
    });
    QTest::keyClicks(r.editor(), "12");
    QTest::keyClick(r.editor(), Qt::Key_Home);
    seen.clear();
    QTest::sendKeyEvent(QTest::Click, r.editor(), Qt::Key_Delete, QStringLiteral("\x7f"),
                        Qt::NoModifier);
    QCOMPARE(r.cell(1, 1), QStringLiteral("2"));
    QTest::sendKeyEvent(QTest::Click, r.editor(), Qt::Key_Tab, QStringLiteral("\t"),
                        Qt::NoModifier);
    QCOMPARE(r.cursor(), QPoint(2, 1));
    QTest::sendKeyEvent(QTest::Click, r.editor(), Qt::Key_Backtab, QStringLiteral("\t"),
                        Qt::ShiftModifier);
    QCOMPARE(r.cursor(), QPoint(1, 1));
    QCOMPARE(seen, QString());
}

void TestStringGrid::keyUpRunsAfterEveryReleaseWhereTheKeyMovedTheCursor() {
    Recorder r;
    QTest::keyClick(r.editor(), Qt::Key_5);
    QTest::keyClick(r.editor(), Qt::Key_Tab);
    QTest::keyClick(r.editor(), Qt::Key_Down);
    QTest::keyClick(r.editor(), Qt::Key_Return);
    QTest::keyClick(r.editor(), Qt::Key_Shift);
    // A held key: its auto-repeat releases are not key releases of their own, its last is.
    QTest::sendKeyEvent(QTest::Press, r.editor(), Qt::Key_7, '7', Qt::NoModifier);
    QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"), true);
    QApplication::sendEvent(r.editor(), &repeat);
    QTest::sendKeyEvent(QTest::Release, r.editor(), Qt::Key_7, '7', Qt::NoModifier);

    const QList<std::tuple<int, int, int>> expected{{Qt::Key_5, 1, 1},     {Qt::Key_Tab, 2, 1},
                                                    {Qt::Key_Down, 2, 2},  {Qt::Key_Return, 2, 2},
                                                    {Qt::Key_Shift, 2, 2}, {Qt::Key_7, 2, 2}};
    QCOMPARE(r.releases.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const auto [key, col, row] = expected[i];
        QCOMPARE(r.releases[i].key, key);
        QCOMPARE(QPoint(r.releases[i].col, r.releases[i].row), QPoint(col, row));
    }
}

// Only the release of a press the grid received runs key-up: not the Enter that confirmed a
// dialog, nor a key pressed before the focus came, nor one held while the focus went away.
void TestStringGrid::keyUpRunsOnlyForPressesTheGridReceived() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* other = new QLineEdit(&window);
    auto* grid = new StringGrid(4, 3, &window);
    layout->addWidget(other);
    layout->addWidget(grid);
    QList<int> released;
    grid->setKeyUpHandler([&](QObject*, int& key, Qt::KeyboardModifiers) { released.append(key); });
    window.show();
    QApplication::setActiveWindow(&window);
    QLineEdit* cell = grid->cellEditor();
    grid->setFocus();

    QTest::keyRelease(cell, Qt::Key_Return);
    other->setFocus();
    QTest::keyPress(other, Qt::Key_5);
    grid->setFocus();
    QTest::keyRelease(cell, Qt::Key_5);
    QTest::keyPress(cell, Qt::Key_6);
    other->setFocus();
    grid->setFocus();
    QTest::keyRelease(cell, Qt::Key_6);
    QCOMPARE(released, QList<int>());

    // One physical key, pressed with Shift as "!" and released without as "1".
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Exclam, Qt::ShiftModifier, 10, 0, 0,
                    QStringLiteral("!"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_1, Qt::NoModifier, 10, 0, 0, QStringLiteral("1"));
    QApplication::sendEvent(cell, &press);
    QApplication::sendEvent(cell, &release);
    QApplication::sendEvent(cell, &release);  // no press left for a second release
    QCOMPARE(released, QList<int>{Qt::Key_1});
}

void TestStringGrid::tabWalksTheCellsAndLeavesAtTheEnds() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QPushButton(QStringLiteral("before"), &window);
    auto* grid = new StringGrid(3, 3, &window);
    auto* after = new QPushButton(QStringLiteral("after"), &window);
    layout->addWidget(before);
    layout->addWidget(grid);
    layout->addWidget(after);
    window.show();
    QApplication::setActiveWindow(&window);
    grid->setFocus();
    QCOMPARE(QApplication::focusWidget(), grid->cellEditor());

    const auto cursor = [&] { return QPoint(grid->model()->col(), grid->model()->row()); };
    QTest::keyClick(grid->cellEditor(), Qt::Key_Tab);
    QCOMPARE(cursor(), QPoint(2, 1));
    QTest::keyClick(grid->cellEditor(), Qt::Key_Tab);
    QCOMPARE(cursor(), QPoint(1, 2));
    QTest::keyClick(grid->cellEditor(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(cursor(), QPoint(2, 1));
    QTest::keyClick(grid->cellEditor(), Qt::Key_Tab);
    QTest::keyClick(grid->cellEditor(), Qt::Key_Tab);
    QCOMPARE(cursor(), QPoint(2, 2));
    QCOMPARE(grid->cellEditor()->text(), QString());
    QTest::keyClick(grid->cellEditor(), Qt::Key_Tab);
    QCOMPARE(cursor(), QPoint(2, 2));
    QCOMPARE(QApplication::focusWidget(), after);

    grid->setFocus();
    grid->model()->setCol(1);
    grid->model()->setRow(1);
    QTest::keyClick(grid->cellEditor(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), before);
}

void TestStringGrid::arrowsMoveTheCursorAtTheTextEdges() {
    Recorder r;
    QTest::keyClicks(r.editor(), "12");
    QTest::keyClick(r.editor(), Qt::Key_Left);  // inside the text: the caret moves
    QCOMPARE(r.cursor(), QPoint(1, 1));
    QCOMPARE(r.editor()->cursorPosition(), 1);
    QTest::keyClick(r.editor(), Qt::Key_Right);
    QTest::keyClick(r.editor(), Qt::Key_Right);  // at the end: the next cell
    QCOMPARE(r.cursor(), QPoint(2, 1));
    QTest::keyClick(r.editor(), Qt::Key_Right);
    QTest::keyClick(r.editor(), Qt::Key_Right);
    QTest::keyClick(r.editor(), Qt::Key_Right);  // stays in the last column
    QCOMPARE(r.cursor(), QPoint(3, 1));
    QTest::keyClick(r.editor(), Qt::Key_Down);
    QTest::keyClick(r.editor(), Qt::Key_Down);
    QTest::keyClick(r.editor(), Qt::Key_Down);
    QTest::keyClick(r.editor(), Qt::Key_Down);
    QCOMPARE(r.cursor(), QPoint(3, 4));
    QTest::keyClick(r.editor(), Qt::Key_Up);
    QCOMPARE(r.cursor(), QPoint(3, 3));
    r.grid.model()->setCell(2, 3, QStringLiteral("45"));
    QTest::keyClick(r.editor(), Qt::Key_Left);  // the whole text of a cell moved to is selected
    QTest::keyClick(r.editor(), Qt::Key_Left);
    QCOMPARE(r.cursor(), QPoint(1, 3));
    QTest::keyClick(r.editor(), Qt::Key_Left);
    QCOMPARE(r.cursor(), QPoint(1, 3));  // never into the header column
}

void TestStringGrid::enterStaysWithTheGrid() {
    Recorder r;
    QTest::keyClicks(r.editor(), "3");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    enter.ignore();
    QApplication::sendEvent(r.editor(), &enter);
    QVERIFY(enter.isAccepted());  // it never travels on to a dialog's default button
    QCOMPARE(r.cell(1, 1), QStringLiteral("3"));
    QCOMPARE(r.cursor(), QPoint(1, 1));
}

void TestStringGrid::theMouseSelectsABlock() {
    Recorder r;
    QWidget* viewport = r.grid.viewport();
    const QPoint from = r.grid.cellRect(2, 2).center();
    const QPoint to = r.grid.cellRect(3, 4).center();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
    QCOMPARE(r.cursor(), QPoint(2, 2));
    QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
    QCOMPARE(r.grid.selection(), QRect(QPoint(2, 2), QPoint(3, 4)));
    QCOMPARE(r.cursor(), QPoint(2, 2));

    // A header cell is no place for the cursor.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, r.grid.cellRect(0, 3).center());
    QCOMPARE(r.cursor(), QPoint(2, 2));
    QTest::keyClick(r.editor(), Qt::Key_Down);
    QCOMPARE(r.grid.selection(), QRect(2, 3, 1, 1));
}

void TestStringGrid::aHundredThousandRowsScrollByRows() {
    Recorder r;
    r.grid.model()->setRowLabelPrefix(QStringLiteral("L"));
    r.grid.model()->setRowCount(100001);
    QTest::keyClick(r.editor(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(r.cursor(), QPoint(1, 100000));
    QScrollBar* bar = r.grid.verticalScrollBar();
    QCOMPARE(bar->value(), bar->maximum());
    QVERIFY(!r.grid.cellRect(1, 100000).isNull());
    QCOMPARE(r.editor()->geometry(), r.grid.cellRect(1, 100000));
    QCOMPARE(r.grid.topRow() + 7, 100000);  // eight full rows below the header row
    const QImage picture = r.grid.grab().toImage();
    QVERIFY(!picture.isNull());

    r.grid.model()->setRowCount(2);
    QCOMPARE(r.cursor(), QPoint(1, 1));
    QCOMPARE(bar->maximum(), 1);
    QCOMPARE(r.grid.topRow(), 1);
    QCOMPARE(r.editor()->geometry(), r.grid.cellRect(1, 1));
}

// Texts from a file may be longer than a line edit takes by default (32,767 characters).
void TestStringGrid::aCellOfAnyLengthIsEditedWhole() {
    Recorder r;
    const QString longText(40002, u'7');
    r.grid.model()->setCell(1, 2, longText);
    QTest::keyClick(r.editor(), Qt::Key_Down);
    QCOMPARE(r.editor()->text().size(), longText.size());
    QTest::keyClick(r.editor(), Qt::Key_End);
    QTest::keyClicks(r.editor(), "5");
    QCOMPARE(r.cell(1, 2), longText + u'5');
}

namespace {

// A text of `size` characters, not all alike, so that a cut shows.
QString longText(qsizetype size) {
    QString text;
    text.reserve(size + 16);
    while (text.size() < size) {
        text += QStringLiteral("0123456789abcdef");
    }
    text.truncate(size);
    return text;
}

// As Open of a file leaves the grid: P1 = (1, 2, 3), P2 = (x, 0, 0), the input row P3.
void openWithX(StringGrid& grid, const QString& x) {
    auto texts = std::make_shared<platform::PackedTexts>();
    for (const QString& text :
         {QStringLiteral("1"), x, QString(), QStringLiteral("2"), QStringLiteral("0"), QString(),
          QStringLiteral("3"), QStringLiteral("0"), QString()}) {
        texts->append(text);
    }
    grid.model()->setRowCount(4);
    grid.model()->setDataCells(std::move(texts));
}

}  // namespace

// Whatever its length, a cell looks as the start of its text cut at the cell's edge.
void TestStringGrid::aCellShowsTheStartOfItsTextCutAtItsEdge() {
    const QString big = longText(5'000'000);
    Recorder whole;
    openWithX(whole.grid, big);
    Recorder start;
    openWithX(start.grid, big.left(StringGrid::kShownLength));
    Recorder other;
    openWithX(other.grid, QStringLiteral("abc"));
    QCOMPARE(whole.grid.grab().toImage(), start.grid.grab().toImage());
    QVERIFY(whole.grid.grab().toImage() != other.grid.grab().toImage());
    QCOMPARE(whole.cell(1, 2), big);
}

void TestStringGrid::aTextTooLongToEditInPlaceIsTakenWhole_data() {
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<QString>("after");  // when not kept
    QTest::addColumn<bool>("copied");
    QTest::newRow("a digit replaces it") << QKeySequence(Qt::Key_5) << false << "5" << false;
    QTest::newRow("Backspace empties it")
        << QKeySequence(Qt::Key_Backspace) << false << "" << false;
    QTest::newRow("Delete empties it") << QKeySequence(Qt::Key_Delete) << false << "" << false;
    QTest::newRow("Copy is the window's")
        << QKeySequence(QKeySequence::Copy) << true << "" << false;
    QTest::newRow("Cut takes it and empties it")
        << QKeySequence(QKeySequence::Cut) << false << "" << true;
    QTest::newRow("a filtered letter does nothing")
        << QKeySequence(Qt::Key_A) << true << "" << false;
}

// A cell of millions of characters: the editor shows its start, all selected, whatever the
// caret keys do, and the table keeps the text until a key replaces, empties or copies it.
void TestStringGrid::aTextTooLongToEditInPlaceIsTakenWhole() {
    QFETCH(QKeySequence, keys);
    QFETCH(bool, kept);
    QFETCH(QString, after);
    QFETCH(bool, copied);
    const QString big = longText(5'000'000);
    Recorder r;
    r.grid.setKeyPressHandler([](QObject*, QChar& key) {  // as the editor's tables filter
        if (!key.isDigit() && key != u'-' && key != u'\b') {
            key = QChar(0);
        }
    });
    openWithX(r.grid, big);
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QWidget* viewport = r.grid.viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, r.grid.cellRect(1, 2).center());
    QCOMPARE(r.cursor(), QPoint(1, 2));
    const QString standIn = big.left(StringGrid::kShownLength) + QChar(0x2026);
    QCOMPARE(r.editor()->text(), standIn);
    QCOMPARE(r.editor()->selectedText(), standIn);
    QCOMPARE(r.editor()->cursorPosition(), 0);  // so that the editor shows the start
    for (const Qt::Key key : {Qt::Key_End, Qt::Key_Home}) {
        QTest::keyClick(r.editor(), key, Qt::ShiftModifier);
        QTest::keyClick(r.editor(), key);
        QCOMPARE(r.editor()->selectedText(), standIn);
    }
    QTest::mouseClick(r.editor(), Qt::LeftButton, {}, r.editor()->rect().center());
    QCOMPARE(r.editor()->selectedText(), standIn);
    QCOMPARE(r.cell(1, 2), big);

    // Off it and back, as the arrows go from a text that is all selected.
    QTest::keyClick(r.editor(), Qt::Key_Right);
    QCOMPARE(r.cursor(), QPoint(2, 2));
    QCOMPARE(r.editor()->text(), QStringLiteral("0"));
    QTest::keyClick(r.editor(), Qt::Key_Left);
    QCOMPARE(r.cursor(), QPoint(1, 2));
    QCOMPARE(r.editor()->text(), standIn);
    QCOMPARE(r.cell(1, 2), big);

    QTest::keySequence(r.editor(), keys);
    QCOMPARE(r.cell(1, 2), kept ? big : after);
    QCOMPARE(QApplication::clipboard()->text(), copied ? big : QStringLiteral("before"));
    if (kept) {
        QCOMPARE(r.editor()->selectedText(), standIn);
        return;
    }
    QCOMPARE(r.editor()->text(), after);
    QTest::keyClicks(r.editor(), "7");  // edited in place from now on
    QCOMPARE(r.cell(1, 2), after + u'7');
    // Undo (which the tables' key filter leaves to Alt+Backspace and the like) goes back to
    // the text that replaced the long one, never to the stand-in.
    r.editor()->undo();
    r.editor()->undo();
    QCOMPARE(r.editor()->text(), after);
}

// The editor decides at a cell's arrival: a text the user lengthens stays in it whole.
void TestStringGrid::aTextTypedBeyondTheLongestEditedStaysInTheEditor() {
    const QString longest = longText(StringGrid::kLongestEdited);
    Recorder r;
    r.grid.model()->setCell(1, 2, longest);
    QTest::keyClick(r.editor(), Qt::Key_Down);
    QCOMPARE(r.editor()->text(), longest);
    QTest::keyClick(r.editor(), Qt::Key_End);
    QTest::keyClicks(r.editor(), "56");
    QCOMPARE(r.cell(1, 2), longest + "56");
    QCOMPARE(r.editor()->text(), longest + "56");
    QTest::keyClick(r.editor(), Qt::Key_Up);
    QTest::keyClick(r.editor(), Qt::Key_Down);
    QCOMPARE(r.editor()->text(), longest.left(StringGrid::kShownLength) + QChar(0x2026));
}

QTEST_MAIN(TestStringGrid)
#include "tst_stringgrid.moc"
