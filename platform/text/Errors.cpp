#include "platform/text/Errors.h"

#include "platform/text/FileNames.h"

#include <QDir>

namespace platform {

QString listIndexErrorMessage(qint64 index) {
    return QStringLiteral("Der Index der Liste überschreitet das Maximum (%1)").arg(index);
}

QString fileOpenErrorMessage(const QString& fileName) {
    return QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(fullFileName(fileName));
}

QString fileTooLargeMessage(const QString& fileName) {
    return QStringLiteral("Datei %1 ist zu groß für den freien Arbeitsspeicher")
        .arg(fullFileName(fileName));
}

QString fullFileName(const QString& fileName) {
    // Made by hand: QFileInfo would spell a byte of the name that is no UTF-8 as U+FFFD.
    if (fileName.isEmpty()) {
        return fileName;
    }
    const QString full =
        QDir::isAbsolutePath(fileName) ? fileName : currentFolder() + u'/' + fileName;
    return QDir::toNativeSeparators(shownFileName(QDir::cleanPath(full)));
}

}  // namespace platform
