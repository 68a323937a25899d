#pragma once

// A file's bytes written or read whole, for tests that make their inputs and check outputs.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

namespace support {

// A test that cannot write its input has no result to give.
inline void writeFile(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        qFatal("cannot write the test file %s", qPrintable(name));
    }
}

// "<missing>" when the file cannot be read, so that a comparison shows it.
inline QByteArray readFile(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

}  // namespace support
