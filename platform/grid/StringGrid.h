#pragma once

// A text grid over a StringGridModel: header row and column drawn as headers, grid lines
// everywhere, a cell editor always open on the cursor cell, Tab from cell to cell, arrows,
// block selection with the mouse and a vertical scroll bar. It paints only the rows in
// view, so the row count costs nothing.
//
// Every typed character, also one composed with dead keys or committed by an input method,
// first passes the key-press handler, which may discard it (key 0), and changes the cell at
// once; the cell editor pastes nothing and undoes nothing itself: the keys that would
// (Ctrl+V, Ctrl+C, Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z and their like) are left to the window's
// shortcuts, which paste a checked block into the table. The key-up handler runs after every key
// release whose press the grid received (auto repeats excluded) with the cursor already where the
// key moved it. Enter, Tab and Delete never type a character, and Enter never leaves the grid, so
// it cannot press a default button.
//
// A screen reader reads it as a table (StringGridAccessible): the grid reports its current
// cell as focused when the cursor moves, and the texts that change.
//
// A cell of any length costs a paint no more than one of kShownLength characters: the grid
// lays out only that start of its text, cut at the cell's edge as every text is. The cell
// editor takes a text of up to kLongestEdited characters whole; a longer one (only a file
// gives one) it shows by its start and an ellipsis, kept all selected, so that a typed
// character replaces it, Backspace or Delete empties it and Cut takes it whole (Copy, the
// window's, copies the table's text), while the tables keep it unchanged until then: a line
// edit lays out its whole text at every key, which for millions of characters stops the
// window for seconds.

#include "platform/PressedKeys.h"
#include "platform/TypedCharacters.h"
#include "platform/text/StringGridModel.h"

#include <QAbstractScrollArea>
#include <QPoint>
#include <QRect>

#include <functional>

class QLineEdit;
class QKeyEvent;

namespace platform {

class StringGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    using KeyPressHandler = std::function<void(QObject* sender, QChar& key)>;
    using KeyUpHandler =
        std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers shift)>;

    static constexpr int kDefaultColWidth = 30;
    static constexpr int kDefaultRowHeight = 18;
    static constexpr int kGridLineWidth = 1;
    // More characters than ever fill a column.
    static constexpr qsizetype kShownLength = 256;
    // The longest text the cell editor edits in place: a key there costs it about 50 ms.
    static constexpr qsizetype kLongestEdited = 100'000;

    StringGrid(int colCount, int rowCount, QWidget* parent = nullptr);

    StringGridModel* model() const { return model_; }
    QLineEdit* cellEditor() const { return editor_; }

    void setKeyPressHandler(KeyPressHandler handler) { keyPress_ = std::move(handler); }
    void setKeyUpHandler(KeyUpHandler handler) { keyUp_ = std::move(handler); }

    // First data row and column in view.
    int topRow() const { return topRow_; }
    int leftCol() const { return leftCol_; }
    // The selected block: x and left are columns, y and top are rows.
    QRect selection() const { return QRect(anchor_, corner_).normalized(); }

    // The selected block, or the current cell, as lines of tab-separated texts.
    QString selectionText() const;
    // Whether the key is one of the editing commands that the window, not the cell editor,
    // carries out: paste, copy, undo, redo.
    static bool isWindowEditCommand(const QKeyEvent& event);

    // How many data rows from topRow() (columns from leftCol()) show, the last maybe in part.
    int rowsInView() const;
    int colsInView() const;

    // The cell's rectangle in the viewport, grid lines excluded; null when out of view.
    QRect cellRect(int col, int row) const;
    // The cell under a viewport point, or (-1, -1).
    QPoint cellAt(QPoint pos) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    bool editorKeyPress(QKeyEvent* event);
    void editorKeyRelease(QKeyEvent* event);
    void offerTypedCharacter(QChar& character);
    void moveCursorTo(int col, int row);
    void tabToNextCell(bool forward);
    bool caretAtLeftSide() const;
    bool caretAtRightSide() const;

    void onCellChanged(int col, int row);
    void onCursorMoved();
    void onSizeChanged();
    void onTextsCleared();
    void onTextsReplaced();
    void onTextEdited(const QString& text);

    int fullRowsInView() const;
    int fullColsInView() const;
    // Viewport offset of a column or row, 64-bit because counts reach 2^31.
    qint64 colX(int col) const;
    qint64 rowY(int row) const;
    void updateScrollBars();
    void ensureCursorVisible();
    void placeEditor();
    void loadEditor();
    // Without selecting it, so the caret stays where the user types.
    void showCursorCellText();
    // What the cell editor holds for the cursor's cell: its text, or for a text too long to
    // edit in place its start and an ellipsis (`standIn` true).
    QString editorText(bool& standIn) const;
    void setEditorText(const QString& text, bool standIn);
    bool editorShowsCursorCell() const;
    void keepStandInSelected();
    bool cutStandIn(QKeyEvent* event);

    StringGridModel* model_;
    QLineEdit* editor_;
    TypedCharacters typed_;
    PressedKeys pressed_;
    KeyPressHandler keyPress_;
    KeyUpHandler keyUp_;
    int topRow_ = 1;
    int leftCol_ = 1;
    QPoint anchor_;
    QPoint corner_;
    bool dragging_ = false;
    // The cell editor holds a long text's start, not the text.
    bool standIn_ = false;
};

}  // namespace platform
