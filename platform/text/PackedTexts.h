#pragma once

// A list of texts in little memory, for tables and files of millions of cells. Each text
// costs one 32-bit slot: a text of up to seven digits and '-' (every coordinate, every point
// number), and one of eight digits or of nine without a leading zero (point numbers of the
// biggest files), lives in the slot itself; any other text lives in one byte buffer as its
// length and its UTF-8 bytes, the slot holding its place. A text written in place over
// another goes to a small overlay, so editing never moves the buffer.
//
// Allocation failures raise std::bad_alloc; the list is then as it was before the call.

#include "base/LargePageAllocator.h"

#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class PackedTexts {
public:
    qsizetype size() const { return static_cast<qsizetype>(slots_.size()); }
    // How many of the texts are not empty.
    qsizetype nonEmptyCount() const { return nonEmpty_; }
    // Room for `count` texts; AtOnce when they are about to be appended, all of them short.
    void reserve(qsizetype count, base::FirstTouch touch = base::FirstTouch::OnWrite);

    void append(QStringView text);
    // A line of a file, read as UTF-8: bytes that are not UTF-8 become U+FFFD, as
    // QString::fromUtf8 makes them; a byte order mark at its start is part of its text (the
    // mark at the start of the file is LineReader's to drop).
    void appendFileLine(std::string_view bytes);
    // Whole lines of a file, each with its end (CR LF, CR or LF, as LineReader::nextLines
    // hands them out), each appended as appendFileLine would, at most `most` of them; a last
    // line without its end is left. The bytes taken, line ends included.
    std::size_t appendFileLines(std::string_view lines, qsizetype most);
    // Texts first .. first + count - 1 of `from`.
    void appendRange(const PackedTexts& from, qsizetype first, qsizetype count);
    // The text IntToStr writes for `value`, without building it.
    void appendNumber(std::int64_t value);
    // The same for each of `values`, for columns of millions.
    void appendNumbers(std::span<const std::int32_t> values);
    void set(qsizetype index, QStringView text);
    // Empties the list, keeping its room for the texts to come.
    void clear();

    QString text(qsizetype index) const;
    // text(index).left(length), decoding no more of a long text than that takes.
    QString textStart(qsizetype index, qsizetype length) const;
    bool isEmpty(qsizetype index) const { return slots_[static_cast<std::size_t>(index)] == 0; }
    bool equals(qsizetype index, QStringView text) const;
    // Whether any text first .. last (inclusive) is not empty.
    bool anyText(qsizetype first, qsizetype last) const;
    // The strict whole-number conversion of the text (IntegerText's rules); none on failure.
    std::optional<std::int32_t> number(qsizetype index) const;
    // Appends the text's UTF-8 bytes to `out`.
    void appendUtf8To(qsizetype index, std::string& out) const;

private:
    // Slot forms: bit 31 clear, a packed text: its length in bits 0..2 and one 4-bit code
    // per character from bit 3 on ('0'..'9' are 0..9, '-' is 10); 0 is the empty text.
    // Bit 31 clear, length 0 and not 0, digits: their value plus one from bit 3 on, the value
    // at most 2^28 - 2; below 10^8 it is eight digits with its leading zeros, else nine.
    // Bit 31 set, a text in the byte buffer at the offset in bits 0..30, or kEdited.
    static constexpr std::uint32_t kLongBit = 0x8000'0000u;
    static constexpr std::uint32_t kEdited = 0xFFFF'FFFFu;
    static constexpr std::uint32_t kMaxOffset = 0x7FFF'FFFEu;

    static std::optional<std::uint32_t> packed(QStringView text);
    static std::optional<std::uint32_t> packed(std::string_view bytes);
    void appendLongNumber(std::int64_t value);
    void appendSlot(std::uint32_t slot);
    // Valid UTF-8 whose text is exactly these bytes (a leading byte order mark included).
    void appendUtf8(std::string_view utf8);
    std::string_view longBytes(std::uint32_t slot) const;

    std::vector<std::uint32_t, base::LargePageAllocator<std::uint32_t>> slots_;
    std::vector<char, base::LargePageAllocator<char>> bytes_;
    std::unordered_map<qsizetype, QString> edited_;
    qsizetype nonEmpty_ = 0;
};

}  // namespace platform
