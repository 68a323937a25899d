/*
 * Builds a fixed-size dialog around two grids, one for points and one for lines, and ties keys,
 * buttons, clipboard and files to their models. A released key goes through the entry rules, which
 * may change a model; the model's signals refresh the undo buttons, and a cursor or focus move
 * closes the undo step unless grouping_ is set. New and Open replace both tables inside
 * recordWholeChange, so each is undone in one go. Reading, writing and long checks go through
 * runWithProgress, and on false the caller leaves without installing, committing or reporting
 * anything.
 */
#include "editor/Editor.h"

#include "editor/AcceptanceCheck.h"
#include "editor/CellPaste.h"
#include "editor/EntryRules.h"
#include "editor/ExamplesFolder.h"
#include "editor/TableSetup.h"
#include "formats/ObjectFile.h"
#include "formats/OpenedFile.h"
#include "formats/WavefrontObjWriter.h"
#include "platform/EdgedToolBar.h"
#include "platform/ErrorHandler.h"
#include "platform/FontSubstitutes.h"
#include "platform/InputGate.h"
#include "platform/KeyToolTip.h"
#include "platform/MnemonicClicks.h"
#include "platform/Pictures.h"
#include "platform/ProgressRunner.h"
#include "platform/WindowPlacement.h"
#include "platform/grid/StringGrid.h"
#include "platform/text/FileSaving.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QToolButton>

namespace {

constexpr int kClientWidth = 349;
constexpr int kClientHeight = 347;

// Save's second filter, after our own format.
constexpr int kWavefrontFilter = 1;

const QString kNewQuestion = QStringLiteral(
    "In den Zellen befinden sich noch Daten.\r"
    "Sind Sie sicher dass Sie ein neues Objekt eingeben möchten?");

const QString kOpening = QStringLiteral("Die Objektdatei wird gelesen …");
const QString kSaving = QStringLiteral("Die Objektdatei wird geschrieben …");
const QString kChecking = QStringLiteral("Die Tabellen werden geprüft …");

// The folder of a chosen file, where its dialog starts the next time.
QString folderOf(const QString& fileName) {
    return QFileInfo(fileName).absolutePath();
}

}  // namespace

TEditorForm::TEditorForm(QWidget* parent) : QDialog(parent) {
    // Only the main window ends the program; closing the editor just hides it.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Must come first: tables_, FormCreate and history_ all work on the models of the grids built
    // here.
    createComponents();
    tables_ = std::make_unique<editor::GridTables>(*StringGrid1->model(), *StringGrid2->model());
    platform::runGuarded([this] { FormCreate(this); });
    // From here on every change of the tables can be undone; the start state is no step.
    history_ = std::make_unique<editor::EditHistory>(*StringGrid1->model(), *StringGrid2->model());
    // Connects the model and focus signals last, because their slots call closeStep, which uses
    // history_ without testing it.
    createShortcuts();
    updateUndoButtons();
}

TEditorForm::~TEditorForm() {
    // Widgets going away move the focus and the cursors: nothing of this form may answer.
    disconnect(focusWatch_);
    // Qt deletes the child grids in the base class destructor, when history_ and the other members
    // are already gone. A signal arriving then would run a lambda on destroyed members.
    StringGrid1->model()->disconnect(this);
    StringGrid2->model()->disconnect(this);
    platform::runGuarded([this] { FormDestroy(this); });
}

int TEditorForm::exec() {
    // The qualified name is needed, as a plain exec() would call this override again.
    return QDialog::exec();
}

int TEditorForm::execOnFile(const QString& fileName) {
    if (!openFile(fileName)) {
        return QDialog::Rejected;
    }
    // No value means the user called a long check off, which ends the call like a reading that was
    // called off.
    const std::optional<bool> passed = checkTablesAndReport();
    if (!passed) {
        return QDialog::Rejected;
    }
    // Tables that pass are accepted without showing the dialog. Otherwise the file is already in
    // the tables, so exec() shows it for correction and the user's answer becomes the result.
    return *passed ? QDialog::Accepted : exec();
}

const formats::ObjectTables& TEditorForm::tables() const {
    // The reference points into the form and is valid only as long as the form lives.
    return *tables_;
}

std::unique_ptr<editor::ObjectEditor> editor::createEditorForm() {
    return std::make_unique<TEditorForm>();
}

// Each widget gets the form, the tool bar or a group box as its parent, so Qt deletes it; the
// member pointers own nothing.
void TEditorForm::createComponents() {
    setObjectName(QStringLiteral("EditorForm"));
    setWindowTitle(QStringLiteral("3D Editor"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowIcon(platform::picture("editor-icon.xpm"));
    setFixedSize(kClientWidth, kClientHeight);
    setFont(platform::msSansSerifPoints(8));

    ToolBar1 = new platform::EdgedToolBar(this, Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setGeometry(0, 0, kClientWidth, 29);
    // Its buttons draw their pictures at the tool bar's icon size, not at their own.
    ToolBar1->setIconSize(QSize(16, 16));
    // Each shows a picture only: its spoken name is for screen readers, its hint the tooltip.
    const auto toolButton = [this](QToolButton*& button, const char* name, const char* pic,
                                   const QString& spoken, const QString& hint, int left,
                                   int width) {
        // The parameter is a reference to the member pointer, so this sets New, Open and the
        // others themselves.
        button = new QToolButton(ToolBar1);
        button->setObjectName(QLatin1String(name));
        button->setIcon(platform::picture(pic));
        button->setIconSize(QSize(16, 16));
        button->setAccessibleName(spoken);
        button->setToolTip(hint);
        button->setAutoRaise(true);
        // A click leaves the focus in the cell being edited, so no focus change closes the step
        // and the focused grid stays the same.
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(left, 2, width, 23);
    };
    // Each button starts where the one before it ends: 0 + 25 = 25, 25 + 24 = 49, 49 + 24 = 73, 73
    // + 24 = 97. A changed width moves all that follow.
    toolButton(New, "New", "editor-new.xpm", QStringLiteral("Neu"),
               QStringLiteral("Neues Objekt erzeugen"), 0, 25);
    toolButton(Open, "Open", "editor-open.xpm", QStringLiteral("Öffnen"),
               QStringLiteral("Objekt laden"), 25, 24);
    toolButton(Save, "Save", "editor-save.xpm", QStringLiteral("Speichern"),
               QStringLiteral("Objekt Speichern als"), 49, 24);
    toolButton(Undo, "Undo", "editor-undo.xpm", QStringLiteral("Rückgängig"),
               QStringLiteral("Rückgängig"), 73, 24);
    toolButton(Redo, "Redo", "editor-redo.xpm", QStringLiteral("Wiederholen"),
               QStringLiteral("Wiederholen"), 97, 24);

    GroupBox1 = new QGroupBox(QStringLiteral("Punkt Koordinaten"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(16, 48, 162, 201);
    // Four columns, the row label and three coordinates, and two rows, the header and the input
    // row. The entry rules rely on this start: a point table of 2 rows counts as having no points.
    StringGrid1 = new platform::StringGrid(4, 2, GroupBox1);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setGeometry(8, 16, 145, 175);

    GroupBox2 = new QGroupBox(QStringLiteral("Linien"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setGeometry(200, 48, 131, 201);
    // One column fewer than the point table: the label and the two points that a line joins.
    StringGrid2 = new platform::StringGrid(3, 2, GroupBox2);
    StringGrid2->setObjectName(QStringLiteral("StringGrid2"));
    StringGrid2->setGeometry(8, 16, 114, 175);

    Button3 = new QPushButton(QStringLiteral("&Ok"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setGeometry(80, 288, 89, 33);
    Button3->setDefault(true);
    Button1 = new QPushButton(QStringLiteral("Abbrechen"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(176, 288, 89, 33);

    setTabOrder(ToolBar1, StringGrid1);
    setTabOrder(StringGrid1, StringGrid2);
    setTabOrder(StringGrid2, Button3);
    setTabOrder(Button3, Button1);

    for (platform::StringGrid* grid : {StringGrid1, StringGrid2}) {
        grid->setKeyPressHandler(
            [this](QObject* sender, QChar& key) { StringGridKeyPress(sender, key); });
        grid->setKeyUpHandler([this](QObject* sender, int& key, Qt::KeyboardModifiers shift) {
            StringGridKeyUp(sender, key, shift);
        });
    }
    using platform::guardedInput;
    connect(New, &QToolButton::clicked, this, guardedInput(New, [this](bool) { NewClick(New); }));
    connect(Open, &QToolButton::clicked, this,
            guardedInput(Open, [this](bool) { OpenClick(Open); }));
    connect(Save, &QToolButton::clicked, this,
            guardedInput(Save, [this](bool) { SaveClick(Save); }));
    connect(Undo, &QToolButton::clicked, this,
            guardedInput(Undo, [this](bool) { UndoClick(Undo); }));
    connect(Redo, &QToolButton::clicked, this,
            guardedInput(Redo, [this](bool) { RedoClick(Redo); }));
    connect(Button3, &QPushButton::clicked, this,
            guardedInput(Button3, [this](bool) { Button3Click(Button3); }));
    // Leaves without the acceptance check; the tables keep what was typed for the next showing.
    connect(Button1, &QPushButton::clicked, this,
            guardedInput(Button1, [this](bool) { reject(); }));
    new platform::MnemonicClicks(this);
}

void TEditorForm::setVisible(bool visible) {
    // hide() calls this virtual function, and so do accept() and reject() through it, which makes
    // it the one place to close the step. history_ is tested because closeStep needs it.
    if (!visible && history_) {
        closeStep();  // the typing of the last cell is a step, kept for the next showing
    }
    if (visible && !placed_) {
        // Centred on the screen the first time; afterwards where the user left it.
        platform::centreOnScreen(*this);
        placed_ = true;
    }
    // Comes after the placing, so the window first appears at its final position instead of
    // jumping there.
    QDialog::setVisible(visible);
}

void TEditorForm::FormCreate(QObject*) {
    FileLines = std::make_unique<platform::TextLines>();
    StringGrid1->model()->setRowLabelPrefix(QStringLiteral("P"));
    StringGrid2->model()->setRowLabelPrefix(QStringLiteral("L"));
    editor::writeHeaders(*StringGrid1->model(), *StringGrid2->model());
    // Serves only until the first file: openFile then sets the folder of the file it was given.
    OpenDialog1.initialDirectory = editor::examplesFolder();
}

void TEditorForm::FormDestroy(QObject*) {
    FileLines.reset();
}

void TEditorForm::StringGridKeyPress(QObject*, QChar& Key) {
    if (!editor::isCellKey(Key)) {
        // Key is a reference, so the caller sees 0 in place of the refused character.
        Key = QChar(0);
    }
}

void TEditorForm::StringGridKeyUp(QObject* Sender, int& Key, Qt::KeyboardModifiers) {
    const bool points = Sender == StringGrid1;
    // A sender other than StringGrid1 is taken for the line table.
    platform::StringGrid* grid = points ? StringGrid1 : StringGrid2;
    const bool enter = Key == Qt::Key_Return || Key == Qt::Key_Enter;
    {
        // Enter can add a row and move the cursor to it, and each move emits cursorMoved. With the
        // flag set those moves do not close the step, so the typed value and the new row are
        // undone together. The rollback restores the flag even when a rule raises.
        const QScopedValueRollback grouping(grouping_, true);
        editor::applyEntryRules(*grid->model(),
                                points ? formats::Table::Points : formats::Table::Lines,
                                StringGrid1->model()->rowCount(), enter);
    }
    if (enter) {
        closeStep();  // Enter confirms the cell, with the row it may have added
    }
}

void TEditorForm::NewClick(QObject*) {
    platform::StringGridModel& points = *StringGrid1->model();
    platform::StringGridModel& lines = *StringGrid2->model();
    // The order of the tests matters: tables without data need no reset, so the question is not
    // even asked.
    if (!editor::tablesHoldData(points, lines) || !platform::dialogs().warningYesNo(kNewQuestion)) {
        return;
    }
    history_->recordWholeChange([&] {
        FileLines->clear();
        editor::resetTables(points, lines);
    });
    // Reached only when the reset went through. If it raises, recordWholeChange passes the error
    // on and the old name stays with the old tables.
    fileName_.clear();
    // The step is stored only after the change has returned, so the refreshes that the model's
    // signals caused during the reset came too early to show it.
    updateUndoButtons();
}

void TEditorForm::OpenClick(QObject*) {
    const std::optional<QString> fileName = chooseFileToOpen();
    if (!fileName) {
        return;
    }
    // The result can be ignored here, as a reading that was called off leaves the tables
    // unchanged.
    openFile(*fileName);
}

std::optional<QString> TEditorForm::chooseFileToOpen() {
    OpenDialog1.filter = QStringLiteral("Objektdaten (*.obj)|*.obj");
    OpenDialog1.defaultExtension = QStringLiteral("obj");
    return platform::dialogs().openFileName(OpenDialog1);
}

bool TEditorForm::openFile(const QString& fileName) {
    // Set before the file is opened, so the next dialog starts in this folder even if the reading
    // fails or is called off.
    OpenDialog1.initialDirectory = folderOf(fileName);
    QFile file(fileName);
    platform::TextLines::openForReading(file);
    // The file is read on another thread; the tables change only here, once it has all
    // been read.
    formats::OpenedFile opened;
    if (!platform::runWithProgress(this, kOpening, [&](platform::WorkProgress& progress) {
            opened = formats::readFileToOpen(file, &progress);
        })) {
        // Nothing has been installed yet, so the tables, the history and fileName_ all stay as
        // they were.
        return false;
    }
    history_->recordWholeChange(
        [&] { formats::installOpenedFile(opened, *StringGrid1->model(), *StringGrid2->model()); });
    // Set after the tables hold the new content, so an error while installing does not give the
    // old tables the new file's name.
    fileName_ = fileName;
    updateUndoButtons();
    return true;
}

void TEditorForm::SaveClick(QObject*) {
    // Whatever ends the save, memory running out included, the lines go back.
    const auto emptyLines = qScopeGuard([this] { FileLines->clear(); });
    // FileLines holds text only during this call: it is filled here, read by the writer of our own
    // format and emptied by the guard on every way out, a cancelled dialog included.
    formats::writeTablesToLines(*StringGrid1->model(), *StringGrid2->model(), *FileLines);
    SaveDialog1.filter = QStringLiteral("Objectdata (*.obj)|*.obj|Wavefront OBJ (*.obj)|*.obj");
    SaveDialog1.defaultExtension = QStringLiteral("obj");
    SaveDialog1.confirmOverwrite = true;
    const std::optional<platform::ChosenFile> chosen =
        platform::dialogs().saveFileName(SaveDialog1);
    if (!chosen) {
        return;
    }
    SaveDialog1.initialDirectory = folderOf(chosen->name);
    // Both filters use the extension obj, so the file name cannot tell the formats apart. The
    // index counts from 0, which makes 1 the second entry of the filter string.
    const bool wavefront = chosen->filterIndex == kWavefrontFilter;
    // Written on another thread; the file is replaced only here, once all is written.
    platform::FileSaving saving(chosen->name);
    if (platform::runWithProgress(this, kSaving, [&](platform::WorkProgress& progress) {
            saving.write([&](const platform::ByteSink& sink) {
                if (wavefront) {
                    formats::writeTablesAsWavefront(*tables_, sink, &progress);
                } else {
                    FileLines->writeTo(sink, &progress);
                }
            });
        })) {
        // When the writing is called off this is skipped, so the chosen file is not replaced and
        // fileName_ keeps its earlier value.
        saving.commit();
        fileName_ = chosen->name;
    }
}

void TEditorForm::Button3Click(QObject*) {
    // A check that was called off gives no value and counts as not passed, so the dialog stays
    // open.
    if (checkTablesAndReport().value_or(false)) {
        accept();
    } else {
        setResult(0);
    }
}

std::optional<bool> TEditorForm::checkTablesAndReport() {
    const platform::StringGridModel& points = *StringGrid1->model();
    const platform::StringGridModel& lines = *StringGrid2->model();
    const auto report = [](const editor::AcceptanceMessage& message) {
        if (message.form == editor::AcceptanceMessage::Form::WarningBox) {
            platform::dialogs().warningBox(message.text);
        } else {
            platform::dialogs().warningOk(message.text);
        }
    };
    if (!editor::checkTakesLong(points, lines)) {
        // Small tables are checked at once on this thread, and report shows each message while the
        // check runs.
        return editor::checkTables(points, lines, report);
    }
    // The faults are found on another thread, behind the progress that the load after OK
    // carries on; their messages, which wait for the user, come after, in the same order.
    editor::AcceptanceFaults found;
    // The other thread only reads the tables, through const references, and fills found. This
    // thread looks at found after the run has ended.
    if (!platform::runWithProgress(this, kChecking, [&](platform::WorkProgress& progress) {
            found = editor::findAcceptanceFaults(points, lines, &progress);
        })) {
        // No value, rather than false: execOnFile opens the dialog on false, but ends when the
        // user called the check off.
        return std::nullopt;
    }
    for (const editor::AcceptanceFault& fault : found.faults) {
        report(editor::messageOf(fault));
    }
    return found.passed;
}

// ---- Keys, undo and redo, paste and copy ---------------------------------------------------

void TEditorForm::createShortcuts() {
    using platform::guardedInput;
    const auto shortcut = [this](const QKeySequence& keys, QToolButton* button) {
        auto* s = new QShortcut(keys, this);
        // Exactly as a click: the button's own handler, and nothing while it is disabled.
        connect(s, &QShortcut::activated, button, [button] { button->click(); });
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_N), New);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_O), Open);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_S), Save);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), Undo);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), Redo);
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), Redo);
    new platform::KeyToolTip(New, QStringLiteral("Strg+N"));
    new platform::KeyToolTip(Open, QStringLiteral("Strg+O"));
    new platform::KeyToolTip(Save, QStringLiteral("Strg+S"));
    new platform::KeyToolTip(Undo, QStringLiteral("Strg+Z"));
    // Names only one of the two shortcuts for Redo; Ctrl+Shift+Z works as well.
    new platform::KeyToolTip(Redo, QStringLiteral("Strg+Y"));

    auto* paste = new QShortcut(QKeySequence::Paste, this);
    // The grid is looked up when the keys are pressed, not when the shortcut is made. With no grid
    // focused the handler gets null, its cast gives null and nothing happens.
    connect(paste, &QShortcut::activated, this,
            guardedInput(this, [this] { StringGridPaste(focusedGrid()); }));
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this,
            guardedInput(this, [this] { StringGridCopy(focusedGrid()); }));

    for (platform::StringGrid* grid : {StringGrid1, StringGrid2}) {
        platform::StringGridModel* model = grid->model();
        // Moving to another cell confirms the one left: its typing is one step.
        connect(model, &platform::StringGridModel::cursorMoved, this, [this] {
            if (!grouping_) {
                closeStep();
            }
        });
        for (auto signal :
             {&platform::StringGridModel::sizeChanged, &platform::StringGridModel::textsCleared,
              &platform::StringGridModel::textsReplaced}) {
            connect(model, signal, this, [this] { updateUndoButtons(); });
        }
        // Connected apart from the loop above because this signal carries two arguments, so its
        // pointer type does not fit into that list.
        connect(model, &platform::StringGridModel::cellChanged, this,
                [this](int, int) { updateUndoButtons(); });
    }
    // The signal reports focus changes in the whole program, so isCell picks out the two cell
    // editors. Going from one table to the other closes the step once; a move between two buttons
    // leaves it open. The connection is kept for the destructor to cut.
    focusWatch_ =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
            const auto isCell = [this](const QWidget* w) {
                return w != nullptr &&
                       (w == StringGrid1->cellEditor() || w == StringGrid2->cellEditor());
            };
            // Leaving a table confirms its cell too.
            if (!grouping_ && old != now && (isCell(old) || isCell(now))) {
                closeStep();
            }
        });
}

void TEditorForm::closeStep() {
    history_->closeStep();
    // Closing a step can change what there is to undo, so the buttons follow at once.
    updateUndoButtons();
}

platform::StringGrid* TEditorForm::focusedGrid() const {
    const QWidget* focus = QApplication::focusWidget();
    for (platform::StringGrid* grid : {StringGrid1, StringGrid2}) {
        // The focus can sit on the grid itself or on the editor of its cell, and both count as
        // that table.
        if (focus != nullptr && (focus == grid || focus == grid->cellEditor())) {
            return grid;
        }
    }
    return nullptr;
}

void TEditorForm::updateUndoButtons() {
    // The enabled state set here also governs the keyboard, since the shortcuts click these
    // buttons and a disabled button ignores click().
    if (history_) {
        Undo->setEnabled(history_->canUndo());
        Redo->setEnabled(history_->canRedo());
    }
}

void TEditorForm::showChangedTable(std::optional<formats::Table> table) {
    updateUndoButtons();
    // Without a table nothing was undone or redone, and the focus stays where it is. grouping_ is
    // false again by now, so setFocus may close a step, but that step is empty and is not kept.
    if (table && isVisible()) {
        (*table == formats::Table::Points ? StringGrid1 : StringGrid2)->setFocus();
    }
}

void TEditorForm::UndoClick(QObject*) {
    std::optional<formats::Table> changed;
    {
        // Putting cells back can move the cursor. Without the flag cursorMoved would call
        // history_->closeStep() in the middle of undo().
        const QScopedValueRollback grouping(grouping_, true);
        changed = history_->undo();
    }
    showChangedTable(changed);
}

void TEditorForm::RedoClick(QObject*) {
    std::optional<formats::Table> changed;
    {
        // Needed for the same reason as in UndoClick, and dropped again before showChangedTable
        // moves the focus.
        const QScopedValueRollback grouping(grouping_, true);
        changed = history_->redo();
    }
    showChangedTable(changed);
}

void TEditorForm::StringGridPaste(QObject* Sender) {
    auto* grid = qobject_cast<platform::StringGrid*>(Sender);
    if (grid == nullptr) {
        return;
    }
    const QList<QStringList> rows = editor::pastedRows(QGuiApplication::clipboard()->text());
    if (rows.isEmpty()) {
        return;
    }
    // Ends the typing that came before, so undoing the paste does not take that typing away too.
    closeStep();
    std::optional<QString> refused;
    {
        const QScopedValueRollback grouping(grouping_, true);
        // The row count is the point table's even when pasting lines, because it decides which
        // point numbers exist.
        refused = editor::pasteIntoTable(
            *grid->model(), grid == StringGrid1 ? formats::Table::Points : formats::Table::Lines,
            StringGrid1->model()->rowCount(), rows);
    }
    if (refused) {
        platform::dialogs().warningBox(*refused);
        return;
    }
    closeStep();  // the whole block is one step
    updateUndoButtons();
}

void TEditorForm::StringGridCopy(QObject* Sender) {
    // With no grid focused the clipboard keeps its content.
    if (auto* grid = qobject_cast<platform::StringGrid*>(Sender)) {
        QGuiApplication::clipboard()->setText(grid->selectionText());
    }
}
