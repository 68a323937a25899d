/*
 * Stands in for the program's dialogs and answers them without a user. Each call first records
 * what would be shown, then runs the test's hook, and only then takes an answer from its queue. A
 * hook can therefore still supply the answer to the very dialog it is told about.
 */
#include "tests/support/ScriptedDialogs.h"

#include <QPrinter>

namespace support {

ScriptedDialogs::ScriptedDialogs() {
    platform::setDialogs(this);
}

ScriptedDialogs::~ScriptedDialogs() {
    platform::setDialogs(nullptr);
}

// The entry is in the list before the hook runs, so a hook that reads shown() or texts() finds the
// current dialog there too.
void ScriptedDialogs::record(Shown entry) {
    shown_.append(entry);
    if (onShown) {
        onShown(shown_.constLast());
    }
}

void ScriptedDialogs::warningBox(const QString& text) {
    record({Kind::WarningBox, QStringLiteral("Meldungsfenster"), text, {}});
}

bool ScriptedDialogs::warningYesNo(const QString& text) {
    record({Kind::WarningYesNo, QStringLiteral("Warnung"), text, {}});
    if (yesNoAnswers.empty()) {
        return false;
    }
    const bool answer = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return answer;
}

void ScriptedDialogs::warningOk(const QString& text) {
    record({Kind::WarningOk, QStringLiteral("Warnung"), text, {}});
}

void ScriptedDialogs::errorBox(const QString& caption, const QString& text) {
    record({Kind::ErrorBox, caption, text, {}});
}

// Open and save dialogs draw from this same queue, so answers must be queued in the order the
// dialogs appear. A queued nullopt is used up by the dialog it cancels.
std::optional<QString> ScriptedDialogs::nextFileAnswer() {
    if (fileAnswers.empty()) {
        return std::nullopt;
    }
    const bool chosen = fileAnswers.front().has_value();
    const QString name = fileAnswers.front().value_or(QString());
    fileAnswers.pop_front();
    if (!chosen) {
        return std::nullopt;
    }
    return name;
}

std::optional<QString> ScriptedDialogs::openFileName(const platform::FileDialogOptions& options) {
    record({Kind::OpenFile, QString(), QString(), options});
    return nextFileAnswer();
}

std::optional<platform::ChosenFile> ScriptedDialogs::saveFileName(
    const platform::FileDialogOptions& options) {
    record({Kind::SaveFile, QString(), QString(), options});
    const std::optional<QString> name = nextFileAnswer();
    if (!name) {
        return std::nullopt;
    }
    // The filter is taken only once a name is chosen. With file answers {nullopt, "b.obj"} and
    // filter answers {2}, the first save is cancelled and the second returns "b.obj" with filter
    // 2.
    int filter = 0;
    if (!saveFilterAnswers.empty()) {
        filter = saveFilterAnswers.front();
        saveFilterAnswers.pop_front();
    }
    return platform::ChosenFile{*name, filter};
}

bool ScriptedDialogs::choosePrinter(QPrinter& printer) {
    record({Kind::Print, QString(), QString(), {}});
    if (printAnswers.empty() || !printAnswers.front()) {
        // A queued nullopt must be removed here, or it would cancel every later print dialog as
        // well.
        if (!printAnswers.empty()) {
            printAnswers.pop_front();
        }
        return false;
    }
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(*printAnswers.front());
    printAnswers.pop_front();
    return true;
}

QStringList ScriptedDialogs::texts() const {
    QStringList result;
    for (const Shown& s : shown_) {
        if (s.kind != Kind::OpenFile && s.kind != Kind::SaveFile && s.kind != Kind::Print) {
            result.append(s.text);
        }
    }
    return result;
}

}  // namespace support
