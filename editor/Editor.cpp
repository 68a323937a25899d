#include "editor/Editor.h"

TEditorForm::TEditorForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("EditorForm"));
    setWindowTitle(QStringLiteral("3D Editor"));
}
