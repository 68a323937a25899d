#include "editor/Editor.h"
#include "platform/Application.h"
#include "viewer/About.h"
#include "viewer/Main.h"

int main(int argc, char** argv) {
    platform::Application app(argc, argv);

    TVForm VForm;
    TEditorForm EditorForm;
    TAboutForm AboutForm;
    VForm.setEditorForm(&EditorForm);
    VForm.setAboutForm(&AboutForm);
    // Only the main window ends the program; closing the others just hides them.
    EditorForm.setAttribute(Qt::WA_QuitOnClose, false);
    AboutForm.setAttribute(Qt::WA_QuitOnClose, false);

    VForm.show();
    return platform::Application::exec();
}
