#pragma once

#include "platform/Dialogs.h"

#include <QStringList>

namespace platform {

// Real message boxes and file dialogs, modal to the active window.
class QtDialogs : public Dialogs {
public:
    void warningBox(const QString& text) override;
    bool warningYesNo(const QString& text) override;
    void warningOk(const QString& text) override;
    void errorBox(const QString& caption, const QString& text) override;
    // The file a name that Qt spelled without its bytes that are no UTF-8 stands for, found
    // again by existingFileName.
    std::optional<QString> openFileName(const FileDialogOptions& options) override;
    std::optional<ChosenFile> saveFileName(const FileDialogOptions& options) override;
    bool choosePrinter(QPrinter& printer) override;
};

// "Objektdaten (*.obj)|*.obj" as Qt name filters: {"Objektdaten (*.obj)"}; one for each
// pair of a longer filter.
QStringList qtNameFilters(const QString& filter);
// The extension of the pattern of the filter at `index` ("*.png" gives "png"); empty when
// there is no such filter or its pattern names no one extension.
QString filterExtension(const QString& filter, int index);
// Appends ".ext" to a file name whose last component has no extension.
QString withDefaultExtension(const QString& fileName, const QString& extension);

}  // namespace platform
