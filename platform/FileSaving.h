#pragma once

// Writing a file as Save writes it: the bytes go to a new file that replaces the old one only
// once all of them are written, so a failure leaves an existing file as it was.

#include <QString>

#include <functional>
#include <string_view>

namespace platform {

// Takes the next piece of a file's bytes.
using ByteSink = std::function<void(std::string_view)>;

// Calls writeContent with a sink for the file's bytes. Raises FileCreateError "Datei <full
// name> kann nicht erstellt werden" when the file cannot be created (also when the name,
// symlinks followed, is something other than a regular file) and WriteError
// "Stream-Write-Fehler" when it cannot be written completely. Whatever writeContent raises
// ends the writing the same way, the old file kept.
void saveFileInPieces(const QString& fileName,
                      const std::function<void(const ByteSink&)>& writeContent);

}  // namespace platform
