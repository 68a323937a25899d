/*
 * Feeds argument lists to viewer::readCommandLine and checks its decision: run, show help or
 * version, or refuse with a message. The reader answers with positions in the list rather than
 * texts, so the test looks the arguments up again before comparing. Cases sit in a table that one
 * test walks through; a second test checks the version and usage texts.
 */
#include "viewer/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using Action = viewer::CommandLine::Action;

// One command line and what must come of it. forQt and file are compared only when the action is
// Run.
struct Case {
    const char* what;
    // These views point into string literals, which live as long as the program.
    std::vector<std::string_view> arguments;  // after the program's name
    Action action;
    std::vector<std::string_view> forQt;  // after the program's name
    // A plain pointer, so that no file (nullptr) stays distinct from an empty argument taken as a
    // file ("").
    const char* file;                     // nullptr: none
    std::string error;
};

// Must stay above kCases, whose messages are built from it: objects in one source file are
// initialised in the order of their definition.
const std::string kHint = " (gralon --help zeigt die Optionen)\n";

// Arguments are judged from left to right, and the first help, version or fault settles the
// outcome: "--version --bogus" shows the version, "-x --help" is refused. An option that takes a
// value swallows the next argument whatever it looks like, even "--". Error messages stay on one
// line, so a line end inside an option appears as \x0A.
const Case kCases[] = {
    {"nothing", {}, Action::Run, {}, nullptr, ""},
    {"a file", {"würfel.obj"}, Action::Run, {}, "würfel.obj", ""},
    {"help", {"--help"}, Action::ShowHelp, {}, nullptr, ""},
    {"help, short", {"-h"}, Action::ShowHelp, {}, nullptr, ""},
    {"version", {"--version"}, Action::ShowVersion, {}, nullptr, ""},
    {"version, short", {"-v"}, Action::ShowVersion, {}, nullptr, ""},
    {"help after a file", {"a.obj", "--help"}, Action::ShowHelp, {}, nullptr, ""},
    {"the first answer decides", {"--version", "--bogus"}, Action::ShowVersion, {}, nullptr, ""},
    {"an unknown option",
     {"--bogus"},
     Action::Refuse,
     {},
     nullptr,
     "gralon: unbekannte Option „--bogus“" + kHint},
    {"an unknown short option",
     {"-x", "a.obj"},
     Action::Refuse,
     {},
     nullptr,
     "gralon: unbekannte Option „-x“" + kHint},
    {"a fault before help",
     {"-x", "--help"},
     Action::Refuse,
     {},
     nullptr,
     "gralon: unbekannte Option „-x“" + kHint},
    {"an option whose line end would break the line",
     {"-a\nb"},
     Action::Refuse,
     {},
     nullptr,
     "gralon: unbekannte Option „-a\\x0Ab“" + kHint},
    {"\"--\" before a name with a dash", {"--", "-file.obj"}, Action::Run, {}, "-file.obj", ""},
    {"\"--\" makes help a file", {"--", "--help"}, Action::Run, {}, "--help", ""},
    {"\"--\" twice: the second is a file", {"--", "--"}, Action::Run, {}, "--", ""},
    {"\"-\" alone is a file", {"-"}, Action::Run, {}, "-", ""},
    {"an empty argument is a file", {""}, Action::Run, {}, "", ""},
    {"two files",
     {"a.obj", "b.obj"},
     Action::Refuse,
     {},
     nullptr,
     "gralon: eine Datei zu viel: „b.obj“" + kHint},
    {"a second file after \"--\"",
     {"a.obj", "--", "-b.obj"},
     Action::Refuse,
     {},
     nullptr,
     "gralon: eine Datei zu viel: „-b.obj“" + kHint},
    {"Qt's options with their values, around the file",
     {"-platform", "offscreen", "a.obj", "-style", "fusion"},
     Action::Run,
     {"-platform", "offscreen", "-style", "fusion"},
     "a.obj",
     ""},
    {"Qt's options with two dashes",
     {"--platform", "xcb", "--reverse"},
     Action::Run,
     {"--platform", "xcb", "--reverse"},
     nullptr,
     ""},
    {"Qt's options with \"=\"",
     {"-style=fusion", "--stylesheet=a.qss", "-qmljsdebugger=port:1"},
     Action::Run,
     {"-style=fusion", "--stylesheet=a.qss", "-qmljsdebugger=port:1"},
     nullptr,
     ""},
    {"X11's options",
     {"-display", ":1", "-geometry", "640x480", "-name", "g", "-nograb"},
     Action::Run,
     {"-display", ":1", "-geometry", "640x480", "-name", "g", "-nograb"},
     nullptr,
     ""},
    {"a value that looks like an option",
     {"-qwindowtitle", "-x", "a.obj"},
     Action::Run,
     {"-qwindowtitle", "-x"},
     "a.obj",
     ""},
    {"a value is taken before \"--\"",
     {"-style", "--", "a.obj"},
     Action::Run,
     {"-style", "--"},
     "a.obj",
     ""},
    {"no Qt option after \"--\"", {"--", "-platform"}, Action::Run, {}, "-platform", ""},
    {"a Qt option without its value",
     {"a.obj", "-platform"},
     Action::Refuse,
     {},
     nullptr,
     "gralon: der Option „-platform“ fehlt ihr Wert" + kHint},
    {"\"=\" with nothing after it",
     {"-style="},
     Action::Refuse,
     {},
     nullptr,
     "gralon: unbekannte Option „-style=“" + kHint},
    {"a Qt option's name as a prefix",
     {"-platformx"},
     Action::Refuse,
     {},
     nullptr,
     "gralon: unbekannte Option „-platformx“" + kHint},
};

}  // namespace

TEST(CommandLine, ReadsEachCase) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // The program's name takes position 0, so a case's first argument is number 1.
        std::vector<std::string_view> arguments{"/usr/bin/gralon"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const viewer::CommandLine line = viewer::readCommandLine(arguments);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.error, c.error);
        if (c.action != Action::Run) {
            continue;
        }
        std::vector<std::string_view> forQt;
        // For "-platform offscreen a.obj -style fusion" the positions are 0, 1, 2, 4 and 5, and
        // the file is number 3. at() throws on a position outside the list, which fails the test
        // instead of reading past the end.
        for (const std::size_t i : line.qtArguments) {
            forQt.push_back(arguments.at(i));
        }
        // Qt's list must begin with the program's name as well, as an argument vector does.
        std::vector<std::string_view> expected{"/usr/bin/gralon"};
        expected.insert(expected.end(), c.forQt.begin(), c.forQt.end());
        EXPECT_EQ(forQt, expected);
        // ASSERT, not EXPECT: the file's position is dereferenced below and must exist by then. A
        // mismatch ends the whole test, so later cases are not run.
        ASSERT_EQ(line.file.has_value(), c.file != nullptr);
        if (c.file != nullptr) {
            EXPECT_EQ(arguments.at(*line.file), c.file);
        }
    }
}

TEST(CommandLine, AnswersInGerman) {
    EXPECT_EQ(viewer::versionText(), "gralon 1.0\n");
    const std::string usage = viewer::usageText();
    EXPECT_TRUE(usage.starts_with("Aufruf: gralon [OPTION …] [--] [DATEI]\n")) << usage;
    // The spaces around the last entry make it match the line for "--" itself; without them
    // "--help" would already satisfy the search.
    for (const char* option : {"--help", "--version", "  --  "}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
    EXPECT_EQ(usage.back(), '\n');
}
