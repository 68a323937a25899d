#pragma once

// A list of text lines that reads and writes text files. Reading splits at CR LF, CR or
// LF, counts a last line without an end, and stops at a NUL byte; nothing is trimmed.
// Writing ends every line with CR LF and replaces the file only once all is written.
// Texts are UTF-8 in the file.

#include <QString>
#include <QStringList>

class QFile;
class QIODevice;

namespace platform {

class TextLines {
public:
    // Empties the list and gives its memory back.
    void clear() { lines_ = QStringList(); }
    void append(const QString& line) { lines_.append(line); }
    qsizetype count() const { return lines_.size(); }
    // Raises ListIndexError for an index outside the list.
    const QString& at(qsizetype index) const;

    // Replaces the list with the lines of the device's text from its current position,
    // keeping at most `maxLines` of them (all when negative) and reading no further. When
    // reading fails (an unreadable file, no memory left) the list is left empty.
    void loadFromDevice(QIODevice& device, qint64 maxLines = -1);
    // The same from a file; raises FileOpenError when it cannot be opened or read.
    void loadFromFile(const QString& fileName, qint64 maxLines = -1);
    // The number of lines in the device's text, counting no further than `limit`.
    static qint64 countLines(QIODevice& device, qint64 limit);
    // Opens a regular file for reading; raises FileOpenError otherwise.
    static void openForReading(QFile& file);

    // The file's bytes: each line in UTF-8 followed by CR LF.
    QByteArray toBytes() const;
    // Raises FileCreateError when the file cannot be created (also when the name, symlinks
    // followed, is something other than a regular file) and WriteError when it cannot be
    // written completely; either way an existing file stays as it was.
    void saveToFile(const QString& fileName) const;

private:
    QStringList lines_;
};

// "Der Index der Liste überschreitet das Maximum (<index>)".
QString listIndexErrorMessage(qint64 index);
// A file's full name with the platform's separators, as error messages show it.
QString fullFileName(const QString& fileName);
// "Datei <full name> kann nicht geöffnet werden".
QString fileOpenErrorMessage(const QString& fileName);

}  // namespace platform
