/*
 * Converts text to 32-bit integers and integers back to text. tryStrToInt skips leading spaces,
 * picks the base from the prefix and passes the remaining digits to one of two parsers, which
 * refuse an empty string, a foreign character or a value out of range. StrToInt turns such a
 * refusal into a ConvertError carrying the text as it was given.
 */
#include "platform/IntegerText.h"

#include "platform/Errors.h"

namespace platform {

namespace {

int hexDigit(QChar c) {
    const char16_t u = c.unicode();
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

std::optional<std::int32_t> parseHex(QStringView digits) {
    if (digits.isEmpty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (QChar c : digits) {
        const int d = hexDigit(c);
        if (d < 0) {
            return std::nullopt;
        }
        value = value * 16 + static_cast<std::uint64_t>(d);
        // Tested after each digit, so the 64-bit value cannot overflow however long the text is,
        // and leading zeros do no harm.
        if (value > 0xFFFFFFFFu) {
            return std::nullopt;
        }
    }
    // All 32 bits may be used, the top one becoming the sign: "$FFFFFFFF" gives -1 and "$80000000"
    // gives -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::optional<std::int32_t> parseDecimal(QStringView digits, bool negative) {
    if (digits.isEmpty()) {
        return std::nullopt;
    }
    // The negative range reaches one further: "-2147483648" is accepted, "2147483648" is not. The
    // 64-bit type holds either magnitude until the sign is applied.
    const std::int64_t limit = negative ? std::int64_t{2147483648} : std::int64_t{2147483647};
    std::int64_t value = 0;
    for (QChar c : digits) {
        const char16_t u = c.unicode();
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

}  // namespace

std::optional<std::int32_t> tryStrToInt(QStringView text) {
    qsizetype i = 0;
    // Only leading spaces are skipped: " 12" gives 12, while "12 " fails in the parser at the
    // trailing space.
    while (i < text.size() && text[i] == u' ') {
        ++i;
    }
    const QStringView rest = text.mid(i);
    if (rest.isEmpty()) {
        return std::nullopt;
    }
    const QChar first = rest[0];
    if (first == u'$' || first == u'x' || first == u'X') {
        return parseHex(rest.mid(1));
    }
    // "0x1F" leaves "1F", 1 * 16 + 15 = 31. A lone "0" goes on to the decimal parser, and "0x"
    // fails for want of digits.
    if (first == u'0' && rest.size() >= 2 && (rest[1] == u'x' || rest[1] == u'X')) {
        return parseHex(rest.mid(2));
    }
    // A sign goes with decimal digits only: "-$10" is refused at the "$".
    if (first == u'+' || first == u'-') {
        return parseDecimal(rest.mid(1), first == u'-');
    }
    return parseDecimal(rest, false);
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
