#include "platform/text/FileSaving.h"

#include "platform/text/Errors.h"

#include <QFileInfo>
#include <QSaveFile>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace platform {

namespace {

WriteError writeError() {
    return WriteError(QStringLiteral("Stream-Write-Fehler"));
}

}  // namespace

FileSaving::FileSaving(const QString& fileName) {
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
    file_ = std::make_unique<QSaveFile>(fileName);
    if (!file_->open(QIODevice::WriteOnly)) {
        throw cannotCreate();
    }
}

FileSaving::~FileSaving() = default;

void FileSaving::write(const ContentWriter& writeContent) {
    writeContent([this](std::string_view piece) {
        const auto size = static_cast<qint64>(piece.size());
        if (file_->write(piece.data(), size) != size) {
            throw writeError();
        }
    });
    if (!file_->flush()) {
        throw writeError();
    }
#if defined(Q_OS_UNIX)
    // The commit waits until the text is on the disk; that wait is had here, where it may
    // run on the writing thread. Its outcome is the commit's to judge.
    ::fdatasync(file_->handle());
#endif
}

void FileSaving::commit() {
    if (!file_->commit()) {
        throw writeError();
    }
}

void saveFileInPieces(const QString& fileName, const ContentWriter& writeContent) {
    FileSaving saving(fileName);
    saving.write(writeContent);
    saving.commit();
}

}  // namespace platform
