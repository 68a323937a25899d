#pragma once

// The seam through which the program talks to the user in message boxes and file
// dialogs: QtDialogs shows real ones; tests install a double that answers and records.
// In every text, "\r" starts a new line.

#include <QString>

#include <optional>

class QPrinter;

namespace platform {

struct FileDialogOptions {
    // "Description (*.ext)|*.ext", or several such pairs joined by "|"; the first is shown
    // first.
    QString filter;
    QString defaultExtension;  // appended to a name typed without one
    QString initialDirectory;  // empty: the dialog's own choice
    bool confirmOverwrite = false;
    // Save dialogs: the default extension is that of the filter chosen, not defaultExtension.
    bool extensionFromFilter = false;
};

// A file chosen in a save dialog, and which filter of the dialog's list was chosen with it.
struct ChosenFile {
    QString name;         // full name
    int filterIndex = 0;  // 0 for the first
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // "Meldungsfenster", warning icon, one OK button.
    virtual void warningBox(const QString& text) = 0;
    // "Warnung", warning icon, "&Ja" (default) and "&Nein" (cancel); true for "&Ja".
    virtual bool warningYesNo(const QString& text) = 0;
    // "Warnung", warning icon, one "OK" button.
    virtual void warningOk(const QString& text) = 0;
    // Error icon, one OK button.
    virtual void errorBox(const QString& caption, const QString& text) = 0;
    // The chosen file's full name, or nothing when the user cancelled.
    virtual std::optional<QString> openFileName(const FileDialogOptions& options) = 0;
    virtual std::optional<ChosenFile> saveFileName(const FileDialogOptions& options) = 0;
    // The platform's print dialog on `printer`; true when the user chose to print.
    virtual bool choosePrinter(QPrinter& printer) = 0;
};

// The dialogs the program uses; QtDialogs unless a test installed others.
Dialogs& dialogs();
// Installs `replacement` (not owned); nullptr restores the real dialogs.
void setDialogs(Dialogs* replacement);

}  // namespace platform
