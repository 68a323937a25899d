#pragma once

#include <QDialog>

// The object editor: point and line tables, object files and the acceptance check.
class TEditorForm : public QDialog {
    Q_OBJECT
public:
    explicit TEditorForm(QWidget* parent = nullptr);
};
