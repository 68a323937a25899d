#pragma once

// What the program's command line asks for, read before any window exists: `--help` and
// `--version` answer on standard output, a wrong option is refused on standard error, and
// otherwise the program runs with Qt's own options and at most one file to show. Standard
// library only, so that the answer needs no display.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace viewer {

struct CommandLine {
    enum class Action { Run, ShowHelp, ShowVersion, Refuse };

    Action action = Action::Run;
    // Run: the arguments for Qt by their index, the program's name first, then each of Qt's
    // own options with its value as given. Nothing else reaches Qt, so no file name can be
    // taken for one of its options.
    std::vector<std::size_t> qtArguments;
    // Run: the index of the file to show; none when no file was given.
    std::optional<std::size_t> file;
    // Refuse: the one line for standard error, its end included.
    std::string error;
};

// The exit status of a command line that is refused.
constexpr int kUsageExitStatus = 2;

// Reads the arguments, the program's name first. Options may stand before or after the file;
// "--" ends them, so that every later argument is a file, whatever it begins with. The first
// of help, version or a fault decides.
CommandLine readCommandLine(std::span<const std::string_view> arguments);

// The text of `--help` and of `--version`, each ending with a line end.
std::string usageText();
std::string versionText();

}  // namespace viewer
