/*
 * Shows message boxes, file dialogs and the printer dialog with Qt, each running modally until the
 * user answers. File dialogs get a filter string of descriptions and patterns in turn, separated
 * by "|"; the position of the selected description leads back to its pattern and from there to the
 * default extension. Callers go through dialogs(), which hands out the installed replacement or,
 * without one, a single shared QtDialogs.
 */
#include "platform/QtDialogs.h"

#include "platform/FileDetailsInLocale.h"
#include "platform/text/FileNames.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>

#include <algorithm>

namespace platform {

namespace {

// A message quoting a whole file line can be megabytes long; a box that size takes
// seconds to lay out and cannot be read anyway, so only its two ends are shown.
constexpr qsizetype kShownCharacters = 600;

// A text of 10,000 characters comes out as 603: 300 from each end and three between them.
QString shownText(const QString& text) {
    QString shown = text.size() <= kShownCharacters
                        ? text
                        : text.left(kShownCharacters / 2) + QStringLiteral(" … ") +
                              text.right(kShownCharacters / 2);
    shown.replace(u'\r', u'\n');
    return shown;
}

// Looked up for each dialog, so a message raised from an open dialog belongs to that dialog. Null
// when no window of the program is active; the box then has no parent.
QWidget* dialogParent() {
    return QApplication::activeWindow();
}

void showBox(QMessageBox::Icon icon, const QString& caption, const QString& text) {
    QMessageBox box(icon, caption, shownText(text), QMessageBox::NoButton, dialogParent());
    // Without this Qt guesses the format, and a quoted text that looks like HTML would be shown as
    // markup.
    box.setTextFormat(Qt::PlainText);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

std::optional<ChosenFile> chooseFile(const FileDialogOptions& options,
                                     QFileDialog::AcceptMode mode) {
    QFileDialog dialog(dialogParent(), QString(), options.initialDirectory);
    const QStringList filters = qtNameFilters(options.filter);
    dialog.setNameFilters(filters);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(QFileDialog::AnyFile);
    // filterSelected reports only later choices, so the suffix for the first filter has to be set
    // here.
    dialog.setDefaultSuffix(options.extensionFromFilter ? filterExtension(options.filter, 0)
                                                        : options.defaultExtension);
    if (options.extensionFromFilter) {
        // The dialog adds the suffix before it asks about overwriting: the question is about
        // the name that will be written.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog, &options, filters](const QString& selected) {
                             dialog.setDefaultSuffix(filterExtension(
                                 options.filter, static_cast<int>(filters.indexOf(selected))));
                         });
    }
    // The proxy model works only in Qt's own dialog, not in a native one.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setProxyModel(new FileDetailsInLocale(&dialog));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.confirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    // A selected filter that is not found in the list gives -1, which is reported as index 0.
    return ChosenFile{
        withDefaultExtension(dialog.selectedFiles().constFirst(), dialog.defaultSuffix()),
        static_cast<int>(std::max<qsizetype>(filters.indexOf(dialog.selectedNameFilter()), 0))};
}

}  // namespace

void QtDialogs::warningBox(const QString& text) {
    showBox(QMessageBox::Warning, QStringLiteral("Meldungsfenster"), text);
}

bool QtDialogs::warningYesNo(const QString& text) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warnung"), shownText(text),
                    QMessageBox::NoButton, dialogParent());
    box.setTextFormat(Qt::PlainText);
    QPushButton* yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    // Enter answers yes; Escape and the close box answer no. With buttons of its own the box has
    // no standard result code, so the clicked button is compared.
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

void QtDialogs::warningOk(const QString& text) {
    showBox(QMessageBox::Warning, QStringLiteral("Warnung"), text);
}

void QtDialogs::errorBox(const QString& caption, const QString& text) {
    showBox(QMessageBox::Critical, caption, text);
}

// Keeps the even parts: "Text (*.txt)|*.txt|Alle (*.*)|*.*" gives "Text (*.txt)" and "Alle (*.*)",
// so entry i has its pattern at part 2i + 1.
QStringList qtNameFilters(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        filters.append(parts[i]);
    }
    return filters;
}

// In "Text (*.txt)|*.txt|Alle (*.*)|*.*" index 0 reads part 1 and gives "txt"; index 1 reads part
// 3, whose wildcard extension gives an empty string. So does the -1 of a filter that was not
// found.
QString filterExtension(const QString& filter, int index) {
    const QStringList parts = filter.split(u'|');
    const qsizetype patternAt = qsizetype{index} * 2 + 1;
    if (index < 0 || patternAt >= parts.size()) {
        return QString();
    }
    const QString& pattern = parts[patternAt];
    const QString extension = pattern.mid(2);
    if (!pattern.startsWith(QLatin1String("*.")) || extension.isEmpty() ||
        extension.contains(u'*') || extension.contains(u';') || extension.contains(u' ')) {
        return QString();
    }
    return extension;
}

// With "txt", "notes" becomes "notes.txt" while "notes.v2" stays. Only the last path component is
// searched for a dot: "a.b/notes" becomes "a.b/notes.txt".
QString withDefaultExtension(const QString& fileName, const QString& extension) {
    // The dialog's own rule, so the overwrite question it asked was about this very name.
    if (extension.isEmpty() || fileName.isEmpty() ||
        QFileInfo(fileName).fileName().contains(u'.')) {
        return fileName;
    }
    return fileName + u'.' + extension;
}

std::optional<QString> QtDialogs::openFileName(const FileDialogOptions& options) {
    const std::optional<ChosenFile> chosen = chooseFile(options, QFileDialog::AcceptOpen);
    return chosen ? std::optional<QString>(existingFileName(chosen->name)) : std::nullopt;
}

std::optional<ChosenFile> QtDialogs::saveFileName(const FileDialogOptions& options) {
    return chooseFile(options, QFileDialog::AcceptSave);
}

bool QtDialogs::choosePrinter(QPrinter& printer) {
    QPrintDialog dialog(&printer, dialogParent());
    return dialog.exec() == QDialog::Accepted;
}

namespace {
Dialogs* installed = nullptr;
}  // namespace

// The real object is built at the first call, even when a replacement is installed.
Dialogs& dialogs() {
    static QtDialogs real;
    return installed != nullptr ? *installed : real;
}

// Only the pointer is kept: the replacement stays the caller's and must outlive its use here. Null
// brings the real dialogs back.
void setDialogs(Dialogs* replacement) {
    installed = replacement;
}

}  // namespace platform
