/*
 * Cuts a device's bytes into lines, handed out as views into a chunk buffer where possible; pos_
 * and end_ bound what is still unread there. next() refills the buffer through fill(), which takes
 * the chunk readAhead() left or reads the device itself, while nextLines() works only on what is
 * buffered. A line that crosses chunks is gathered in carry_, and afterCr_ remembers across calls
 * that an LF coming next belongs to a CR already used.
 */
#include "platform/text/LineReader.h"

#include "platform/text/Errors.h"
#include "platform/text/FileNames.h"

#include <QIODevice>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

namespace platform {

namespace {

// Bytes that end a line or the text.
constexpr std::array<bool, 256> kLineEnds = [] {
    std::array<bool, 256> ends{};
    ends['\r'] = true;
    ends['\n'] = true;
    ends['\0'] = true;
    return ends;
}();

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Where the bytes after the last CR or LF of `size` bytes start; 0 when there is none. Eight
// bytes at a time: a line may be as long as the buffer.
std::size_t afterLastLineEnd(const char* data, std::size_t size) {
    constexpr std::uint64_t kEveryByte = 0x0101'0101'0101'0101u;
    constexpr std::uint64_t kHighBits = 0x8080'8080'8080'8080u;
    // 0x80 in each byte that is zero.
    const auto zeroBytes = [](std::uint64_t word) {
        // Adding 0x7F to a byte's low seven bits sets its top bit unless they are zero, and 0x7F +
        // 0x7F = 0xFE carries nothing into the next byte, so the marks are exact.
        return ~(((word & ~kHighBits) + ~kHighBits) | word | ~kHighBits);
    };
    std::size_t at = size;
    if constexpr (std::endian::native == std::endian::little) {
        for (; at >= 8; at -= 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, data + at - 8, 8);
            const std::uint64_t ends =
                zeroBytes(word ^ (kEveryByte * '\r')) | zeroBytes(word ^ (kEveryByte * '\n'));
            if (ends != 0) {
                // In little-endian order the highest mark is the last line end: at byte 5 it is
                // bit 47, and at - 8 + 5 + 1 is the offset after it.
                return at - 8 + static_cast<std::size_t>(63 - std::countl_zero(ends)) / 8 + 1;
            }
        }
    }
    while (at > 0 && data[at - 1] != '\n' && data[at - 1] != '\r') {
        --at;
    }
    return at;
}

}  // namespace

LineReader::LineReader(QIODevice& device, std::size_t chunkSize)
    : device_(device), atFileStart_(device.pos() == 0) {
    const auto most = static_cast<qint64>(
        std::clamp<std::size_t>(chunkSize, 1, std::numeric_limits<qint64>::max()));
    capacity_ = static_cast<std::size_t>(std::clamp<qint64>(bytesLeft() + 1, 1, most));
    buffer_.reset(new char[capacity_]);
}

qint64 LineReader::bytesLeft() const {
    // The device's position is already past both buffers, so their unused bytes are added: of 1000
    // bytes with 800 read, 300 left in buffer_ and 400 ahead, 200 + 300 + 400 remain.
    const qint64 unread = device_.isSequential() ? 0 : device_.size() - device_.pos();
    const std::size_t ahead = aheadRead_ ? aheadEnd_ : 0;
    return std::max<qint64>(unread, 0) + static_cast<qint64>(end_ - pos_ + ahead);
}

bool LineReader::readFailed(qint64 got) const {
    return got < 0 || (got == 0 && (device_.bytesAvailable() > 0 ||
                                    (!device_.atEnd() && !device_.isSequential())));
}

bool LineReader::fill() {
    if (aheadRead_) {
        aheadRead_ = false;
        // readAhead() cannot throw, so its failure is raised here, on the thread that asks for
        // lines.
        if (aheadFailed_) {
            throw FileOpenError(fileOpenErrorMessage(fileNameOf(device_)));
        }
        // Both buffers hold capacity_ bytes, so the used one serves the next readAhead().
        std::swap(buffer_, ahead_);
        pos_ = 0;
        end_ = aheadEnd_;
        return end_ > 0;
    }
    const qint64 got = device_.read(buffer_.get(), static_cast<qint64>(capacity_));
    if (readFailed(got)) {
        throw FileOpenError(fileOpenErrorMessage(fileNameOf(device_)));
    }
    pos_ = 0;
    end_ = static_cast<std::size_t>(got);
    return got > 0;
}

void LineReader::readAhead() noexcept {
    if (aheadRead_ || ended_) {
        return;
    }
    try {
        if (!ahead_) {
            ahead_.reset(new char[capacity_]);
        }
        const qint64 got = device_.read(ahead_.get(), static_cast<qint64>(capacity_));
        aheadFailed_ = readFailed(got);
        aheadEnd_ = got > 0 ? static_cast<std::size_t>(got) : 0;
        // Set last: after an exception above it stays false, and fill() turns to the device.
        aheadRead_ = true;
    } catch (...) {
        // No room for it (or a device that throws): the bytes are read when needed instead.
    }
}

void LineReader::passOverByteOrderMark(std::string_view& lines) {
    if (atFileStart_) {
        atFileStart_ = false;
        if (lines.starts_with(kByteOrderMark)) {
            lines.remove_prefix(kByteOrderMark.size());
        }
    }
}

bool LineReader::next(std::string_view& line) {
    if (!nextLine(line)) {
        return false;
    }
    passOverByteOrderMark(line);
    return true;
}

bool LineReader::nextLine(std::string_view& line) {
    // The line handed out last is a view into carry_, so the text is dropped only now.
    if (carryHandedOut_) {
        carry_.clear();
        carryHandedOut_ = false;
    }
    if (ended_) {
        return false;
    }
    for (;;) {
        if (pos_ == end_ && !fill()) {
            ended_ = true;
            if (carry_.empty()) {
                return false;
            }
            line = carry_;
            carryHandedOut_ = true;
            return true;
        }
        if (afterCr_) {
            afterCr_ = false;
            if (buffer_[pos_] == '\n') {
                ++pos_;  // the LF of a CR LF
                // Back to the top, as that LF may have been the buffer's last byte.
                continue;
            }
        }
        const char* data = buffer_.get();
        std::size_t i = pos_;
        while (i < end_ && !kLineEnds[static_cast<unsigned char>(data[i])]) {
            ++i;
        }
        if (i == end_) {
            // fill() will replace the buffer's bytes, so the unfinished line is copied first.
            carry_.append(data + pos_, end_ - pos_);
            pos_ = end_;
            continue;
        }
        if (carry_.empty()) {
            line = std::string_view(data + pos_, i - pos_);
        } else {
            carry_.append(data + pos_, i - pos_);
            line = carry_;
            carryHandedOut_ = true;
        }
        const char end = data[i];
        pos_ = i + 1;
        if (end == '\0') {
            ended_ = true;
            return !line.empty();
        }
        afterCr_ = end == '\r';
        return true;
    }
}

bool LineReader::nextLines(std::string_view& lines) {
    if (carryHandedOut_) {
        carry_.clear();
        carryHandedOut_ = false;
    }
    if (ended_ || pos_ == end_) {
        return false;
    }
    if (afterCr_) {
        afterCr_ = false;
        if (buffer_[pos_] == '\n') {
            ++pos_;  // the LF of a CR LF
        }
    }
    const char* data = buffer_.get() + pos_;
    std::size_t size = end_ - pos_;
    // ended_ is left alone here; next() meets the NUL itself and ends the text.
    if (const void* nul = std::memchr(data, '\0', size)) {
        size = static_cast<std::size_t>(static_cast<const char*>(nul) - data);
    }
    std::size_t last = afterLastLineEnd(data, size);
    if (last == 0) {
        return false;
    }
    if (data[last - 1] == '\r') {
        if (last < size && data[last] == '\n') {
            ++last;
        } else if (pos_ + last == end_) {
            afterCr_ = true;  // its LF may come with the next bytes
        }
    }
    lines = std::string_view(data, last);
    pos_ += last;
    passOverByteOrderMark(lines);
    return true;
}

void LineReader::putBack(std::size_t bytes) {
    // Works only while buffer_ still holds those lines, so before next() can refill it. After
    // "a\r\nb\r\n", putBack(3) makes "b\r\n" unread again. With 0 bytes afterCr_ must stay, since
    // the LF of a final CR may still come.
    if (bytes > 0) {
        pos_ -= bytes;
        afterCr_ = false;  // a CR that ended the lines is read again
    }
}

}  // namespace platform
