#include "platform/FileSaving.h"

#include "platform/Errors.h"
#include "platform/TextLines.h"

#include <QFileInfo>
#include <QSaveFile>

namespace platform {

void saveFileInPieces(const QString& fileName,
                      const std::function<void(const ByteSink&)>& writeContent) {
    const auto cannotCreate = [&] {
        return FileCreateError(
            QStringLiteral("Datei %1 kann nicht erstellt werden").arg(fullFileName(fileName)));
    };
    // The new text is renamed over the old file, which would replace a device, a pipe or a
    // socket by a plain file; a symlink is followed to what it names.
    const QFileInfo target(fileName);
    if (target.exists() && !target.isFile()) {
        throw cannotCreate();
    }
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        throw cannotCreate();
    }
    // Until commit() the old file stays; the new one goes when `file` does.
    writeContent([&](std::string_view piece) {
        const auto size = static_cast<qint64>(piece.size());
        if (file.write(piece.data(), size) != size) {
            throw WriteError(QStringLiteral("Stream-Write-Fehler"));
        }
    });
    if (!file.commit()) {
        throw WriteError(QStringLiteral("Stream-Write-Fehler"));
    }
}

}  // namespace platform
