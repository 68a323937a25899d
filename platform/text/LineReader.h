#pragma once

// Reads the lines of a device's text in one pass, without a copy of each line: a line ends
// at CR LF, CR or LF; a last line without an end counts unless it is empty; a NUL byte ends
// the text. Nothing is trimmed but a byte order mark where the file starts (a reader made at
// the device's position 0); every other byte stays as the file has it.

#include <QtGlobal>

#include <memory>
#include <string>
#include <string_view>

class QIODevice;

namespace platform {

class LineReader {
public:
    // Bytes read from the device at a time; fewer for a smaller file.
    static constexpr std::size_t kChunkSize = 1 << 20;

    // Reads from the device's current position, `chunkSize` bytes at a time (at least one).
    explicit LineReader(QIODevice& device, std::size_t chunkSize = kChunkSize);

    // The next line, without its end, valid until the next call; false once the text has
    // ended. Raises FileOpenError when the device fails to deliver its bytes.
    bool next(std::string_view& line);

    // For a reader that splits lines itself: the whole lines from here to the last line end
    // in what is buffered, each with its end (CR LF, CR or LF), valid until the next call;
    // false when there is no such line (the next line runs over the buffer's end, or the
    // text ends), and next() is the way on. A NUL byte and what follows are never in them.
    bool nextLines(std::string_view& lines);
    // Gives the last `bytes` of the lines nextLines handed out last back, to be read again;
    // they must start a line.
    void putBack(std::size_t bytes);

    // For a reader that splits lines on two threads: reads the device's next bytes now, into a
    // second buffer that the reader takes instead of reading once the lines buffered are
    // through; a failure to read shows there. It may run on another thread while the lines
    // handed out are worked on, as long as nothing else calls the reader meanwhile. Nothing
    // when bytes are read ahead already.
    void readAhead() noexcept;

    // The bytes not yet read, as far as the device knows its size.
    qint64 bytesLeft() const;
    // The bytes read from the device at a time.
    std::size_t chunkSize() const { return capacity_; }

private:
    bool fill();
    // Whether a read that got `got` bytes failed.
    bool readFailed(qint64 got) const;
    bool nextLine(std::string_view& line);
    // Drops the mark from the text's first line, once.
    void passOverByteOrderMark(std::string_view& lines);

    QIODevice& device_;
    std::unique_ptr<char[]> buffer_;
    // Bytes read ahead: aheadEnd_ of them, or a failed read.
    std::unique_ptr<char[]> ahead_;
    std::size_t aheadEnd_ = 0;
    bool aheadRead_ = false;
    bool aheadFailed_ = false;
    std::size_t capacity_ = 0;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    // A line that runs over the end of the buffer, gathered here.
    std::string carry_;
    bool carryHandedOut_ = false;
    bool afterCr_ = false;
    bool ended_ = false;
    bool atFileStart_ = false;
};

}  // namespace platform
