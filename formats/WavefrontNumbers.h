#pragma once

// The general way through a Wavefront statement: its tokens, and coordinates read as decimal
// numbers. Every line can go this way, and every fault is found and named here; the plain
// shapes of WavefrontPlainLines are a short cut that must come to the same.
//
// Inline: tokens and coordinates are read for every byte of a file of fractions.

#include "formats/WavefrontLatticeObject.h"

#include <QString>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace formats::wavefront {

inline constexpr int kLimit = WavefrontLatticeObject::kLimit;

inline bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

inline bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The next token of `rest`, which loses it; empty at the end or at a '#' comment.
inline std::string_view nextToken(std::string_view& rest) {
    std::size_t begin = 0;
    while (begin < rest.size() && isBlank(rest[begin])) {
        ++begin;
    }
    std::size_t end = begin;
    while (end < rest.size() && !isBlank(rest[end])) {
        ++end;
    }
    const std::string_view token = rest.substr(begin, end - begin);
    rest.remove_prefix(end);
    if (!token.empty() && token.front() == '#') {
        rest = {};
        return {};
    }
    return token;
}

// The token as an error message shows it: cut short, at a character's start, when long.
QString shown(std::string_view token);

// Whether a decimal number that does not fit a double lies below 1 in magnitude, where it
// counts as 0, rather than beyond the largest double.
bool isTinyDecimal(std::string_view text);

enum class Coordinate { Read, NotANumber, TooLarge };

// A whole number of at most 15 digits, as most coordinates are: read exactly without the
// floating-point parser.
inline bool readShortWholeNumber(std::string_view token, double& value) {
    const bool negative = token.front() == '-';
    const std::size_t first = negative ? 1 : 0;
    if (first == token.size() || token.size() - first > 15) {
        return false;
    }
    std::int64_t magnitude = 0;
    for (std::size_t i = first; i < token.size(); ++i) {
        const auto digit = static_cast<unsigned>(token[i] - '0');
        if (digit > 9) {
            return false;
        }
        magnitude = magnitude * 10 + digit;
    }
    value = static_cast<double>(magnitude);
    value = negative ? -value : value;
    return true;
}

// A decimal fraction of at most 15 digits without an exponent, as modelling programs write
// their coordinates: its digits as a whole number over a power of ten, both exact doubles, so
// that the one rounding of the division gives the double nearest to it, as the
// floating-point parser does.
inline bool readShortDecimal(std::string_view token, double& value) {
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    constexpr std::size_t kMostDigits = 15;
    const bool negative = token.front() == '-';
    std::uint64_t digits = 0;
    std::size_t count = 0;
    std::size_t afterPoint = 0;
    bool point = false;
    for (std::size_t i = negative ? 1 : 0; i < token.size(); ++i) {
        const auto digit = static_cast<unsigned>(token[i] - '0');
        if (digit <= 9) {
            if (++count > kMostDigits) {
                return false;
            }
            digits = digits * 10 + digit;
            afterPoint += point ? 1 : 0;
        } else if (token[i] == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (count == 0) {
        return false;
    }
    value = static_cast<double>(digits) / kPowersOfTen[afterPoint];
    value = negative ? -value : value;
    return true;
}

// A decimal number in the C locale's form, exponent allowed; no "inf", "nan" or hex.
inline Coordinate readCoordinate(std::string_view token, double& value) {
    if (readShortWholeNumber(token, value) || readShortDecimal(token, value)) {
        return Coordinate::Read;
    }
    std::string_view text = token;
    const bool plus = !text.empty() && text.front() == '+';
    if (plus) {
        text.remove_prefix(1);
    }
    const std::size_t first = !plus && !text.empty() && text.front() == '-' ? 1 : 0;
    if (first >= text.size() || !(isDigit(text[first]) || text[first] == '.')) {
        return Coordinate::NotANumber;
    }
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (stop != end) {
        return Coordinate::NotANumber;
    }
    if (error == std::errc::result_out_of_range) {
        if (!isTinyDecimal(text)) {
            return Coordinate::TooLarge;
        }
        value = 0.0;
    } else if (error != std::errc{}) {
        return Coordinate::NotANumber;
    }
    return Coordinate::Read;
}

inline bool isWholeInRange(double value) {
    return value >= -kLimit && value <= kLimit && value == std::trunc(value);
}

}  // namespace formats::wavefront
