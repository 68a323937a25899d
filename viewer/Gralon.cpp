#include "editor/ObjectEditor.h"
#include "platform/Application.h"
#include "viewer/About.h"
#include "viewer/Main.h"

#include <QFile>

#include <memory>

int main(int argc, char** argv) {
    // Qt reads none of the command line, not even its own options; the program reads only
    // its first argument, a file to show.
    int argumentCount = 1;
    char* arguments[] = {argv[0], nullptr};
    platform::Application app(argumentCount, arguments);
    platform::Application::setDesktopFileName(QStringLiteral(GRALON_DESKTOP_ID));

    TVForm VForm;
    const std::unique_ptr<editor::ObjectEditor> EditorForm = editor::createEditorForm();
    TAboutForm AboutForm;
    VForm.setEditorForm(EditorForm.get());
    VForm.setAboutForm(&AboutForm);

    VForm.show();
    if (argc > 1) {
        VForm.showFileSoon(QFile::decodeName(argv[1]));
    }
    return platform::Application::exec();
}
