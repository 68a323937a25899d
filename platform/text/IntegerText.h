#pragma once

// Whole numbers to and from text, by the strict rules every number field of the
// program shares.

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// Leading blanks are skipped; then an optional sign and decimal digits, or, without a
// sign, up to 32 bits of hexadecimal after "$", "x", "X", "0x" or "0X" (two's complement).
// Anything else, trailing blanks included, and decimal values beyond 32 bits fail.
std::optional<std::int32_t> tryStrToInt(QStringView text);
// The same over UTF-8 bytes.
std::optional<std::int32_t> tryStrToInt(std::string_view utf8);

// As tryStrToInt, raising ConvertError "'<text>' ist kein gültiger Integerwert" on failure.
std::int32_t StrToInt(const QString& text);

// Decimal, no leading zeros, '-' before a negative number.
QString IntToStr(std::int64_t value);

// The message of a failed conversion of `text`.
QString convertErrorMessage(const QString& text);

}  // namespace platform
