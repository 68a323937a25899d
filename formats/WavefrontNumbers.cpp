/*
 * Shortens tokens for error messages and tells, from the digits alone, whether a decimal that does
 * not fit a double is too small or too large. The two functions share no state.
 */
#include "formats/WavefrontNumbers.h"

#include <algorithm>
#include <cstddef>

namespace formats::wavefront {

namespace {

// Error messages show at most this many bytes of a token.
constexpr std::size_t kShownBytes = 40;

}  // namespace

QString shown(std::string_view token) {
    if (token.size() <= kShownBytes) {
        return QString::fromUtf8(token.data(), static_cast<qsizetype>(token.size()));
    }
    // A byte of the form 10xxxxxx continues a character, so the cut moves back to the character's
    // first byte: a two-byte character at offsets 39 and 40 leaves 39 bytes.
    std::size_t cut = kShownBytes;
    while (cut > 0 && (static_cast<unsigned char>(token[cut]) & 0xC0) == 0x80) {
        --cut;  // not inside a UTF-8 sequence
    }
    return QString::fromUtf8(token.data(), static_cast<qsizetype>(cut)) + QStringLiteral("…");
}

bool isTinyDecimal(std::string_view text) {
    std::size_t i = text.empty() || text.front() != '-' ? 0 : 1;
    std::int64_t significantDigits = 0;
    std::int64_t zerosAfterPoint = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        if (significantDigits > 0 || text[i] != '0') {
            ++significantDigits;
        }
    }
    bool seenDigit = significantDigits > 0;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && isDigit(text[i]); ++i) {
            if (!seenDigit && text[i] == '0') {
                ++zerosAfterPoint;
            } else {
                seenDigit = true;
            }
        }
    }
    std::int64_t exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const bool negative = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
            ++i;
        }
        // The cap keeps an exponent of any length from overflowing.
        for (; i < text.size() && isDigit(text[i]); ++i) {
            exponent = std::min<std::int64_t>(exponent * 10 + (text[i] - '0'), 1'000'000'000);
        }
        exponent = negative ? -exponent : exponent;
    }
    // The power of ten of the first nonzero digit: 12e-400 gives 2 - 1 - 400 = -399, and
    // 0.001e-400 gives -400 - 2 - 1 = -403; both lie below 1.
    const std::int64_t magnitude =
        significantDigits > 0 ? significantDigits - 1 + exponent : exponent - zerosAfterPoint - 1;
    return magnitude < 0;
}

}  // namespace formats::wavefront
