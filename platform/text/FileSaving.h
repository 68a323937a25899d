#pragma once

// Writing a file as Save writes it: the bytes go to a new file that replaces the old one only
// once all of them are written, so a failure leaves an existing file as it was.

#include <QString>

#include <functional>
#include <memory>
#include <string_view>

class QSaveFile;

namespace platform {

// Takes the next piece of a file's bytes.
using ByteSink = std::function<void(std::string_view)>;
// Hands a file's bytes to the sink it is given.
using ContentWriter = std::function<void(const ByteSink&)>;

// A save in three steps, so that the writing may run on another thread and be called off.
// Without commit() the new text goes with this object and the file stays as it was.
class FileSaving {
public:
    // Makes the new text beside the file. Raises FileCreateError "Datei <full name> kann
    // nicht erstellt werden" when it cannot (also when the name, symlinks followed, is
    // something other than a regular file).
    explicit FileSaving(const QString& fileName);
    ~FileSaving();
    FileSaving(const FileSaving&) = delete;
    FileSaving& operator=(const FileSaving&) = delete;

    // Calls writeContent with a sink for the file's bytes and waits until they are on the
    // disk. Raises WriteError "Stream-Write-Fehler" when they cannot all be written; whatever
    // writeContent raises passes through.
    void write(const ContentWriter& writeContent);
    // Puts the new text in the file's place; WriteError when that fails.
    void commit();

private:
    std::unique_ptr<QSaveFile> file_;
};

// The three steps at once.
void saveFileInPieces(const QString& fileName, const ContentWriter& writeContent);

}  // namespace platform
