#pragma once

// File names as the system gives them: bytes, mostly but not always UTF-8. A name is held as
// a QString in which each byte that is no part of UTF-8 stands as one of the code units
// U+DC80..U+DCFF (U+DC00 plus the byte), so that the bytes come back exactly. Qt's own
// QFile::decodeName turns such a byte into U+FFFD and loses it; every name that reaches a
// file goes through these functions instead.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

class QFile;
class QIODevice;
class QUrl;

namespace platform {

// The name the bytes spell.
QString fileNameFromBytes(QByteArrayView bytes);
// The bytes of the name: UTF-8, and each kept byte as it was.
QByteArray fileNameBytes(QStringView name);
// The name as a message shows it: each kept byte written as \xNN.
QString shownFileName(QStringView name);

// The local file a URL names (a file dropped on a window), with the bytes its address holds.
QString localFileName(const QUrl& url);

// The program's current folder.
QString currentFolder();

// Opens the file for reading by the bytes of its name, when it is a regular file; false
// otherwise. Qt forgets the name of a file opened so; fileNameOf keeps it.
bool openRegularFileForReading(QFile& file);
// The name of the file a device reads, as it was opened; empty for a device that is no file.
QString fileNameOf(const QIODevice& device);

// The existing file meant by a name chosen in Qt's file dialog. Qt lists no file whose name
// is not UTF-8, and spells such a name with U+FFFD where it was pasted; so a part of the
// name that names nothing is matched, in its folder, with the one entry that reads so when
// shown (with \xNN) or as Qt spells it. Anything else comes back as it is.
QString existingFileName(const QString& chosen);

}  // namespace platform
