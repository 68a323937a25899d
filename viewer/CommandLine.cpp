/*
 * Sorts the program's arguments in one pass into Qt's options, at most one file, or an early
 * answer: help, version or a refusal. The two option tables decide what counts as Qt's, and
 * arguments are recorded by index, so the caller keeps the strings. Any answer other than a run is
 * a fresh result, without the indices gathered up to then.
 */
#include "viewer/CommandLine.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>

namespace viewer {

namespace {

// Qt's own options (QApplication, QGuiApplication and the X11 platform), by their name
// without the leading dash; Qt takes them with one dash or two.
struct QtOption {
    std::string_view name;
    // When true, the next argument belongs to the option; readCommandLine passes both on and does
    // not take the value for a file.
    bool takesValue;
};

// Names are compared whole. One found neither here nor in the list with "=" below is refused and
// does not reach Qt.
constexpr QtOption kQtOptions[] = {
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"session", true},
    {"display", true},
    {"geometry", true},
    {"title", true},
    {"icon", true},
    {"name", true},
    {"visual", true},
    {"style", true},
    {"stylesheet", true},
    {"reverse", false},
    {"widgetcount", false},
    {"testability", false},
    {"nograb", false},
    {"dograb", false},
};

// Options that Qt takes with their value after "=" in the same argument.
constexpr std::string_view kQtOptionsWithEquals[] = {"style=", "stylesheet=", "qmljsdebugger="};

constexpr std::string_view kHelpHint = " (gralon --help zeigt die Optionen)\n";

// An argument as it is quoted in the one line of a refusal: control characters written as
// \xNN, so that the line stays one line.
std::string quoted(std::string_view argument) {
    std::string text = "„";
    for (const char c : argument) {
        // A plain char may be signed; without the cast, UTF-8 bytes from 0x80 up could count as
        // below 0x20 and be escaped.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            // Room for four characters and the terminating zero: byte 0x0A becomes \x0A.
            std::array<char, 5> escaped{};
            std::snprintf(escaped.data(), escaped.size(), "\\x%02X", byte);
            text += escaped.data();
        } else {
            text += c;
        }
    }
    return text + "“";
}

CommandLine refused(std::string text) {
    CommandLine line;
    line.action = CommandLine::Action::Refuse;
    line.error = "gralon: " + std::move(text) + std::string(kHelpHint);
    return line;
}

CommandLine answered(CommandLine::Action action) {
    CommandLine line;
    line.action = action;
    return line;
}

// The option's name without its dashes: "-style" and "--style" are both "style".
std::string_view optionName(std::string_view argument) {
    // Needs an argument that begins with a dash, or a character of the name is lost.
    // readCommandLine has dealt with files, "-" and "--" before it calls this.
    argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
    return argument;
}

}  // namespace

CommandLine readCommandLine(std::span<const std::string_view> arguments) {
    CommandLine line;
    // Without even a program name the defaults stand: run, nothing for Qt, no file.
    if (arguments.empty()) {
        return line;
    }
    // Index 0 is the program's name, which Qt expects in first place.
    line.qtArguments.push_back(0);
    bool options = true;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // "-" alone names a file, as it does for most programs.
        if (!options || !argument.starts_with('-') || argument == "-") {
            // With "a.obj b.obj" the first is kept and the refusal names b.obj.
            if (line.file) {
                return refused("eine Datei zu viel: " + quoted(argument));
            }
            line.file = i;
            continue;
        }
        if (argument == "--") {
            // From here on the test at the top of the loop takes each argument as a file, even
            // "--help" or another "--".
            options = false;
            continue;
        }
        // Answers at once, so later arguments go unchecked: "--help --foo" shows the help, "--foo
        // --help" is refused.
        if (argument == "-h" || argument == "--help") {
            return answered(CommandLine::Action::ShowHelp);
        }
        if (argument == "-v" || argument == "--version") {
            return answered(CommandLine::Action::ShowVersion);
        }
        const std::string_view name = optionName(argument);
        if (std::any_of(std::begin(kQtOptionsWithEquals), std::end(kQtOptionsWithEquals),
                        [&](std::string_view prefix) {
                            // At least one character must follow the "=". "-style=" fails here and
                            // is no whole name in kQtOptions either, so it is refused.
                            return name.starts_with(prefix) && name.size() > prefix.size();
                        })) {
            line.qtArguments.push_back(i);
            continue;
        }
        const auto* option = std::find_if(std::begin(kQtOptions), std::end(kQtOptions),
                                          [&](const QtOption& o) { return o.name == name; });
        if (option == std::end(kQtOptions)) {
            return refused("unbekannte Option " + quoted(argument));
        }
        line.qtArguments.push_back(i);
        if (option->takesValue) {
            if (i + 1 == arguments.size()) {
                return refused("der Option " + quoted(argument) + " fehlt ihr Wert");
            }
            // Stepping i makes the loop skip the value whatever it looks like: in "-title --help"
            // the second word is the title.
            line.qtArguments.push_back(++i);
        }
    }
    return line;
}

std::string usageText() {
    return "Aufruf: gralon [OPTION …] [--] [DATEI]\n"
           "Zeigt dreidimensionale Drahtgitterobjekte in Perspektive. Die DATEI, eine\n"
           "Objektdatei oder Wavefront OBJ (*.obj), wird gleich geöffnet und gezeigt.\n"
           "\n"
           "  -h, --help     diese Hilfe zeigen und enden\n"
           "  -v, --version  die Version zeigen und enden\n"
           "  --             Ende der Optionen: was folgt, ist die DATEI, auch wenn es\n"
           "                 mit „-“ beginnt\n"
           "\n"
           "Dazu nimmt gralon die Optionen von Qt, etwa -platform NAME, -style NAME oder\n"
           "-display ANZEIGE.\n";
}

std::string versionText() {
    return std::string("gralon ") + GRALON_VERSION + "\n";
}

}  // namespace viewer
