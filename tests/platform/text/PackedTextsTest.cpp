/*
 * Tests PackedTexts, a list that keeps short texts packed in their slots and others in a byte
 * buffer or, after an edit, aside. Texts enter as QStrings, as numbers, as lines of a file or
 * copied from another list, and are read back through text, equals, number and their UTF-8 bytes.
 * The answers must be the same whichever way a text came and wherever it is kept. tryStrToInt and
 * IntToStr are the reference for numbers, QString for decoding and cutting. The count of texts
 * that are not empty is checked beside them, as it has to follow appends, copies and edits.
 */
#include "platform/text/IntegerText.h"
#include "platform/text/PackedTexts.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <span>
#include <string>
#include <vector>

using platform::PackedTexts;

// Readable failure messages for texts.
void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

// Packed in the slot up to seven digits and '-', eight digits and nine up to 268435454;
// everything else, among it what looks like such digits but is not, in the byte buffer.
const QStringList kTexts = {"",
                            "-",
                            "0",
                            "-0",
                            "7",
                            "1234567",
                            "-123456",
                            "12345678",
                            "00000000",
                            "00000001",
                            "09999999",
                            "99999999",
                            "100000000",
                            "268435454",
                            "268435455",
                            "099999999",
                            "000000000",
                            "999999999",
                            "1234567890",
                            "0123456789",
                            "-1234567",
                            "-12345678",
                            "-268435454",
                            "1234567-",
                            "1234-678",
                            "12345678-",
                            "+12345678",
                            " 12345678",
                            "12345678 ",
                            "1234567:",
                            "?2345678",
                            "12345678/",
                            "1234567.8",
                            QString::fromUtf16(u"１２３４５６７８"),
                            QString::fromUtf16(u"١٢٣٤٥٦٧٨"),
                            "2147483647",
                            "-2147483648",
                            "2147483648",
                            "007",
                            "--5",
                            "5-",
                            " 5",
                            "+5",
                            "$FF",
                            "0x10",
                            "0x1234567",
                            "x",
                            "abc",
                            "Würfel",
                            "€",
                            QString(QChar(0xFEFF)) + "5",
                            QString(QChar(0xFEFF)) + "12345678",
                            "a b",
                            "  -17",
                            "1 ",
                            QString(5000, QChar(u'9'))};

std::string bytesOf(const PackedTexts& texts, qsizetype i) {
    std::string out;
    texts.appendUtf8To(i, out);
    return out;
}

}  // namespace

// Appended as texts, as a file's lines one by one and all at once, and copied.
TEST(PackedTexts, EveryTextReadsBackAsItWasWhereverItIsKept) {
    // Four lists get the same texts by different routes, so the one loop below can hold them all
    // to the same answers.
    PackedTexts texts;
    PackedTexts fileLines;
    std::string allLines;
    for (const QString& t : kTexts) {
        texts.append(t);
        fileLines.appendFileLine(t.toUtf8().toStdString());
        // None of kTexts holds a line break, so adding CR LF gives exactly one line for each text,
        // the empty one included.
        allLines += t.toUtf8().toStdString() + "\r\n";
    }
    PackedTexts linesAtOnce;
    ASSERT_EQ(linesAtOnce.appendFileLines(allLines, kTexts.size()), allLines.size());
    PackedTexts copied;
    copied.appendRange(texts, 0, texts.size());
    for (const PackedTexts* list : {&texts, &fileLines, &linesAtOnce, &copied}) {
        ASSERT_EQ(list->size(), kTexts.size());
        EXPECT_EQ(list->nonEmptyCount(), kTexts.size() - 1);
        for (qsizetype i = 0; i < kTexts.size(); ++i) {
            const QString& t = kTexts[i];
            SCOPED_TRACE(t.left(20).toStdString());
            EXPECT_EQ(list->text(i), t);
            EXPECT_EQ(list->isEmpty(i), t.isEmpty());
            EXPECT_TRUE(list->equals(i, t));
            // One more digit makes a different text of every t, so an equals that compared only
            // the common start would fail here.
            EXPECT_FALSE(list->equals(i, t + u'0'));
            // Optionals are compared, so a text that is no number, such as the one in Arabic
            // digits, must give none.
            EXPECT_EQ(list->number(i), platform::tryStrToInt(t));
            EXPECT_EQ(bytesOf(*list, i), t.toUtf8().toStdString());
        }
    }
}

// Texts that all live in their slots, copied whole after others as Open copies the pieces read
// beside, keep their texts and their count of those not empty.
TEST(PackedTexts, TextsAllInTheirSlotsCopyWholeAfterOthers) {
    const QStringList slotTexts = {"", "-5", "123", "", "1234567", "12345678", "-"};
    PackedTexts packed;
    for (const QString& t : slotTexts) {
        packed.append(t);
    }
    PackedTexts copied;
    copied.append(QStringLiteral("a text beside"));
    copied.append(QString());
    // Two texts come first, one long and one empty, so the copied ones start at index 2 and their
    // count has to be added to the one already there.
    copied.appendRange(packed, 0, packed.size());
    ASSERT_EQ(copied.size(), slotTexts.size() + 2);
    // One for the long text, then seven less the two empty ones: 1 + 7 - 2 = 6.
    EXPECT_EQ(copied.nonEmptyCount(), 1 + slotTexts.size() - 2);
    EXPECT_EQ(copied.text(0), QStringLiteral("a text beside"));
    for (qsizetype i = 0; i < slotTexts.size(); ++i) {
        EXPECT_EQ(copied.text(i + 2), slotTexts[i]);
        EXPECT_TRUE(copied.equals(i + 2, slotTexts[i]));
    }
}

TEST(PackedTexts, NumbersFollowTheStrictConversionOnAnyShortText) {
    // Every text of up to ten characters from these, packed or not; half of them digits
    // alone, to reach the longer digits.
    const char alphabet[] = "0123456789- +$xa";
    std::mt19937 random(11);
    PackedTexts texts;
    QStringList originals;
    for (int n = 0; n < 40000; ++n) {
        QString t;
        const int length = std::uniform_int_distribution<int>(0, 10)(random);
        const int letters = n % 2 == 0 ? 10 : 16;
        for (int k = 0; k < length; ++k) {
            t += QLatin1Char(alphabet[std::uniform_int_distribution<int>(0, letters - 1)(random)]);
        }
        texts.append(t);
        originals.append(t);
    }
    // Read only after all 40000 are appended, so later appends must have left the earlier texts as
    // they were.
    for (qsizetype i = 0; i < texts.size(); ++i) {
        ASSERT_EQ(texts.number(i), platform::tryStrToInt(originals[i]))
            << originals[i].toStdString();
        ASSERT_EQ(texts.text(i), originals[i]);
        ASSERT_TRUE(texts.equals(i, originals[i]));
        // The neighbour may happen to be the same text, such as two empty ones in a row, so the
        // expected answer is computed and not taken to be false. The remainder pairs the last text
        // with the first.
        const QString& next = originals[(i + 1) % originals.size()];
        ASSERT_EQ(texts.equals(i, next), originals[i] == next);
    }
}

TEST(PackedTexts, ANumberAppendedIsTheTextIntToStrWritesForIt) {
    // Around each place where a digit is added or the text stops fitting its slot.
    std::vector<std::int64_t> values{std::numeric_limits<std::int64_t>::min(),
                                     std::numeric_limits<std::int64_t>::max()};
    // Each power gives three values and their negatives: 1000 gives 999, 1000 and 1001, where the
    // text grows from three digits to four.
    for (std::int64_t power = 1; power <= 1'000'000'000'000; power *= 10) {
        for (const std::int64_t near : {power - 1, power, power + 1}) {
            values.push_back(near);
            values.push_back(-near);
        }
    }
    for (const std::int64_t value : {0, 200, -200, 1234567, -123456, 2147483647, 10001, 90010,
                                     12345678, -12345678, 268435454, 268435455, 16000000}) {
        values.push_back(value);
    }
    PackedTexts texts;
    PackedTexts appended;
    for (const std::int64_t value : values) {
        texts.appendNumber(value);
        appended.append(platform::IntToStr(value));
    }
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QString expected = platform::IntToStr(values[static_cast<std::size_t>(i)]);
        SCOPED_TRACE(expected.toStdString());
        EXPECT_EQ(texts.text(i), expected);
        EXPECT_TRUE(texts.equals(i, expected));
        EXPECT_TRUE(appended.equals(i, texts.text(i)));
        // A value outside 32 bits, such as 1000000000000, has a text but no number, as tryStrToInt
        // refuses it.
        EXPECT_EQ(texts.number(i), platform::tryStrToInt(expected));
    }
    // Zero is written as "0", so no appended number leaves an empty text.
    EXPECT_EQ(texts.nonEmptyCount(), texts.size());
}

TEST(PackedTexts, NumbersAppendedTogetherAreTheTextsAppendedOneByOne) {
    // Short and long texts mixed, after texts already there, in two calls.
    std::vector<std::int32_t> values{std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max(), 268435454,
                                     268435455};
    // The power is 64 bits wide because the last step multiplies 1000000000 by ten, which 32 bits
    // cannot hold. The values made from it reach 1000000001 at most, so they fit the cast.
    for (std::int64_t power = 1; power <= 1'000'000'000; power *= 10) {
        for (const std::int64_t near : {power - 1, power, power + 1}) {
            values.push_back(static_cast<std::int32_t>(near));
            values.push_back(static_cast<std::int32_t>(-near));
        }
    }
    PackedTexts together;
    PackedTexts oneByOne;
    for (PackedTexts* texts : {&together, &oneByOne}) {
        texts->append(u"x");
        texts->append(u"");
    }
    const std::span<const std::int32_t> all(values);
    // The first seven are the four values given at the start, then 0, 0 and 1. The second call so
    // begins in the middle of the values around the first power and continues a list that already
    // holds numbers.
    together.appendNumbers(all.first(7));
    together.appendNumbers(all.subspan(7));
    for (const std::int32_t value : values) {
        oneByOne.appendNumber(value);
    }
    ASSERT_EQ(together.size(), oneByOne.size());
    for (qsizetype i = 0; i < together.size(); ++i) {
        EXPECT_EQ(together.text(i), oneByOne.text(i));
    }
    EXPECT_EQ(together.nonEmptyCount(), oneByOne.nonEmptyCount());
}

// As QString::fromUtf8 reads them, except that a byte order mark is text wherever it stands:
// only the file's start drops one (LineReader).
TEST(PackedTexts, FileLinesReadAsUtf8KeepingEveryByteOrderMark) {
    const QString mark(QChar(0xFEFF));
    // The literals are split after an escape where a hexadecimal digit follows, because \xBF4
    // would be read as one escape.
    const struct {
        const char* name;
        std::string bytes;
        QString text;
    } cases[] = {
        {"digits", "17", "17"},
        {"a mark and a digit",
         "\xEF\xBB\xBF"
         "4",
         mark + "4"},
        {"two marks",
         "\xEF\xBB\xBF\xEF\xBB\xBF"
         "a",
         mark + mark + "a"},
        {"a mark alone", "\xEF\xBB\xBF", mark},
        {"a mark inside",
         "a\xEF\xBB\xBF"
         "b",
         "a" + mark + "b"},
        {"a mark before bytes that are not UTF-8",
         "\xEF\xBB\xBF"
         "a\xC3",
         mark + "a" + QChar(QChar::ReplacementCharacter)},
        {"not UTF-8",
         "a\xC3"
         "b",
         QString::fromUtf8("a\xC3"
                           "b")},
        {"an encoded surrogate", "\xED\xA0\x80", QString::fromUtf8("\xED\xA0\x80")},
        {"umlaut",
         "W\xC3\xBC"
         "rfel",
         QStringLiteral("Würfel")},
        {"long", std::string(100000, 'x') + "\xE2\x82\xAC",
         QString(100000, QChar(u'x')) + QStringLiteral("€")},
    };
    PackedTexts texts;
    for (const auto& c : cases) {
        texts.appendFileLine(c.bytes);
    }
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(texts.text(i), c.text);
        EXPECT_TRUE(texts.equals(i, c.text));
        // Bytes that were not UTF-8 do not come back as they were read: the expected bytes are
        // made from the decoded text, so a lone C3 returns as the encoded replacement character.
        EXPECT_EQ(bytesOf(texts, i), c.text.toUtf8().toStdString());
    }
}

// Whole lines appended together are the lines appended one by one, up to the most asked for;
// the bytes taken end after the last line's end, a CR LF whole.
TEST(PackedTexts, FileLinesAppendedTogetherStopAtTheMostAndAtALineWithoutItsEnd) {
    // The bytes taken include the line ends. In the first case the four lines take 3, 3, 2 and 2
    // bytes, which makes 10; of "5\n67" only the first 2 are taken. With 63 sevens the CR is byte
    // 63 and the LF byte 64, counted from 0, so the pair lies across the border of a 64-byte block
    // and must still end one line, not two.
    const struct {
        const char* name;
        std::string lines;
        qsizetype most;
        QStringList texts;
        std::size_t taken;
    } cases[] = {
        {"every end", "1\r\n-2\n\r\nx\r", 10, {"1", "-2", "", "x"}, 10},
        {"the most, after a CR LF", "12\r\n3\r\n", 1, {"12"}, 4},
        {"the most, after a CR", "12\r3\n", 1, {"12"}, 3},
        {"a last line without its end", "5\n67", 10, {"5"}, 2},
        {"none asked for", "5\n", 0, {}, 0},
        {"seven and eight characters",
         "1234567\n12345678\n-123456\n--5-\n",
         10,
         {"1234567", "12345678", "-123456", "--5-"},
         30},
        {"a CR LF over 64 bytes",
         std::string(63, '7') + "\r\n9\n",
         10,
         {QString(63, QChar(u'7')), "9"},
         67},
        {"short lines over 64 bytes", std::string(60, '\n') + "123456\r\n", 100,
         QStringList(60, QString()) << "123456", 68},
        {"not UTF-8, a mark",
         "\xC3\n\xEF\xBB\xBF"
         "5\n",
         10,
         {QString(QChar(QChar::ReplacementCharacter)), QString(QChar(0xFEFF)) + "5"},
         7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PackedTexts texts;
        // The lines have to be added after a text already there. It is the 1 in the count below
        // and the reason why reading starts at index 1.
        texts.append(QStringLiteral("before"));
        EXPECT_EQ(texts.appendFileLines(c.lines, c.most), c.taken);
        QStringList read;
        for (qsizetype i = 1; i < texts.size(); ++i) {
            read.append(texts.text(i));
        }
        EXPECT_EQ(read, c.texts);
        EXPECT_EQ(texts.nonEmptyCount(),
                  1 + std::count_if(c.texts.begin(), c.texts.end(),
                                    [](const QString& t) { return !t.isEmpty(); }));
    }
}

// Lines of eight to ten characters, digits or not, read back the same wherever they stand
// against the 64-byte blocks the lines are read in, their line ends of either kind.
TEST(PackedTexts, LongerDigitLinesReadBackWhereverTheyStand) {
    // The characters ':', ';' and '?' come after the digits in ASCII and share their upper four
    // bits, so a test of those bits alone would take them for digits. 268435454 and 268435455 lie
    // on either side of the limit for a slot.
    const char* const lines[] = {"12345678",  "00000000",  "99999999",  "100000000",  "268435454",
                                 "268435455", "999999999", "012345678", "1234567890", "-1234567",
                                 "1234567-",  "12-45678",  "-12345678", "1234567:",   ":2345678",
                                 "12345678:", ":12345678", "1234567?8", "1234;5678",  "12345678-"};
    for (const char* line : lines) {
        // An empty line is one byte, so the line under test starts at every offset from 0 to 80,
        // which covers every place in a block and goes on into the next.
        for (std::size_t before = 0; before <= 80; ++before) {
            SCOPED_TRACE(testing::Message() << line << " after " << before);
            // The line comes three times, ended by LF, CR LF and CR, the last time with a 5 in
            // front that makes it one character longer. With the empty lines this gives before + 3
            // texts, three of them not empty.
            const std::string bytes =
                std::string(before, '\n') + line + "\n" + line + "\r\n5" + line + "\r";
            PackedTexts texts;
            ASSERT_EQ(texts.appendFileLines(bytes, 1000), bytes.size());
            ASSERT_EQ(texts.size(), static_cast<qsizetype>(before) + 3);
            const QString text = QString::fromLatin1(line);
            for (const qsizetype i : {before, before + 1}) {
                EXPECT_EQ(texts.text(i), text);
                EXPECT_TRUE(texts.equals(i, text));
                EXPECT_EQ(texts.number(i), platform::tryStrToInt(text));
            }
            EXPECT_EQ(texts.text(before + 2), u'5' + text);
            EXPECT_EQ(texts.nonEmptyCount(), 3);
        }
    }
}

// The start of a long text, decoded from a few of its bytes, is the start of the whole
// text's decoding: whatever the characters' sizes, faults and marks where the bytes end.
TEST(PackedTexts, TheStartOfATextIsTheStartOfTheWholeText) {
    const std::string fourBytes = "\xF0\x9F\x98\x80";  // U+1F600, two UTF-16 units
    const std::string overLimit = "\xF4\x90\x80\x80";  // beyond U+10FFFF: not UTF-8
    const std::string repeated[] = {"x",
                                    "\xC3\xBC",
                                    "\xE2\x82\xAC",
                                    fourBytes,
                                    overLimit,
                                    "\xC3",
                                    "a\xE2\x82\xAC" + fourBytes + "\xED\xA0\x80"};
    PackedTexts texts;
    for (const std::string& piece : repeated) {
        // The mark is three bytes but one UTF-16 unit, so bytes and units differ from the start of
        // each line on, and a start of the text cannot be found by counting bytes as units.
        std::string line = "\xEF\xBB\xBF";
        while (line.size() < 3000) {
            line += piece;
        }
        texts.appendFileLine(line);
    }
    for (const QString& t : kTexts) {
        texts.append(t);
    }
    texts.set(0, QString(2000, QChar(u'w')));  // an edited text
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QString whole = texts.text(i);
        SCOPED_TRACE(whole.left(20).toStdString());
        // The length counts UTF-16 units and may part a surrogate pair: in the line of U+1F600 two
        // units are the mark and the first half of a pair, just as QString::left gives them. A
        // length past the end, such as 5000 for a short text, gives the whole text.
        for (const qsizetype length : {0, 1, 2, 3, 7, 8, 100, 257, 1000, 5000}) {
            EXPECT_EQ(texts.textStart(i, length), whole.left(length)) << length;
        }
    }
}

TEST(PackedTexts, SettingInPlaceKeepsTheOtherTexts) {
    PackedTexts texts;
    for (const char* t : {"1", "abc", "", "22"}) {
        texts.append(QString::fromLatin1(t));
    }
    const struct {
        qsizetype index;
        QString text;
    } steps[] = {
        {0, "Würfel"},  // packed to kept aside
        {1, "-5"},      // in the buffer to packed
        {2, "longer text"},
        {0, "268435455"},   // kept aside to kept aside
        {0, "0"},           // kept aside to packed
        {2, "other text"},  // kept aside to kept aside
        {3, "123456789"},   // packed to packed digits
        {3, ""},
    };
    QStringList expected = {"1", "abc", "", "22"};
    for (const auto& step : steps) {
        texts.set(step.index, step.text);
        expected[step.index] = step.text;
        // All four texts are read after each step and not just the one set, since an edit that
        // moved or overwrote a neighbour would show only there.
        for (qsizetype i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts.text(i), expected[i]);
            EXPECT_TRUE(texts.equals(i, expected[i]));
        }
        EXPECT_EQ(texts.nonEmptyCount(),
                  std::count_if(expected.begin(), expected.end(),
                                [](const QString& t) { return !t.isEmpty(); }));
    }
    EXPECT_EQ(texts.number(1), -5);
    EXPECT_FALSE(texts.number(2));
    PackedTexts copied;
    // The arguments after the list are the first index and a count, so this takes one packed text
    // and one kept aside.
    copied.appendRange(texts, 1, 2);
    EXPECT_EQ(copied.text(0), QStringLiteral("-5"));
    EXPECT_EQ(copied.text(1), QStringLiteral("other text"));
    EXPECT_TRUE(texts.anyText(0, 3));
    EXPECT_FALSE(texts.anyText(3, 3));
}
