/*
 * Builds the file's text in one growing string. Point rows record which number each got in the
 * file, and line rows look their ends up there, so a point row must be added before any line that
 * names it.
 */
#include "editor/WavefrontObjWriter.h"

#include "platform/IntegerText.h"

#include <array>
#include <charconv>

namespace editor {

WavefrontObjWriter::WavefrontObjWriter() : bytes_("# 3D Gralon V1.0\n") {}

void WavefrontObjWriter::addPointRow(QStringView x, QStringView y, QStringView z) {
    const auto vx = platform::tryStrToInt(x);
    const auto vy = platform::tryStrToInt(y);
    const auto vz = platform::tryStrToInt(z);
    if (!vx || !vy || !vz) {
        // A row left out still takes an entry, which keeps later rows in place: with row 2 left
        // out of three, the entries are 1, 0, 2.
        numbers_.push_back(0);
        return;
    }
    numbers_.push_back(++written_);
    bytes_ += 'v';
    for (const std::int32_t value : {*vx, *vy, *vz}) {
        bytes_ += ' ';
        appendNumber(value);
    }
    bytes_ += '\n';
}

void WavefrontObjWriter::addLineRow(QStringView a, QStringView b) {
    std::array<std::int32_t, 2> ends{};
    std::size_t end = 0;
    for (const QStringView text : {a, b}) {
        const auto row = platform::tryStrToInt(text);
        if (!row || *row < 1 || static_cast<std::size_t>(*row) > numbers_.size() ||
            numbers_[static_cast<std::size_t>(*row) - 1] == 0) {
            // Nothing has been written yet, so a rejected line leaves no partial record.
            return;
        }
        ends[end++] = numbers_[static_cast<std::size_t>(*row) - 1];
    }
    bytes_ += 'l';
    for (const std::int32_t number : ends) {
        bytes_ += ' ';
        appendNumber(number);
    }
    bytes_ += '\n';
}

void WavefrontObjWriter::appendNumber(std::int64_t value) {
    // A 64-bit number takes at most 20 characters with its sign, so the conversion always fits.
    std::array<char, 24> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    bytes_.append(digits.data(), result.ptr);
}

}  // namespace editor
