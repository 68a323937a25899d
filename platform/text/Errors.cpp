#include "platform/text/Errors.h"

#include <QDir>
#include <QFileInfo>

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
    return QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
}

}  // namespace platform
