#include "platform/QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace platform {

namespace {

// A message quoting a whole file line can be megabytes long; a box that size takes
// seconds to lay out and cannot be read anyway, so only its two ends are shown.
constexpr qsizetype kShownCharacters = 600;

QString shownText(const QString& text) {
    QString shown = text.size() <= kShownCharacters
                        ? text
                        : text.left(kShownCharacters / 2) + QStringLiteral(" … ") +
                              text.right(kShownCharacters / 2);
    shown.replace(u'\r', u'\n');
    return shown;
}

QWidget* dialogParent() {
    return QApplication::activeWindow();
}

void showBox(QMessageBox::Icon icon, const QString& caption, const QString& text) {
    QMessageBox box(icon, caption, shownText(text), QMessageBox::NoButton, dialogParent());
    box.setTextFormat(Qt::PlainText);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

std::optional<QString> chooseFileName(const FileDialogOptions& options,
                                      QFileDialog::AcceptMode mode) {
    QFileDialog dialog(dialogParent(), QString(), options.initialDirectory,
                       qtNameFilter(options.filter));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(options.defaultExtension);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.confirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return withDefaultExtension(dialog.selectedFiles().constFirst(), options.defaultExtension);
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

QString qtNameFilter(const QString& filter) {
    return filter.section(u'|', 0, 0);
}

QString withDefaultExtension(const QString& fileName, const QString& extension) {
    // The dialog's own rule, so the overwrite question it asked was about this very name.
    if (extension.isEmpty() || fileName.isEmpty() ||
        QFileInfo(fileName).fileName().contains(u'.')) {
        return fileName;
    }
    return fileName + u'.' + extension;
}

std::optional<QString> QtDialogs::openFileName(const FileDialogOptions& options) {
    return chooseFileName(options, QFileDialog::AcceptOpen);
}

std::optional<QString> QtDialogs::saveFileName(const FileDialogOptions& options) {
    return chooseFileName(options, QFileDialog::AcceptSave);
}

namespace {
Dialogs* installed = nullptr;
}  // namespace

Dialogs& dialogs() {
    static QtDialogs real;
    return installed != nullptr ? *installed : real;
}

void setDialogs(Dialogs* replacement) {
    installed = replacement;
}

}  // namespace platform
