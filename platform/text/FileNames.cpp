#include "platform/text/FileNames.h"

#include <QFile>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>

namespace platform {

namespace {

// The property in which openRegularFileForReading keeps the name of a file it opened.
constexpr char kOpenedName[] = "gralonOpenedName";

constexpr char16_t kFirstKeptByte = 0xDC80;
constexpr char16_t kLastKeptByte = 0xDCFF;

// The length of the UTF-8 sequence at the start of `bytes`, and its code point; 0 when the
// first byte starts none (a stray continuation byte, an overlong form, a surrogate, a cut
// sequence or a value beyond U+10FFFF).
int utf8Sequence(QByteArrayView bytes, char32_t& codePoint) {
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    int length = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        least = 0x10000;
    } else {
        return 0;
    }
    if (bytes.size() < length) {
        return 0;
    }
    for (int i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    if (codePoint < least || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return 0;
    }
    return length;
}

bool isKeptByte(QChar c) {
    return c.unicode() >= kFirstKeptByte && c.unicode() <= kLastKeptByte;
}

bool exists(const QByteArray& bytes) {
    struct stat info {};
    return ::lstat(bytes.constData(), &info) == 0;
}

// The entry of the folder that `part` stands for, when exactly one does.
std::optional<QByteArray> entryReadAs(const QByteArray& folder, const QString& part) {
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(
        ::opendir(folder.isEmpty() ? "." : folder.constData()), &::closedir);
    if (!dir) {
        return std::nullopt;
    }
    std::optional<QByteArray> found;
    while (const dirent* entry = ::readdir(dir.get())) {
        const QByteArray name(entry->d_name);
        if (shownFileName(fileNameFromBytes(name)) == part || QFile::decodeName(name) == part) {
            if (found) {
                return std::nullopt;  // two read alike: which one is meant is not clear
            }
            found = name;
        }
    }
    return found;
}

}  // namespace

QString fileNameFromBytes(QByteArrayView bytes) {
    QString name;
    name.reserve(bytes.size());
    while (!bytes.empty()) {
        char32_t codePoint = 0;
        const int length = utf8Sequence(bytes, codePoint);
        if (length == 0) {
            name.append(
                QChar(static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(bytes[0]))));
            bytes = bytes.sliced(1);
            continue;
        }
        name.append(QStringView(QChar::fromUcs4(codePoint)));
        bytes = bytes.sliced(length);
    }
    return name;
}

QByteArray fileNameBytes(QStringView name) {
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype plain = 0;  // the start of the text not yet written
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (isKeptByte(name[i]) && (i == 0 || !name[i - 1].isHighSurrogate())) {
            bytes.append(name.sliced(plain, i - plain).toUtf8());
            bytes.append(static_cast<char>(name[i].unicode() - 0xDC00));
            plain = i + 1;
        }
    }
    bytes.append(name.sliced(plain).toUtf8());
    return bytes;
}

QString shownFileName(QStringView name) {
    QString shown;
    shown.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (isKeptByte(name[i]) && (i == 0 || !name[i - 1].isHighSurrogate())) {
            std::array<char, 5> escaped{};
            std::snprintf(escaped.data(), escaped.size(), "\\x%02X", name[i].unicode() - 0xDC00);
            shown.append(QLatin1String(escaped.data()));
        } else {
            shown.append(name[i]);
        }
    }
    return shown;
}

QString localFileName(const QUrl& url) {
    if (!url.isLocalFile()) {
        return QString();
    }
    if (!url.host().isEmpty()) {
        return url.toLocalFile();  // a file on another machine: as Qt names it
    }
    // The address keeps every byte of the name %-encoded; toLocalFile would decode it as
    // UTF-8 and spell a stray byte as U+FFFD.
    return fileNameFromBytes(
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

QString currentFolder() {
    std::array<char, 4096> buffer{};
    if (::getcwd(buffer.data(), buffer.size()) != nullptr) {
        return fileNameFromBytes(QByteArrayView(buffer.data()));
    }
    return QString();
}

QString existingFileName(const QString& chosen) {
    const bool mayHaveLostBytes =
        chosen.contains(QChar::ReplacementCharacter) || chosen.contains(QLatin1String("\\x"));
    if (!mayHaveLostBytes || exists(fileNameBytes(chosen))) {
        return chosen;
    }
    QByteArray path = chosen.startsWith(u'/') ? QByteArray("/") : QByteArray();
    const QStringList parts = chosen.split(u'/', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QByteArray next = path + fileNameBytes(parts[i]);
        if (!exists(next)) {
            const std::optional<QByteArray> entry = entryReadAs(path, parts[i]);
            if (!entry) {
                return chosen;
            }
            next = path + *entry;
        }
        path = i + 1 < parts.size() ? next + '/' : next;
    }
    return fileNameFromBytes(path);
}

bool openRegularFileForReading(QFile& file) {
    const QString name = file.fileName();
    // Not blocking, so that opening a pipe does not wait for a writer; then as usual.
    const int handle = ::open(fileNameBytes(name).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat info {};
    const bool regular = handle >= 0 && ::fstat(handle, &info) == 0 && S_ISREG(info.st_mode) &&
                         ::fcntl(handle, F_SETFL, 0) == 0;
    if (!regular || !file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (handle >= 0) {
            ::close(handle);
        }
        return false;
    }
    file.setProperty(kOpenedName, name);
    return true;
}

QString fileNameOf(const QIODevice& device) {
    const QVariant opened = device.property(kOpenedName);
    if (opened.isValid()) {
        return opened.toString();
    }
    const auto* file = qobject_cast<const QFile*>(&device);
    return file != nullptr ? file->fileName() : QString();
}

}  // namespace platform
