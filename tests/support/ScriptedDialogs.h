#pragma once

// Dialogs for tests: every message is recorded in order, and questions and file dialogs
// take their answers from queues the test fills beforehand. While installed it replaces
// the real dialogs; the destructor puts them back.

#include "platform/Dialogs.h"

#include <QList>
#include <QString>

#include <deque>
#include <functional>
#include <optional>

namespace support {

class ScriptedDialogs : public platform::Dialogs {
public:
    enum class Kind { WarningBox, WarningYesNo, WarningOk, ErrorBox, OpenFile, SaveFile, Print };

    struct Shown {
        Kind kind;
        QString caption;
        QString text;
        platform::FileDialogOptions options;  // file dialogs only
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    void warningBox(const QString& text) override;
    bool warningYesNo(const QString& text) override;
    void warningOk(const QString& text) override;
    void errorBox(const QString& caption, const QString& text) override;
    std::optional<QString> openFileName(const platform::FileDialogOptions& options) override;
    std::optional<platform::ChosenFile> saveFileName(
        const platform::FileDialogOptions& options) override;
    // Prints into a PDF file, the next of printAnswers; none there: the user cancels.
    bool choosePrinter(QPrinter& printer) override;

    // Answers, used in order; an empty queue answers "&Nein" or Cancel.
    std::deque<bool> yesNoAnswers;
    std::deque<std::optional<QString>> fileAnswers;
    // The filter each save dialog that chooses a file reports, from 0; empty: the first.
    std::deque<int> saveFilterAnswers;
    // The PDF files that print dialogs print into, in order; nullopt cancels that dialog.
    std::deque<std::optional<QString>> printAnswers;
    // Runs while a message is "shown", as a modal box would let the event loop run.
    std::function<void(const Shown&)> onShown;

    const QList<Shown>& shown() const { return shown_; }
    // The texts of all messages (not file or print dialogs) in order.
    QStringList texts() const;
    void clear() { shown_.clear(); }

private:
    void record(Shown entry);
    std::optional<QString> nextFileAnswer();

    QList<Shown> shown_;
};

}  // namespace support
