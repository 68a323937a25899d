/*
 * Converts text to 32-bit integers and back, with one set of rules for UTF-16 and UTF-8. Both
 * tryStrToInt overloads go through the parse template, which skips blanks, picks the base from the
 * prefix and hands the rest to parseHex or parseDecimal. A text that breaks the rules comes back
 * as an empty optional, which StrToInt turns into a ConvertError.
 */
#include "platform/text/IntegerText.h"

#include "platform/text/Errors.h"

namespace platform {

namespace {

int hexDigit(char16_t u) {
    if (u >= u'0' && u <= u'9') {
        return u - u'0';
    }
    if (u >= u'a' && u <= u'f') {
        return u - u'a' + 10;
    }
    if (u >= u'A' && u <= u'F') {
        return u - u'A' + 10;
    }
    return -1;
}

// The rules read any text whose characters that matter are ASCII: UTF-16, or UTF-8, where
// the bytes of longer characters are 0x80 and above, never a digit, sign or blank.
char16_t unitAt(QStringView text, std::size_t i) {
    return text[static_cast<qsizetype>(i)].unicode();
}

// Where char is signed, a byte such as 0xC3 would widen to 0xFFC3 without the cast.
char16_t unitAt(std::string_view text, std::size_t i) {
    return static_cast<unsigned char>(text[i]);
}

template <class Text>
std::optional<std::int32_t> parseHex(const Text& text, std::size_t from) {
    const auto size = static_cast<std::size_t>(text.size());
    if (from == size) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (std::size_t i = from; i < size; ++i) {
        const int d = hexDigit(unitAt(text, i));
        if (d < 0) {
            return std::nullopt;
        }
        value = value * 16 + static_cast<std::uint64_t>(d);
        // Checked after each digit, so the 64-bit value cannot overflow however long the text is;
        // leading zeros do no harm, and $00000001F is 31.
        if (value > 0xFFFFFFFFu) {
            return std::nullopt;
        }
    }
    // The bits are taken as they are: $FFFFFFFF becomes -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

template <class Text>
std::optional<std::int32_t> parseDecimal(const Text& text, std::size_t from, bool negative) {
    const auto size = static_cast<std::size_t>(text.size());
    if (from == size) {
        return std::nullopt;
    }
    // A negative number may be one larger in magnitude: -2147483648 passes, 2147483648 does not.
    // The sign is applied while the value is still 64 bits wide.
    const std::int64_t limit = negative ? std::int64_t{2147483648} : std::int64_t{2147483647};
    std::int64_t value = 0;
    for (std::size_t i = from; i < size; ++i) {
        const char16_t u = unitAt(text, i);
        if (u < u'0' || u > u'9') {
            return std::nullopt;
        }
        value = value * 10 + (u - u'0');
        if (value > limit) {
            return std::nullopt;
        }
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

template <class Text>
std::optional<std::int32_t> parse(const Text& text) {
    const auto size = static_cast<std::size_t>(text.size());
    std::size_t i = 0;
    while (i < size && unitAt(text, i) == u' ') {
        ++i;
    }
    if (i == size) {
        return std::nullopt;
    }
    const char16_t first = unitAt(text, i);
    if (first == u'$' || first == u'x' || first == u'X') {
        return parseHex(text, i + 1);
    }
    // A lone 0 has no next unit and goes on to decimal.
    if (first == u'0' && i + 1 < size &&
        (unitAt(text, i + 1) == u'x' || unitAt(text, i + 1) == u'X')) {
        return parseHex(text, i + 2);
    }
    // A sign leads straight to decimal, so -$10 fails at the '$'.
    if (first == u'+' || first == u'-') {
        return parseDecimal(text, i + 1, first == u'-');
    }
    return parseDecimal(text, i, false);
}

}  // namespace

std::optional<std::int32_t> tryStrToInt(QStringView text) {
    return parse(text);
}

std::optional<std::int32_t> tryStrToInt(std::string_view utf8) {
    return parse(utf8);
}

QString convertErrorMessage(const QString& text) {
    return QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text);
}

std::int32_t StrToInt(const QString& text) {
    if (const auto value = tryStrToInt(text)) {
        return *value;
    }
    throw ConvertError(convertErrorMessage(text));
}

QString IntToStr(std::int64_t value) {
    return QString::number(value);
}

}  // namespace platform
