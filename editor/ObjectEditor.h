#pragma once

// The object editor as the main window sees it: a dialog shown modally, and its tables.

#include "editor/ObjectTables.h"

#include <memory>

namespace editor {

class ObjectEditor {
public:
    virtual ~ObjectEditor() = default;

    // Shows the editor modally and returns its result: QDialog::Accepted only after OK's
    // check has passed.
    virtual int exec() = 0;

    // The tables as they stand; they outlive every showing.
    virtual const ObjectTables& tables() const = 0;
};

// The program's editor dialog EditorForm, hidden.
std::unique_ptr<ObjectEditor> createEditorForm();

}  // namespace editor
