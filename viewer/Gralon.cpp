#include "editor/ObjectEditor.h"
#include "platform/Application.h"
#include "viewer/About.h"
#include "viewer/Main.h"

#include <memory>

int main(int /*argc*/, char** argv) {
    // The program reads no command line, not even Qt's own options.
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
    return platform::Application::exec();
}
