/*
 * Draws a scrolled text table and edits it through one line editor laid over the cursor cell. The
 * editor's keys reach eventFilter() first, which moves the cursor, hands typing to typed_ or lets
 * the editor have the key; an edit then goes to the model by onTextEdited(). The model's signals
 * come back to slots that refresh the editor, the view and the accessible reports. topRow_ and
 * leftCol_ hold the scroll position in whole cells; layout, painting and hit testing rest on them,
 * so they must be up to date before placeEditor() runs.
 */
#include "platform/grid/StringGrid.h"

#include "platform/ErrorHandler.h"
#include "platform/InputGate.h"
#include "platform/grid/StringGridAccessible.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <limits>

namespace platform {

namespace {

// Distance from one cell's left edge to the next, 30 + 1 = 31 pixels, and 18 + 1 = 19 for rows;
// the grid line is the last pixel of each pitch.
constexpr int kColPitch = StringGrid::kDefaultColWidth + StringGrid::kGridLineWidth;
constexpr int kRowPitch = StringGrid::kDefaultRowHeight + StringGrid::kGridLineWidth;
// Cell texts start this far from the cell's left edge, as the cell editor's text does.
constexpr int kTextIndent = 2;

// Up to `length` characters of a text whose start is `start` (one character more than that
// if it has them), with an ellipsis when the text goes on.
QString cutText(QString start, qsizetype length) {
    if (start.size() > length) {
        start.truncate(length);
        start.append(QChar(0x2026));
    }
    return start;
}

}  // namespace

StringGrid::StringGrid(int colCount, int rowCount, QWidget* parent)
    : QAbstractScrollArea(parent),
      model_(new StringGridModel(colCount, rowCount, this)),
      editor_(new QLineEdit(viewport())),
      typed_(editor_) {
    StringGridAccessible::installFactory();
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Columns have no bar: leftCol_ moves with the cursor, in ensureCursorVisible(), or when
    // updateScrollBars() clamps it.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);

    editor_->setObjectName(QStringLiteral("cellEditor"));
    editor_->setFrame(false);
    // No length limit: a cell text from a file may be of any length, and editing keeps it.
    editor_->setMaxLength(std::numeric_limits<int>::max());
    // Cells take typed text only: no paste by menu, drop or middle click (nor by key, below).
    editor_->setContextMenuPolicy(Qt::NoContextMenu);
    editor_->setAcceptDrops(false);
    editor_->installEventFilter(this);
    typed_.filter = [this](QChar& character) { offerTypedCharacter(character); };
    // Focus given to the grid goes to the editor, and the grid's hasFocus() then answers for the
    // editor.
    setFocusProxy(editor_);

    connect(model_, &StringGridModel::cellChanged, this, &StringGrid::onCellChanged);
    connect(model_, &StringGridModel::cursorMoved, this, &StringGrid::onCursorMoved);
    connect(model_, &StringGridModel::sizeChanged, this, &StringGrid::onSizeChanged);
    connect(model_, &StringGridModel::textsCleared, this, &StringGrid::onTextsCleared);
    connect(model_, &StringGridModel::textsReplaced, this, &StringGrid::onTextsReplaced);
    connect(editor_, &QLineEdit::textEdited, this, &StringGrid::onTextEdited);
    connect(editor_, &QLineEdit::selectionChanged, this, &StringGrid::keepStandInSelected);
    connect(editor_, &QLineEdit::cursorPositionChanged, this, &StringGrid::keepStandInSelected);

    topRow_ = model_->fixedRows();
    leftCol_ = model_->fixedCols();
    anchor_ = corner_ = QPoint(model_->col(), model_->row());
    updateScrollBars();
    placeEditor();
    loadEditor();
}

// Headers stay put and data columns shift by leftCol_: with one fixed column and leftCol_ 3,
// column 4 starts at 31 + (4 - 3) * 31 = 62. Columns scrolled out to the left get offsets under
// the headers or beyond, so callers must rule them out.
qint64 StringGrid::colX(int col) const {
    const int fixed = model_->fixedCols();
    if (col < fixed) {
        return qint64{col} * kColPitch;
    }
    return qint64{fixed} * kColPitch + (qint64{col} - leftCol_) * kColPitch;
}

qint64 StringGrid::rowY(int row) const {
    const int fixed = model_->fixedRows();
    if (row < fixed) {
        return qint64{row} * kRowPitch;
    }
    return qint64{fixed} * kRowPitch + (qint64{row} - topRow_) * kRowPitch;
}

QRect StringGrid::cellRect(int col, int row) const {
    if (!model_->contains(col, row)) {
        return {};
    }
    if ((col >= model_->fixedCols() && col < leftCol_) ||
        (row >= model_->fixedRows() && row < topRow_)) {
        return {};
    }
    const qint64 x = colX(col);
    const qint64 y = rowY(row);
    // This is also what makes the casts below fit: both offsets are now between 0 and the
    // viewport's size.
    if (x >= viewport()->width() || y >= viewport()->height()) {
        return {};
    }
    return QRect(static_cast<int>(x), static_cast<int>(y), kDefaultColWidth, kDefaultRowHeight);
}

// The inverse of colX() and rowY(). A grid line counts to the cell before it: with one fixed
// column and leftCol_ 3, x from 31 to 61 gives column 3 and 62 gives column 4. A miss on one axis
// makes both -1, so callers may test either.
QPoint StringGrid::cellAt(QPoint pos) const {
    if (pos.x() < 0 || pos.y() < 0) {
        return {-1, -1};
    }
    const auto index = [](int p, int fixed, int first, int count, int pitch) -> int {
        const int fixedEnd = fixed * pitch;
        const qint64 i = p < fixedEnd ? p / pitch : first + qint64{(p - fixedEnd) / pitch};
        return i < count ? static_cast<int>(i) : -1;
    };
    const int col = index(pos.x(), model_->fixedCols(), leftCol_, model_->colCount(), kColPitch);
    const int row = index(pos.y(), model_->fixedRows(), topRow_, model_->rowCount(), kRowPitch);
    if (col < 0 || row < 0) {
        return {-1, -1};
    }
    return {col, row};
}

// Rounds up, so a row cut off at the bottom counts: a height of 100 with one header leaves 81
// pixels, and (81 + 18) / 19 = 5 rows show. The clamp then allows for a table that ends sooner.
int StringGrid::rowsInView() const {
    const qint64 rest = viewport()->height() - qint64{model_->fixedRows()} * kRowPitch;
    const qint64 shown = rest > 0 ? (rest + kRowPitch - 1) / kRowPitch : 0;
    return static_cast<int>(std::clamp<qint64>(qint64{model_->rowCount()} - topRow_, 0, shown));
}

int StringGrid::colsInView() const {
    const qint64 rest = viewport()->width() - qint64{model_->fixedCols()} * kColPitch;
    const qint64 shown = rest > 0 ? (rest + kColPitch - 1) / kColPitch : 0;
    return static_cast<int>(std::clamp<qint64>(qint64{model_->colCount()} - leftCol_, 0, shown));
}

// Rounds down, unlike rowsInView(): the same 81 pixels hold 4 whole rows. The result is at least 1
// even in a tiny viewport, so that paging still moves.
int StringGrid::fullRowsInView() const {
    const int rest = viewport()->height() - model_->fixedRows() * kRowPitch;
    return std::max(1, rest / kRowPitch);
}

int StringGrid::fullColsInView() const {
    const int rest = viewport()->width() - model_->fixedCols() * kColPitch;
    return std::max(1, rest / kColPitch);
}

// Must run after a change of the table's or the viewport's size. The bar counts rows, not pixels,
// and ends where the last row is wholly in view: 100 rows, one of them a header, and room for 4
// give a range of 1 to 96. The value is read back because setRange() may have clamped it.
void StringGrid::updateScrollBars() {
    QScrollBar* bar = verticalScrollBar();
    const int fixed = model_->fixedRows();
    const int rows = fullRowsInView();
    const int last = static_cast<int>(std::max<qint64>(fixed, qint64{model_->rowCount()} - rows));
    bar->setRange(fixed, last);
    bar->setPageStep(rows);
    bar->setSingleStep(1);
    topRow_ = bar->value();

    const int fixedCols = model_->fixedCols();
    const int lastLeft = static_cast<int>(
        std::max<qint64>(fixedCols, qint64{model_->colCount()} - fullColsInView()));
    leftCol_ = std::clamp(leftCol_, fixedCols, lastLeft);
}

// The distances are not needed, as the new top row is read from the bar. The editor does not
// scroll by itself and must be moved along.
void StringGrid::scrollContentsBy(int, int) {
    topRow_ = verticalScrollBar()->value();
    placeEditor();
    viewport()->update();
}

// Scrolls by the least that brings the cursor cell wholly into view: with topRow_ 1 and 4 whole
// rows, row 7 makes row 4 the top one. Setting the bar's value leads to scrollContentsBy(), which
// updates topRow_ and repaints; a column move has no such path and asks for its own repaint at the
// end.
void StringGrid::ensureCursorVisible() {
    const int row = model_->row();
    if (row >= model_->fixedRows()) {
        const int rows = fullRowsInView();
        if (row < topRow_) {
            verticalScrollBar()->setValue(row);
        } else if (qint64{row} >= qint64{topRow_} + rows) {
            verticalScrollBar()->setValue(row - rows + 1);
        }
    }
    const int col = model_->col();
    const int oldLeft = leftCol_;
    if (col >= model_->fixedCols()) {
        const int cols = fullColsInView();
        if (col < leftCol_) {
            leftCol_ = col;
        } else if (qint64{col} >= qint64{leftCol_} + cols) {
            leftCol_ = col - cols + 1;
        }
    }
    placeEditor();
    if (leftCol_ != oldLeft) {
        viewport()->update();
    }
}

void StringGrid::placeEditor() {
    const QRect rect = cellRect(model_->col(), model_->row());
    if (rect.isNull()) {
        // Out of view but still open, so that it keeps the focus and the typing.
        editor_->setGeometry(-2 * kColPitch, -2 * kRowPitch, kDefaultColWidth, kDefaultRowHeight);
    } else {
        editor_->setGeometry(rect);
    }
}

QString StringGrid::editorText(bool& standIn) const {
    const QString start = model_->cellStart(model_->col(), model_->row(), kLongestEdited + 1);
    standIn = start.size() > kLongestEdited;
    return standIn ? cutText(start, kShownLength) : start;
}

// The flag is off while the text is replaced, because the editor's signals run
// keepStandInSelected() meanwhile. setText() does not emit textEdited(), so loading a text does
// not write it back to the model.
void StringGrid::setEditorText(const QString& text, bool standIn) {
    standIn_ = false;
    editor_->setText(text);  // which also forgets what undo would bring back
    standIn_ = standIn;
    keepStandInSelected();
}

void StringGrid::keepStandInSelected() {
    const qsizetype size = editor_->text().size();
    if (standIn_ && (editor_->selectionStart() != 0 || editor_->selectedText().size() != size)) {
        // The caret first, so that the editor shows the text's start.
        editor_->setSelection(static_cast<int>(size), -static_cast<int>(size));
    }
}

void StringGrid::loadEditor() {
    bool standIn = false;
    const QString text = editorText(standIn);
    setEditorText(text, standIn);
    if (!standIn) {
        editor_->selectAll();
    }
}

bool StringGrid::editorShowsCursorCell() const {
    if (!standIn_) {
        // Also a text typed beyond kLongestEdited: it stays in the editor as the user types.
        return model_->cellEquals(model_->col(), model_->row(), editor_->text());
    }
    // Compares only what is shown, so a long text that changes after its first 256 characters
    // needs no reload while it stays long.
    bool standIn = false;
    const QString text = editorText(standIn);
    return standIn && text == editor_->text();
}

void StringGrid::showCursorCellText() {
    if (!editorShowsCursorCell()) {
        bool standIn = false;
        const QString text = editorText(standIn);
        setEditorText(text, standIn);
    }
}

// The editor's own cut would put only the shown start and the ellipsis on the clipboard. The full
// text is copied before the cell is emptied; the editor follows when the model reports the change.
bool StringGrid::cutStandIn(QKeyEvent* event) {
    if (!standIn_ || !event->matches(QKeySequence::Cut)) {
        return false;
    }
    QGuiApplication::clipboard()->setText(model_->cell(model_->col(), model_->row()));
    model_->setCell(model_->col(), model_->row(), QString());
    return true;
}

void StringGrid::onCellChanged(int col, int row) {
    if (col == model_->col() && row == model_->row()) {
        showCursorCellText();
    }
    const QRect rect = cellRect(col, row);
    if (!rect.isNull()) {
        viewport()->update(rect);
    }
    StringGridAccessible::reportCellTextChanged(this, col, row);
}

// A cursor move drops the selected block, so mousePressEvent() sets its own corners after moving
// the cursor.
void StringGrid::onCursorMoved() {
    anchor_ = corner_ = QPoint(model_->col(), model_->row());
    ensureCursorVisible();
    loadEditor();
    viewport()->update();  // the selection collapsed
    if (hasFocus()) {
        StringGridAccessible::reportCurrentCellFocused(this);
    }
}

// The order counts: the scroll position is fitted to the new size, then the editor is placed by
// it. The text is reloaded only if the cursor's cell now holds another one, which otherwise spares
// the caret and the selection.
void StringGrid::onSizeChanged() {
    anchor_ = corner_ = QPoint(model_->col(), model_->row());
    updateScrollBars();
    placeEditor();
    if (!editorShowsCursorCell()) {
        loadEditor();
    }
    viewport()->update();
    StringGridAccessible::reportSizeChanged(this);
}

void StringGrid::onTextsReplaced() {
    showCursorCellText();
    viewport()->update();
    StringGridAccessible::reportAllTextsChanged(this);
}

void StringGrid::onTextsCleared() {
    if (!editor_->text().isEmpty()) {
        loadEditor();
    }
    viewport()->update();
    StringGridAccessible::reportAllTextsChanged(this);
}

void StringGrid::onTextEdited(const QString& text) {
    // A stand-in is all selected: what the editor holds now replaces the whole text.
    model_->setCell(model_->col(), model_->row(), text);
    // The scroll bar may have taken the cursor cell out of view while the editor kept the focus;
    // typing brings it back.
    ensureCursorVisible();
}

void StringGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
    placeEditor();
}

void StringGrid::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const QPalette& pal = palette();
    const int width = viewport()->width();
    const int height = viewport()->height();
    const int fixedCols = model_->fixedCols();
    const int fixedRows = model_->fixedRows();
    const QRect selected = selection();
    const bool block = selected.width() > 1 || selected.height() > 1;
    const QPen dataLine(pal.color(QPalette::Mid));
    const QPen fixedLine(pal.color(QPalette::Shadow));
    const QPen bevel(pal.color(QPalette::Light));

    // Steps from the last header to the scroll position: with one fixed row and topRow_ 40 the
    // rows go 0, 40, 41. Without headers the test never holds, and the loop starts at the scroll
    // position.
    const auto nextIndex = [](int i, int fixed, int first) {
        return i + 1 == fixed ? first : i + 1;
    };
    for (int row = fixedRows > 0 ? 0 : topRow_; row < model_->rowCount();
         row = nextIndex(row, fixedRows, topRow_)) {
        const qint64 y = rowY(row);
        if (y >= height) {
            break;
        }
        for (int col = fixedCols > 0 ? 0 : leftCol_; col < model_->colCount();
             col = nextIndex(col, fixedCols, leftCol_)) {
            const qint64 x = colX(col);
            if (x >= width) {
                break;
            }
            const QRect rect(static_cast<int>(x), static_cast<int>(y), kDefaultColWidth,
                             kDefaultRowHeight);
            const bool fixed = col < fixedCols || row < fixedRows;
            // The cursor cell stays plain within a block, as it is the one being edited.
            const bool highlighted = !fixed && block && selected.contains(col, row) &&
                                     !(col == model_->col() && row == model_->row());
            QPalette::ColorRole fill = QPalette::Base;
            QPalette::ColorRole ink = QPalette::Text;
            if (fixed) {
                fill = QPalette::Button;
                ink = QPalette::ButtonText;
            } else if (highlighted) {
                fill = QPalette::Highlight;
                ink = QPalette::HighlightedText;
            }
            painter.fillRect(rect, pal.color(fill));
            painter.setPen(pal.color(ink));
            painter.drawText(rect.adjusted(kTextIndent, 0, 0, 0),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                             cutText(model_->cellStart(col, row, kShownLength + 1), kShownLength));
            painter.setPen(fixed ? fixedLine : dataLine);
            painter.drawLine(rect.right() + 1, rect.top(), rect.right() + 1, rect.bottom() + 1);
            painter.drawLine(rect.left(), rect.bottom() + 1, rect.right() + 1, rect.bottom() + 1);
            if (fixed) {
                painter.setPen(bevel);
                painter.drawLine(rect.left(), rect.top(), rect.right(), rect.top());
                painter.drawLine(rect.left(), rect.top(), rect.left(), rect.bottom());
            }
        }
    }
}

void StringGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const QPoint cell = cellAt(event->position().toPoint());
    // Also catches (-1, -1), a press beyond the last cell.
    if (cell.x() < model_->fixedCols() || cell.y() < model_->fixedRows()) {
        return;
    }
    editor_->setFocus(Qt::MouseFocusReason);
    // Shift moves only the far corner; the cursor and the anchor stay.
    if (event->modifiers() & Qt::ShiftModifier) {
        corner_ = cell;
    } else {
        moveCursorTo(cell.x(), cell.y());
        anchor_ = corner_ = cell;
    }
    dragging_ = true;
    viewport()->update();
}

void StringGrid::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_ || !(event->buttons() & Qt::LeftButton)) {
        dragging_ = false;
        return;
    }
    const QPoint pos = event->position().toPoint();
    // A drag outside the viewport counts as one at its nearest edge, so it extends the block
    // without scrolling. The inner max() keeps the bounds in order for an empty viewport.
    const QPoint clamped(std::clamp(pos.x(), 0, std::max(0, viewport()->width() - 1)),
                         std::clamp(pos.y(), 0, std::max(0, viewport()->height() - 1)));
    QPoint cell = cellAt(clamped);
    if (cell.x() < 0) {
        // Beyond the last column or row: the block reaches to it.
        const QPoint last(model_->colCount() - 1, model_->rowCount() - 1);
        // Each axis is asked on its own, at 0 on the other, since cellAt() fails as a whole: in
        // column 3 below a last row 9 the answers are 3 and -1, which makes (3, 9).
        const QPoint inCols = cellAt(QPoint(clamped.x(), 0));
        const QPoint inRows = cellAt(QPoint(0, clamped.y()));
        cell =
            QPoint(inCols.x() < 0 ? last.x() : inCols.x(), inRows.y() < 0 ? last.y() : inRows.y());
    }
    cell.setX(std::max(cell.x(), model_->fixedCols()));
    cell.setY(std::max(cell.y(), model_->fixedRows()));
    if (cell != corner_) {
        corner_ = cell;
        viewport()->update();
    }
}

void StringGrid::mouseReleaseEvent(QMouseEvent* event) {
    dragging_ = false;
    event->accept();
}

// Limits are not applied here: Up in the first data row asks for the row above it and leaves the
// outcome to the model. The view follows from the model's signal.
void StringGrid::moveCursorTo(int col, int row) {
    model_->setCol(col);
    model_->setRow(row);
}

// Wraps at the ends of a row: in a table of 5 columns with one fixed, Tab at (4, 2) goes to (1,
// 3), and Shift+Tab there goes back.
void StringGrid::tabToNextCell(bool forward) {
    const StringGridModel& m = *model_;
    int col = m.col() + (forward ? 1 : -1);
    int row = m.row();
    if (col >= m.colCount()) {
        col = m.fixedCols();
        ++row;
    } else if (col < m.fixedCols()) {
        col = m.colCount() - 1;
        --row;
    }
    if (row < m.fixedRows() || row >= m.rowCount()) {
        // Tab at the last cell (Shift+Tab at the first) leaves the grid.
        focusNextPrevChild(forward);
        return;
    }
    moveCursorTo(col, row);
}

// Tells whether Left should leave the cell. A wholly selected text counts as both sides, so that
// the arrows go from cell to cell right after loadEditor(), and so does an empty text; a partial
// selection leaves the key to the editor.
bool StringGrid::caretAtLeftSide() const {
    const int start = editor_->selectionStart();
    if (start < 0) {
        return editor_->cursorPosition() == 0;
    }
    return start == 0 && editor_->selectionLength() == editor_->text().size();
}

bool StringGrid::caretAtRightSide() const {
    const int start = editor_->selectionStart();
    // With nothing selected selectionStart() is -1, and the caret alone decides.
    if (start < 0) {
        return editor_->cursorPosition() == editor_->text().size();
    }
    return start == 0 && editor_->selectionLength() == editor_->text().size();
}

// The handler works on a copy, which is taken over only if the handler ran to its end; otherwise
// the character becomes 0 and is dropped. Without a handler the character stays as it is.
void StringGrid::offerTypedCharacter(QChar& character) {
    if (!keyPress_) {
        return;
    }
    QChar key = character;
    bool done = false;
    runGuarded([&] {
        keyPress_(this, key);
        done = true;
    });
    character = done ? key : QChar(0);
}

// Takes the whole texts, not the shortened ones on show. A block of a, b over c, d gives a, tab,
// b, newline, c, tab, d, with no newline at the end.
QString StringGrid::selectionText() const {
    const QRect block = selection();
    QStringList lines;
    for (int row = block.top(); row <= block.bottom(); ++row) {
        QStringList cells;
        for (int col = block.left(); col <= block.right(); ++col) {
            cells.append(model_->cell(col, row));
        }
        lines.append(cells.join(u'\t'));
    }
    return lines.join(u'\n');
}

// matches() follows the platform's bindings, which differ for redo; the last two tests make Ctrl+Y
// and Ctrl+Shift+Z count on every platform.
bool StringGrid::isWindowEditCommand(const QKeyEvent& event) {
    const QKeyCombination keys = event.keyCombination();
    return event.matches(QKeySequence::Paste) || event.matches(QKeySequence::Copy) ||
           event.matches(QKeySequence::Undo) || event.matches(QKeySequence::Redo) ||
           keys == QKeyCombination(Qt::CTRL, Qt::Key_Y) ||
           keys == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z);
}

bool StringGrid::editorKeyPress(QKeyEvent* event) {
    if (isWindowEditCommand(*event)) {
        return true;  // cells take typed text only, whichever key would paste or undo
    }
    if (cutStandIn(event)) {
        return true;
    }
    const StringGridModel& m = *model_;
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool plain = !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    switch (event->key()) {
        case Qt::Key_Tab:
            if (!plain) {
                return false;
            }
            tabToNextCell(!(mods & Qt::ShiftModifier));
            return true;
        case Qt::Key_Backtab:
            if (!plain) {
                return false;
            }
            tabToNextCell(false);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return true;
        case Qt::Key_Up:
            moveCursorTo(m.col(), m.row() - 1);
            return true;
        case Qt::Key_Down:
            moveCursorTo(m.col(), m.row() + 1);
            return true;
        // Pages by whole rows and stops at the first data row: from row 3 with 4 whole rows, 3 - 4
        // = -1 becomes row 1 below one header.
        case Qt::Key_PageUp:
            moveCursorTo(m.col(), static_cast<int>(std::max<qint64>(
                                      m.fixedRows(), qint64{m.row()} - fullRowsInView())));
            return true;
        case Qt::Key_PageDown:
            moveCursorTo(m.col(), static_cast<int>(std::min<qint64>(
                                      m.rowCount() - 1, qint64{m.row()} + fullRowsInView())));
            return true;
        case Qt::Key_Left:
            if (plain && caretAtLeftSide()) {
                moveCursorTo(m.col() - 1, m.row());
                return true;
            }
            return false;
        case Qt::Key_Right:
            if (plain && caretAtRightSide()) {
                moveCursorTo(m.col() + 1, m.row());
                return true;
            }
            return false;
        // With Ctrl these go to the first or last data row of the same column; otherwise the
        // editor has them.
        case Qt::Key_Home:
        case Qt::Key_End:
            if (mods & Qt::ControlModifier) {
                moveCursorTo(m.col(),
                             event->key() == Qt::Key_Home ? m.fixedRows() : m.rowCount() - 1);
                return true;
            }
            return false;
        case Qt::Key_Escape:
            return false;  // types nothing ("\x1b"): it goes on to the dialog
        default:
            break;
    }
    return typed_.keyPress(event);
}

void StringGrid::editorKeyRelease(QKeyEvent* event) {
    // release() is asked first, so that pressed_ learns of the release even when no handler is
    // set.
    if (!pressed_.release(*event) || !keyUp_) {
        return;
    }
    int key = event->key();
    runGuarded([&] { keyUp_(this, key, event->modifiers()); });
}

bool StringGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched != editor_) {
        return QAbstractScrollArea::eventFilter(watched, event);
    }
    if (isKeyInput(event) && blockedByModalWindow(this)) {
        return true;  // dropped, as the window system drops it
    }
    switch (event->type()) {
        // Returned as handled but not accepted: the editor, which would claim the key for itself,
        // does not see the event.
        case QEvent::ShortcutOverride:
            // Not taken: the window's shortcut for it runs, not the cell editor's own.
            return isWindowEditCommand(*static_cast<QKeyEvent*>(event));
        case QEvent::KeyPress:
            // Noted before the key is handled and whatever becomes of it, so that its release can
            // be matched in editorKeyRelease().
            pressed_.press(*static_cast<QKeyEvent*>(event));
            if (editorKeyPress(static_cast<QKeyEvent*>(event))) {
                event->accept();  // handled here: it must not travel on to the dialog
                return true;
            }
            return false;
        case QEvent::InputMethod:
            return typed_.inputMethod(static_cast<QInputMethodEvent*>(event));
        case QEvent::KeyRelease:
            editorKeyRelease(static_cast<QKeyEvent*>(event));
            return false;
        case QEvent::FocusIn:
            if (QAccessible::isActive()) {
                // After the report of the cell editor's focus, which comes once this event is
                // handled: the reader is to settle on the cell.
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        if (hasFocus()) {
                            StringGridAccessible::reportCurrentCellFocused(this);
                        }
                    },
                    Qt::QueuedConnection);
            }
            return false;
        case QEvent::FocusOut:
            // A key still held may be released elsewhere; its press must not stay noted, or a
            // later release could be taken for its own.
            pressed_.clear();
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton;
        default:
            return false;
    }
}

}  // namespace platform
