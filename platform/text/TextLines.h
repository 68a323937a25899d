#pragma once

// A list of text lines that reads and writes text files. Reading splits as LineReader does:
// at CR LF, CR or LF, counting a last line without an end, stopping at a NUL byte, trimming
// nothing but a byte order mark at the start of the file. Writing ends every line with CR LF and
// replaces the file only once all is written. Texts are UTF-8 in the file.
//
// The lines are kept as blocks of packed texts (PackedTexts). A block appended whole is never
// changed afterwards, so a table can share it instead of holding a copy.

#include "platform/text/FileSaving.h"
#include "platform/text/PackedTexts.h"
#include "platform/text/WorkProgress.h"

#include <QString>

#include <memory>
#include <string_view>
#include <vector>

class QFile;
class QIODevice;

namespace platform {

class TextLines {
public:
    // Empties the list and gives its memory back.
    void clear();
    void append(const QString& line);
    // A line of a file, as PackedTexts::appendFileLine reads its bytes.
    void appendFileLine(std::string_view bytes);
    // Appends every text of `block` as a line; the block is shared, not copied.
    void appendBlock(std::shared_ptr<const PackedTexts> block);
    qsizetype count() const { return ends_.empty() ? 0 : ends_.back(); }
    // Raises ListIndexError for an index outside the list.
    QString at(qsizetype index) const;
    // Lines first .. first + count - 1 as one block: shared when they are exactly a block
    // appended whole, else copied. Raises ListIndexError when the list is too short.
    std::shared_ptr<const PackedTexts> slice(qsizetype first, qsizetype count) const;

    // Replaces the list with the lines of the device's text from its current position,
    // keeping at most `maxLines` of them (all when negative). Leaves the list as it was when
    // reading fails.
    void loadFromDevice(QIODevice& device, qint64 maxLines = -1);
    // The same from a file; raises FileOpenError when it cannot be opened or read.
    void loadFromFile(const QString& fileName, qint64 maxLines = -1);
    // The number of lines in the device's text, counting no further than `limit`.
    static qint64 countLines(QIODevice& device, qint64 limit);
    // Opens a regular file for reading, by the bytes of its name (FileNames.h); raises
    // FileOpenError otherwise.
    static void openForReading(QFile& file);

    // The file's bytes: each line in UTF-8 followed by CR LF.
    QByteArray toBytes() const;
    // Raises FileCreateError when the file cannot be created (also when the name, symlinks
    // followed, is something other than a regular file) and WriteError when it cannot be
    // written completely; either way an existing file stays as it was. Writes as it goes:
    // no copy of the whole text is made.
    void saveToFile(const QString& fileName) const;
    // The file's bytes to `sink`, a piece at a time, as saveToFile writes them (to a
    // FileSaving, say). Reports the lines written to `progress` and stops with
    // WorkProgress::Cancelled once it is called off.
    void writeTo(const ByteSink& sink, WorkProgress* progress = nullptr) const;

private:
    // The block holding line `index` (which must exist); its first line's index in `first`.
    std::size_t blockOf(qsizetype index, qsizetype& first) const;
    PackedTexts& openBlock();
    // Calls write(bytes) with the file's bytes, a piece at a time, reporting the lines
    // written after each piece.
    template <class Write>
    void writeBytes(Write&& write, WorkProgress* progress = nullptr) const;

    std::vector<std::shared_ptr<const PackedTexts>> blocks_;
    // The running line count at the end of each block.
    std::vector<qsizetype> ends_;
    // The last block while lines are appended one by one; it is never shared.
    std::shared_ptr<PackedTexts> open_;
};

}  // namespace platform
