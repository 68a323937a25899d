#pragma once

#include "editor/EditHistory.h"
#include "editor/GridTables.h"
#include "editor/ObjectEditor.h"
#include "platform/Dialogs.h"
#include "platform/text/TextLines.h"

#include <QDialog>

#include <memory>
#include <optional>

class QGroupBox;
class QPushButton;
class QToolButton;

namespace platform {
class EdgedToolBar;
class StringGrid;
}  // namespace platform

// The object editor: the point table and the line table with their entry rules, object
// files, and the acceptance check of OK. It lives for the whole run; every showing shows
// the tables as they were left.
class TEditorForm : public QDialog, public editor::ObjectEditor {
    Q_OBJECT
public:
    explicit TEditorForm(QWidget* parent = nullptr);
    ~TEditorForm() override;

    int exec() override;
    int execOnFile(const QString& fileName) override;
    std::optional<QString> chooseFileToOpen() override;
    const formats::ObjectTables& tables() const override;
    QString fileName() const override { return fileName_; }

    void setVisible(bool visible) override;

private:
    void createComponents();

    platform::EdgedToolBar* ToolBar1;
    QToolButton* New;
    QToolButton* Open;
    QToolButton* Save;
    QToolButton* Undo;
    QToolButton* Redo;
    QGroupBox* GroupBox1;
    platform::StringGrid* StringGrid1;
    QGroupBox* GroupBox2;
    platform::StringGrid* StringGrid2;
    QPushButton* Button3;
    QPushButton* Button1;
    platform::FileDialogOptions OpenDialog1;
    platform::FileDialogOptions SaveDialog1;

    void FormCreate(QObject* Sender);
    void FormDestroy(QObject* Sender);
    void StringGridKeyPress(QObject* Sender, QChar& Key);
    void StringGridKeyUp(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void NewClick(QObject* Sender);
    void OpenClick(QObject* Sender);
    void SaveClick(QObject* Sender);
    void Button3Click(QObject* Sender);
    // Undo and redo of the tables' changes; pasting a block into the table with the focus
    // and copying its selected block.
    void UndoClick(QObject* Sender);
    void RedoClick(QObject* Sender);
    void StringGridPaste(QObject* Sender);
    void StringGridCopy(QObject* Sender);

    void createShortcuts();
    // The grid whose cell editor has the focus, or none.
    platform::StringGrid* focusedGrid() const;
    // After an undo or redo: the table that changed takes the focus, its cursor on the cell.
    void showChangedTable(std::optional<formats::Table> table);
    void updateUndoButtons();
    // Ends the history's step being recorded.
    void closeStep();

    // Open after its dialog: the file into the tables, or its error with the tables kept.
    // False when the user called the reading off; the tables are then as they were.
    bool openFile(const QString& fileName);
    // OK's check with its messages; whether both tables passed.
    // OK's check with its messages: true when the tables pass, none when the user called a
    // long check off.
    std::optional<bool> checkTablesAndReport();

    std::unique_ptr<platform::TextLines> FileLines;
    std::unique_ptr<editor::GridTables> tables_;
    std::unique_ptr<editor::EditHistory> history_;
    // While a handler changes the tables in several moves (the entry rules with a row's
    // growth, a paste, an undo), a cursor move does not end the step.
    bool grouping_ = false;
    QMetaObject::Connection focusWatch_;
    bool placed_ = false;
    QString fileName_;
};
