/*
 * Checks the conversions between 32-bit integers and text with tables of cases. An accepted text
 * must give the same value through tryStrToInt and StrToInt; a rejected one must give an empty
 * optional from the first and a ConvertError from the second.
 */
#include "platform/text/Errors.h"
#include "platform/text/IntegerText.h"

#include <gtest/gtest.h>

using platform::IntToStr;
using platform::StrToInt;
using platform::tryStrToInt;

TEST(StrToInt, AcceptsDecimalAndHexadecimalForms) {
    // Hexadecimal digits give the 32-bit pattern, so $FFFFFFFF is -1, while decimal stops at
    // 2147483647. Leading zeros do not count: $000000001 has nine digits and still gives 1.
    const struct {
        const char16_t* text;
        std::int32_t value;
    } cases[] = {
        {u"0", 0},
        {u"42", 42},
        {u"+42", 42},
        {u"-42", -42},
        {u"   7", 7},
        {u"007", 7},
        {u"-0", 0},
        {u"2147483647", 2147483647},
        {u"-2147483648", -2147483647 - 1},
        {u"$1F", 31},
        {u"x10", 16},
        {u"X10", 16},
        {u"0x10", 16},
        {u"0X1f", 31},
        {u"$FFFFFFFF", -1},
        {u"$80000000", -2147483647 - 1},
        {u"$000000001", 1},
        {u"  $a", 10},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        // An empty optional must not be dereferenced below, so this ends the test first.
        ASSERT_TRUE(tryStrToInt(text).has_value());
        EXPECT_EQ(*tryStrToInt(text), c.value);
        EXPECT_EQ(StrToInt(text), c.value);
    }
}

TEST(StrToInt, RejectsEverythingElse) {
    const char16_t* cases[] = {
        u"",       u" ",        u"-",    u"+",          u"$",           u"0x",
        u"12 ",    u"1-5",      u"--5",  u"+-5",        u"-$10",        u"$100000000",
        u"$G",     u"1.0",      u"abc",  u"2147483648", u"-2147483649", u"99999999999999999999",
        u"\u0661", u"12\u00e4", u"0x-1", u"\t5",
    };
    for (const char16_t* c : cases) {
        const QString text = QString::fromUtf16(c);
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(tryStrToInt(text).has_value());
        // Caught by hand and not with EXPECT_THROW, because the message is compared too: it quotes
        // the text as given.
        try {
            StrToInt(text);
            ADD_FAILURE() << "no error raised";
        } catch (const platform::ConvertError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text));
        }
    }
}

TEST(IntToStr, WritesPlainDecimal) {
    EXPECT_EQ(IntToStr(0), QStringLiteral("0"));
    EXPECT_EQ(IntToStr(1001), QStringLiteral("1001"));
    EXPECT_EQ(IntToStr(-7), QStringLiteral("-7"));
    EXPECT_EQ(IntToStr(-2147483648LL), QStringLiteral("-2147483648"));
}
