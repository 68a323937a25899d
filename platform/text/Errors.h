#pragma once

// Failures the platform raises inside a handler. The application's default error
// handler (ErrorHandler.h) turns any of them into a message box; none of them may
// reach Qt's event loop.

#include <QString>

#include <exception>
#include <string>

namespace platform {

class Error : public std::exception {
public:
    explicit Error(QString message) : message_(std::move(message)), utf8_(message_.toStdString()) {}

    const QString& message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    QString message_;
    std::string utf8_;
};

// A text that is not a whole number where one is required.
class ConvertError : public Error {
public:
    using Error::Error;
};

// A line index beyond the end of a text-line list.
class ListIndexError : public Error {
public:
    using Error::Error;
};

// A file that cannot be opened for reading.
class FileOpenError : public Error {
public:
    using Error::Error;
};

// A file whose contents do not fit into the memory left.
class FileTooLargeError : public Error {
public:
    using Error::Error;
};

// A file that cannot be created for writing.
class FileCreateError : public Error {
public:
    using Error::Error;
};

// A file that could be created but not written completely.
class WriteError : public Error {
public:
    using Error::Error;
};

// The messages of these failures.
// "Der Index der Liste überschreitet das Maximum (<index>)".
QString listIndexErrorMessage(qint64 index);
// A file's full name with the platform's separators, as error messages show it: the bytes
// of the name that are no UTF-8 written as \xNN (FileNames.h).
QString fullFileName(const QString& fileName);
// "Datei <full name> kann nicht geöffnet werden".
QString fileOpenErrorMessage(const QString& fileName);
// "Datei <full name> ist zu groß für den freien Arbeitsspeicher".
QString fileTooLargeMessage(const QString& fileName);

}  // namespace platform
