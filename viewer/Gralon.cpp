/*
 * Decides from the command line whether to print an answer and leave or to open the windows. For a
 * run it gives Qt a reduced argument list, creates the three forms, links editor and about box to
 * the viewer and enters the event loop, whose result becomes the exit status.
 */
#include "editor/ObjectEditor.h"
#include "platform/Application.h"
#include "platform/text/FileNames.h"
#include "viewer/About.h"
#include "viewer/CommandLine.h"
#include "viewer/Main.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The text on the stream; a text that cannot be written all fails the run.
int answer(const std::string& text, std::FILE* stream, int status) {
    // fputs may only fill the buffer; the flush brings a failed write to light.
    const bool written = std::fputs(text.c_str(), stream) >= 0 && std::fflush(stream) == 0;
    return written ? status : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Read before Qt starts: the answers need no display, and no window opens.
    const std::vector<std::string_view> given(argv, argv + argc);
    const viewer::CommandLine line = viewer::readCommandLine(given);
    switch (line.action) {
        case viewer::CommandLine::Action::ShowHelp:
            return answer(viewer::usageText(), stdout, 0);
        case viewer::CommandLine::Action::ShowVersion:
            return answer(viewer::versionText(), stdout, 0);
        case viewer::CommandLine::Action::Refuse:
            return answer(line.error, stderr, viewer::kUsageExitStatus);
        case viewer::CommandLine::Action::Run:
            break;
    }

    // Qt is given its own options only.
    std::vector<char*> qtArguments;
    for (const std::size_t i : line.qtArguments) {
        qtArguments.push_back(argv[i]);
    }
    // Counted before the closing null pointer is added, since argc does not include it.
    int qtArgumentCount = static_cast<int>(qtArguments.size());
    qtArguments.push_back(nullptr);
    // Qt's application object goes on referring to the count and the array, so both are locals
    // declared before it and outlive it.
    platform::Application app(qtArgumentCount, qtArguments.data());
    platform::Application::setDesktopFileName(QStringLiteral(GRALON_DESKTOP_ID));

    TVForm VForm;
    const std::unique_ptr<editor::ObjectEditor> EditorForm = editor::createEditorForm();
    TAboutForm AboutForm;
    VForm.setEditorForm(EditorForm.get());
    VForm.setAboutForm(&AboutForm);

    VForm.show();
    if (line.file) {
        VForm.showFileSoon(platform::fileNameFromBytes(argv[*line.file]));
    }
    return platform::Application::exec();
}
