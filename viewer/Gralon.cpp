#include "editor/Editor.h"
#include "platform/Application.h"
#include "viewer/About.h"
#include "viewer/Main.h"

int main(int /*argc*/, char** argv) {
    // The program reads no command line, not even Qt's own options.
    int argumentCount = 1;
    char* arguments[] = {argv[0], nullptr};
    platform::Application app(argumentCount, arguments);
    platform::Application::setDesktopFileName(QStringLiteral(GRALON_DESKTOP_ID));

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
