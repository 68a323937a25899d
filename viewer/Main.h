#pragma once

#include <QMainWindow>

class TEditorForm;

// The main window: the display, the controls that move the object, and its state.
class TVForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TVForm(QWidget* parent = nullptr);
    void setEditorForm(TEditorForm* editor) { EditorForm = editor; }

private:
    TEditorForm* EditorForm = nullptr;
};
