#include "editor/Editor.h"
#include "platform/Application.h"
#include "viewer/Main.h"

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    TVForm vForm;
    TEditorForm editorForm;
    vForm.setEditorForm(&editorForm);
    vForm.show();
    return platform::Application::exec();
}
