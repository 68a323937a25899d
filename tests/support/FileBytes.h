#pragma once

// A file's bytes written or read whole, for tests that make their inputs and check outputs.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace support {

// A test that cannot write its input has no result to give.
inline void writeFile(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        qFatal("cannot write the test file %s", qPrintable(name));
    }
}

// The same under a name given by its bytes, which need not be UTF-8: made as the system
// makes it, where QFile would spell the name anew.
inline void writeFileWithBytesName(const QByteArray& name, const QByteArray& bytes) {
    const int handle = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool written =
        handle >= 0 && ::write(handle, bytes.constData(), static_cast<std::size_t>(bytes.size())) ==
                           static_cast<ssize_t>(bytes.size());
    if (handle < 0 || ::close(handle) != 0 || !written) {
        qFatal("cannot write the test file %s", name.toHex().constData());
    }
}

// A temporary folder removed with all it holds, names that are not UTF-8 included, which
// QTemporaryDir does not see and so leaves behind.
class TemporaryFolder {
public:
    TemporaryFolder() = default;
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::path(bytes().toStdString()), ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }
    QByteArray bytes() const { return QFile::encodeName(dir_.path()); }

private:
    QTemporaryDir dir_;
};

// "<missing>" when the file cannot be read, so that a comparison shows it.
inline QByteArray readFile(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

}  // namespace support
