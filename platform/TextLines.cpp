#include "platform/TextLines.h"

#include "platform/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <functional>

namespace platform {

namespace {

constexpr qint64 kChunkSize = 64 * 1024;

QString deviceName(const QIODevice& device) {
    const auto* file = qobject_cast<const QFile*>(&device);
    return file != nullptr ? file->fileName() : QString();
}

// Feeds `onLine` each line of the device's text until the text ends or `onLine` says
// stop. A CR or LF byte is never part of a longer UTF-8 sequence, so bytes split safely.
void splitLines(QIODevice& device, const std::function<bool(QByteArrayView)>& onLine) {
    QByteArray line;
    bool afterCr = false;
    QByteArray chunk;
    for (;;) {
        chunk = device.read(kChunkSize);
        if (chunk.isEmpty()) {
            if (device.bytesAvailable() > 0 || (!device.atEnd() && !device.isSequential())) {
                throw FileOpenError(fileOpenErrorMessage(deviceName(device)));
            }
            break;
        }
        const char* data = chunk.constData();
        qsizetype start = 0;
        for (qsizetype i = 0; i < chunk.size(); ++i) {
            const char c = data[i];
            if (c != '\r' && c != '\n' && c != '\0') {
                continue;
            }
            if (c == '\n' && afterCr && i == start && line.isEmpty()) {
                afterCr = false;  // the LF of a CR LF
                start = i + 1;
                continue;
            }
            line.append(data + start, i - start);
            start = i + 1;
            if (c == '\0') {
                if (!line.isEmpty()) {
                    onLine(line);
                }
                return;
            }
            afterCr = c == '\r';
            if (!onLine(line)) {
                return;
            }
            line.clear();
        }
        if (start < chunk.size()) {
            afterCr = false;
            line.append(data + start, chunk.size() - start);
        }
    }
    if (!line.isEmpty()) {
        onLine(line);
    }
}

}  // namespace

QString listIndexErrorMessage(qint64 index) {
    return QStringLiteral("Der Index der Liste überschreitet das Maximum (%1)").arg(index);
}

QString fileOpenErrorMessage(const QString& fileName) {
    return QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(fullFileName(fileName));
}

QString fullFileName(const QString& fileName) {
    return QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
}

const QString& TextLines::at(qsizetype index) const {
    if (index < 0 || index >= lines_.size()) {
        throw ListIndexError(listIndexErrorMessage(index));
    }
    return lines_[index];
}

void TextLines::loadFromDevice(QIODevice& device, qint64 maxLines) {
    clear();
    if (maxLines == 0) {
        return;
    }
    try {
        splitLines(device, [&](QByteArrayView line) {
            lines_.append(QString::fromUtf8(line));
            return maxLines < 0 || lines_.size() < maxLines;
        });
    } catch (...) {
        clear();  // half a file is of no use, and may be most of the memory
        throw;
    }
}

void TextLines::loadFromFile(const QString& fileName, qint64 maxLines) {
    QFile file(fileName);
    openForReading(file);
    loadFromDevice(file, maxLines);
}

qint64 TextLines::countLines(QIODevice& device, qint64 limit) {
    qint64 count = 0;
    if (limit <= 0) {
        return 0;
    }
    splitLines(device, [&](QByteArrayView) { return ++count < limit; });
    return count;
}

void TextLines::openForReading(QFile& file) {
    // Only a regular file: a device or a pipe could deliver text without end.
    if (!QFileInfo(file.fileName()).isFile() || !file.open(QIODevice::ReadOnly)) {
        throw FileOpenError(fileOpenErrorMessage(file.fileName()));
    }
}

QByteArray TextLines::toBytes() const {
    QByteArray bytes;
    for (const QString& line : lines_) {
        bytes.append(line.toUtf8());
        bytes.append("\r\n", 2);
    }
    return bytes;
}

void TextLines::saveToFile(const QString& fileName) const {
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
    const QByteArray bytes = toBytes();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        throw WriteError(QStringLiteral("Stream-Write-Fehler"));
    }
    if (!file.commit()) {
        throw WriteError(QStringLiteral("Stream-Write-Fehler"));
    }
}

}  // namespace platform
