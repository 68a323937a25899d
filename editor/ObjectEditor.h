#pragma once

// The object editor as the main window sees it: a dialog shown modally, and its tables.

#include "formats/ObjectTables.h"

#include <QString>

#include <memory>
#include <optional>

namespace editor {

class ObjectEditor {
public:
    virtual ~ObjectEditor() = default;

    // Shows the editor modally and returns its result: QDialog::Accepted only after OK's
    // check has passed.
    virtual int exec() = 0;

    // The file given to the program: opens it into the tables as Open does, then checks
    // them as OK does. QDialog::Accepted, the editor unseen, when the check passes; else,
    // after the check's messages, the editor is shown modally on the tables so that the
    // user can correct them, and its result returned. Raises Open's error when Open refuses
    // the file; the tables are then as they were. QDialog::Rejected, nothing changed, when
    // the user calls the reading off; QDialog::Rejected too, the file in the tables, when
    // the user calls off the check of a big file.
    virtual int execOnFile(const QString& fileName) = 0;

    // The file dialog of the editor's Open, as Open runs it: the chosen file, or nothing
    // when the user cancelled. For a file to give to execOnFile.
    virtual std::optional<QString> chooseFileToOpen() = 0;

    // The tables as they stand; they outlive every showing.
    virtual const formats::ObjectTables& tables() const = 0;

    // The full name of the object file last opened or saved; empty before any and after New.
    virtual QString fileName() const = 0;
};

// The program's editor dialog EditorForm, hidden.
std::unique_ptr<ObjectEditor> createEditorForm();

}  // namespace editor
