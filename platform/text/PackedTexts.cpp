#include "platform/text/PackedTexts.h"

#include "platform/text/IntegerText.h"

#include <QByteArrayView>
#include <QStringDecoder>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <new>

namespace platform {

namespace {

constexpr int kMaxPacked = 7;
// A character's code is its byte's low four bits: '0'..'9' are 0..9, '-' is 13.
constexpr std::uint32_t kMinusCode = '-' & 0xF;
constexpr char kPackedChars[] = "0123456789:;<-";

// The 4-bit code of a character that a packed text may hold, or -1.
constexpr int codeOf(char16_t c) {
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    return c == u'-' ? static_cast<int>(kMinusCode) : -1;
}

// The codes of the decimal digits of 0..9999, first digit lowest, without leading zeros
// (0 is the one digit "0"); and with them, as four digits.
struct DigitCodes {
    std::uint16_t codes;
    std::uint8_t length;
};
constexpr auto kDigitCodes = [] {
    std::array<DigitCodes, 10'000> table{};
    for (std::uint32_t value = 0; value < table.size(); ++value) {
        std::uint32_t length = value >= 1000 ? 4 : value >= 100 ? 3 : value >= 10 ? 2 : 1;
        std::uint32_t codes = 0;
        std::uint32_t rest = value;
        for (std::uint32_t k = length; k-- > 0; rest /= 10) {
            codes |= (rest % 10) << (4 * k);
        }
        table[value] = {static_cast<std::uint16_t>(codes), static_cast<std::uint8_t>(length)};
    }
    return table;
}();
constexpr auto kFourDigitCodes = [] {
    std::array<std::uint16_t, 10'000> table{};
    for (std::uint32_t value = 0; value < table.size(); ++value) {
        std::uint32_t codes = 0;
        std::uint32_t rest = value;
        for (std::uint32_t k = 4; k-- > 0; rest /= 10) {
            codes |= (rest % 10) << (4 * k);
        }
        table[value] = static_cast<std::uint16_t>(codes);
    }
    return table;
}();

std::uint32_t codeAt(std::uint32_t slot, int k) {
    return (slot >> (3 + 4 * k)) & 0xFu;
}

// Digits in a slot of their own: eight, leading zeros kept, or nine without a leading zero up
// to kTopDigits, the most that fits beside the packed texts.
constexpr std::uint32_t kEightDigits = 100'000'000;
constexpr std::uint32_t kTopDigits = (1u << 28) - 2;

constexpr std::uint32_t digitsSlot(std::uint32_t value) {
    return (value + 1) << 3;
}

// Whether a slot holds digits: no long bit, length 0, and not the empty text.
bool holdsDigits(std::uint32_t slot) {
    return (slot & 0x8000'0007u) == 0 && slot != 0;
}

// The digits of such a slot into `out`; how many.
int digitsOf(std::uint32_t slot, char (&out)[9]) {
    std::uint32_t value = (slot >> 3) - 1;
    const int length = value < kEightDigits ? 8 : 9;
    for (int k = length; k-- > 0; value /= 10) {
        out[k] = static_cast<char>('0' + value % 10);
    }
    return length;
}

// The slot of digits for a text, or none when it is not such digits.
template <class Text, class Unit>
std::optional<std::uint32_t> digitsSlotOf(const Text& text, Unit unitAt) {
    const auto size = static_cast<std::size_t>(text.size());
    if (size != 8 && size != 9) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (std::size_t k = 0; k < size; ++k) {
        const char16_t u = unitAt(k);
        if (u < u'0' || u > u'9') {
            return std::nullopt;
        }
        value = value * 10 + (u - u'0');
    }
    if (size == 9 && (unitAt(0) == u'0' || value > kTopDigits)) {
        return std::nullopt;
    }
    return digitsSlot(value);
}

bool isAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool startsWithByteOrderMark(std::string_view bytes) {
    return bytes.starts_with("\xEF\xBB\xBF");
}

// UTF-8, not always valid, whose byte order mark at the start is part of the text:
// QString::fromUtf8 would drop it.
QString decodeKeepingMark(std::string_view utf8) {
    const auto size = static_cast<qsizetype>(utf8.size());
    if (!startsWithByteOrderMark(utf8)) {
        return QString::fromUtf8(utf8.data(), size);
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(utf8.data(), size));
}

// Stored bytes are always UTF-8; a byte order mark at their start is part of the text.
QString decode(std::string_view utf8) {
    if (isAscii(utf8)) {
        return QString::fromLatin1(utf8.data(), static_cast<qsizetype>(utf8.size()));
    }
    return decodeKeepingMark(utf8);
}

// The packed slot of the text IntToStr writes for `value`, or 0 when that text does not pack
// (0 is the empty text, which no number writes).
constexpr std::uint32_t packedNumber(std::int64_t value) {
    const bool negative = value < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    if (!negative && magnitude >= 10'000'000u) {
        return magnitude <= kTopDigits ? digitsSlot(static_cast<std::uint32_t>(magnitude)) : 0;
    }
    if (negative && magnitude >= 1'000'000u) {
        return 0;
    }
    // The codes of at most seven digits, from two table entries of four.
    const auto high = static_cast<std::uint32_t>(magnitude / 10'000);
    const auto low = static_cast<std::uint32_t>(magnitude % 10'000);
    std::uint32_t codes = kDigitCodes[low].codes;
    std::uint32_t length = kDigitCodes[low].length;
    if (high != 0) {
        codes = kDigitCodes[high].codes | (kFourDigitCodes[low] << (4 * kDigitCodes[high].length));
        length = kDigitCodes[high].length + 4u;
    }
    if (negative) {
        codes = kMinusCode | (codes << 4);
        ++length;
    }
    return (codes << 3) | length;
}

// The slots of the numbers from kFirstSmall to 9999, as a table: a column of short numbers of
// both signs (coordinates) packs without a branch on the sign that would keep mispredicting.
constexpr std::int64_t kFirstSmall = -999;
constexpr auto kSmallSlots = [] {
    std::array<std::uint32_t, 10'000 - kFirstSmall> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        table[i] = packedNumber(static_cast<std::int64_t>(i) + kFirstSmall);
    }
    return table;
}();

// 64 bytes of a file's text at a time: which of them are CR, LF, or neither nor a character
// a packed text may hold; one bit a byte, the first byte lowest.
struct TextBlock {
    std::uint64_t cr = 0;
    std::uint64_t lf = 0;
    std::uint64_t other = 0;
};

[[gnu::always_inline]] inline TextBlock readBlock(const char* bytes) {
    TextBlock block;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i minus = _mm_set1_epi8('-');
    const __m128i zero = _mm_set1_epi8('0');
    const __m128i nine = _mm_set1_epi8(9);
    const auto bits = [](__m128i mask) {
        return std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(mask))};
    };
    for (int k = 0; k < 4; ++k) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * k));
        const __m128i digits = _mm_sub_epi8(b, zero);
        const __m128i isDigit = _mm_cmpeq_epi8(_mm_min_epu8(digits, nine), digits);
        const __m128i isCr = _mm_cmpeq_epi8(b, cr);
        const __m128i isLf = _mm_cmpeq_epi8(b, lf);
        const __m128i known =
            _mm_or_si128(_mm_or_si128(isDigit, _mm_cmpeq_epi8(b, minus)), _mm_or_si128(isCr, isLf));
        block.cr |= bits(isCr) << (16 * k);
        block.lf |= bits(isLf) << (16 * k);
        block.other |= (bits(known) ^ 0xFFFFu) << (16 * k);
    }
#else
    for (int k = 0; k < 64; ++k) {
        const char c = bytes[k];
        block.cr |= std::uint64_t{c == '\r'} << k;
        block.lf |= std::uint64_t{c == '\n'} << k;
        block.other |=
            std::uint64_t{codeOf(static_cast<unsigned char>(c)) < 0 && c != '\r' && c != '\n'} << k;
    }
#endif
    return block;
}

// The bits of the bytes that do not pack from `start` on, in a block at `base` whose bits are
// `other`, and those from 16 bytes before it; `start` at most 16 bytes before the block.
std::uint64_t otherFrom(std::uint64_t other, std::uint64_t fromBefore, std::size_t start,
                        std::size_t base) {
    return start >= base ? other >> (start - base) : fromBefore >> (start + 16 - base);
}

// The eight bytes at `at`, the first lowest.
std::uint64_t wordAt(const char* at) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, 8);
    if constexpr (std::endian::native == std::endian::big) {
        word = __builtin_bswap64(word);
    }
    return word;
}

// The slot of the packed text in the first `length` (0..7) bytes of `word`, each of them a
// digit or '-'.
std::uint32_t packedWord(std::uint64_t word, std::size_t length) {
    std::uint64_t codes = word & 0x0F0F'0F0F'0F0F'0F0Fu;
    codes &= (std::uint64_t{1} << (8 * length)) - 1;
    // The low four bits of each byte side by side.
    codes = (codes | (codes >> 4)) & 0x00FF'00FF'00FF'00FFu;
    codes = (codes | (codes >> 8)) & 0x0000'FFFF'0000'FFFFu;
    codes = (codes | (codes >> 16)) & 0xFFFF'FFFFu;
    return (static_cast<std::uint32_t>(codes) << 3) | static_cast<std::uint32_t>(length);
}

// The codes of 80 bytes of text two to a byte, for packing a block's lines with a load each:
// from 0, the codes of bytes 2j and 2j + 1 at j (the first low); from kOddPairs, those of 2j + 1
// and 2j + 2. A text of up to seven characters from byte `k` on has its codes in the four bytes
// from kOddPairs * (k % 2) + k / 2, beyond its length whatever follows.
constexpr std::size_t kOddPairs = 40;
constexpr std::size_t kPairBytes = 81;  // the bytes read

[[gnu::always_inline]] inline void readPairCodes(const char* bytes,
                                                 unsigned char (&pairs)[2 * kOddPairs]) {
#if defined(__SSE2__)
    const __m128i nibbles = _mm_set1_epi8(0x0F);
    const __m128i lowBytes = _mm_set1_epi16(0x00FF);
    const auto paired = [&](const char* at) {
        __m128i b = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), nibbles);
        b = _mm_and_si128(_mm_or_si128(b, _mm_srli_epi16(b, 4)), lowBytes);
        return _mm_packus_epi16(b, b);
    };
    for (std::size_t k = 0; k < 5; ++k) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(pairs + 8 * k), paired(bytes + 16 * k));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(pairs + kOddPairs + 8 * k),
                         paired(bytes + 16 * k + 1));
    }
#else
    for (std::size_t j = 0; j < kOddPairs; ++j) {
        const auto code = [bytes](std::size_t k) {
            return static_cast<unsigned>(static_cast<unsigned char>(bytes[k]) & 0xFu);
        };
        pairs[j] = static_cast<unsigned char>(code(2 * j) | (code(2 * j + 1) << 4));
        pairs[kOddPairs + j] = static_cast<unsigned char>(code(2 * j + 1) | (code(2 * j + 2) << 4));
    }
#endif
}

// The codes of the first `length` (0..7) bytes from byte `k` of the pairs' text, as a slot's.
[[gnu::always_inline]] inline std::uint32_t packedFromPairs(
    const unsigned char (&pairs)[2 * kOddPairs], std::size_t k, std::size_t length) {
    std::uint32_t codes = 0;
    std::memcpy(&codes, pairs + kOddPairs * (k & 1) + (k >> 1), 4);
    if constexpr (std::endian::native == std::endian::big) {
        codes = __builtin_bswap32(codes);
    }
    codes &= (std::uint32_t{1} << (4 * length)) - 1;
    return (codes << 3) | static_cast<std::uint32_t>(length);
}

// The slot of digits for the 8 bytes of `word` and, for a line of nine, the `ninth`, all of
// them digits or '-'; 0 when they are not such digits.
std::uint32_t digitsSlotOfWord(std::uint64_t word, std::size_t length, char ninth) {
    constexpr std::uint64_t kEveryByte = 0x0101'0101'0101'0101u;
    if ((word & (kEveryByte * 0xF0)) != kEveryByte * 0x30) {
        return 0;  // a '-'
    }
    // Pairs, fours, then all eight digits side by side, the first the highest.
    std::uint64_t v = word - kEveryByte * '0';
    v = (v * 10 + (v >> 8)) & 0x00FF'00FF'00FF'00FFu;
    v = (v * 100 + (v >> 16)) & 0x0000'FFFF'0000'FFFFu;
    v = (v * 10'000 + (v >> 32)) & 0xFFFF'FFFFu;
    if (length == 9) {
        if (ninth == '-' || (word & 0xFFu) == '0') {
            return 0;
        }
        v = v * 10 + static_cast<std::uint64_t>(ninth - '0');
        if (v > kTopDigits) {
            return 0;
        }
    }
    return digitsSlot(static_cast<std::uint32_t>(v));
}

}  // namespace

std::optional<std::uint32_t> PackedTexts::packed(QStringView text) {
    if (text.size() > kMaxPacked) {
        return digitsSlotOf(
            text, [text](std::size_t k) { return text[static_cast<qsizetype>(k)].unicode(); });
    }
    auto slot = static_cast<std::uint32_t>(text.size());
    for (qsizetype k = 0; k < text.size(); ++k) {
        const int code = codeOf(text[k].unicode());
        if (code < 0) {
            return std::nullopt;
        }
        slot |= static_cast<std::uint32_t>(code) << (3 + 4 * k);
    }
    return slot;
}

std::optional<std::uint32_t> PackedTexts::packed(std::string_view bytes) {
    if (bytes.size() > kMaxPacked) {
        return digitsSlotOf(bytes, [bytes](std::size_t k) {
            return static_cast<char16_t>(static_cast<unsigned char>(bytes[k]));
        });
    }
    auto slot = static_cast<std::uint32_t>(bytes.size());
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        const int code = codeOf(static_cast<unsigned char>(bytes[k]));
        if (code < 0) {
            return std::nullopt;
        }
        slot |= static_cast<std::uint32_t>(code) << (3 + 4 * k);
    }
    return slot;
}

void PackedTexts::reserve(qsizetype count, base::FirstTouch touch) {
    slots_.reserve(static_cast<std::size_t>(count));
    if (touch == base::FirstTouch::AtOnce) {
        base::populatePages(slots_.data() + slots_.size(),
                            (slots_.capacity() - slots_.size()) * sizeof(std::uint32_t));
    }
}

void PackedTexts::appendSlot(std::uint32_t slot) {
    slots_.push_back(slot);
    if (slot != 0) {
        ++nonEmpty_;
    }
}

void PackedTexts::appendUtf8(std::string_view utf8) {
    const std::size_t offset = bytes_.size();
    if (offset > kMaxOffset) {
        throw std::bad_alloc();  // beyond what a slot can address
    }
    char prefix[10];
    std::size_t prefixSize = 0;
    for (std::size_t n = utf8.size();; n >>= 7) {
        const auto low = static_cast<char>(n & 0x7Fu);
        if (n < 0x80) {
            prefix[prefixSize++] = low;
            break;
        }
        prefix[prefixSize++] = static_cast<char>(low | 0x80);
    }
    try {
        bytes_.insert(bytes_.end(), prefix, prefix + prefixSize);
        bytes_.insert(bytes_.end(), utf8.begin(), utf8.end());
        appendSlot(kLongBit | static_cast<std::uint32_t>(offset));
    } catch (...) {
        bytes_.resize(offset);
        throw;
    }
}

std::string_view PackedTexts::longBytes(std::uint32_t slot) const {
    std::size_t at = slot & ~kLongBit;
    std::size_t length = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(bytes_[at++]);
        length |= static_cast<std::size_t>(byte & 0x7Fu) << shift;
        if (byte < 0x80) {
            break;
        }
    }
    return {bytes_.data() + at, length};
}

void PackedTexts::append(QStringView text) {
    if (const auto slot = packed(text)) {
        appendSlot(*slot);
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    appendUtf8(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

void PackedTexts::appendFileLine(std::string_view bytes) {
    if (const auto slot = packed(bytes)) {
        appendSlot(*slot);
        return;
    }
    if (isAscii(bytes) ||
        QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())).isValidUtf8()) {
        appendUtf8(bytes);
        return;
    }
    append(decodeKeepingMark(bytes));
}

std::size_t PackedTexts::appendFileLines(std::string_view lines, qsizetype most) {
    if (most <= 0) {
        return 0;
    }
    const std::size_t slotsBefore = slots_.size();
    const std::size_t bytesBefore = bytes_.size();
    const qsizetype nonEmptyBefore = nonEmpty_;
    const char* const data = lines.data();
    const std::size_t size = lines.size();
    bool allTaken = false;
    std::size_t lineStart = 0;  // after the last line taken
    try {
        // A block's line ends as bits, each line's end the last byte of its CR, LF or CR LF;
        // the bytes that do not pack, of the block before too, for a line that starts there.
        std::uint64_t otherBefore = 0;
        std::uint64_t afterCr = 0;  // 1 when the byte before the block is a CR
        // The packed slots of a few blocks' lines, appended together.
        std::uint32_t packedSlots[1024];
        std::size_t packedCount = 0;
        const auto appendPacked = [&] {
            slots_.insert(slots_.end(), packedSlots, packedSlots + packedCount);
            nonEmpty_ += static_cast<qsizetype>(
                packedCount -
                static_cast<std::size_t>(std::count(packedSlots, packedSlots + packedCount, 0u)));
            packedCount = 0;
        };
        // A block's pair codes are read one block ahead: a line's load right after their
        // stores would wait for them.
        unsigned char pairs[2][2 * kOddPairs];
        const auto readPairCodesAt = [&](std::size_t at, unsigned char(&into)[2 * kOddPairs]) {
            if (size - at >= kPairBytes) {
                readPairCodes(data + at, into);
            } else {
                char last[kPairBytes] = {};
                std::memcpy(last, data + at, size - at);
                readPairCodes(last, into);
            }
        };
        if (size > 0) {
            readPairCodesAt(0, pairs[0]);
        }
        std::size_t pairsHere = 0;
        for (std::size_t base = 0; base < size && !allTaken; base += 64, pairsHere ^= 1) {
            TextBlock block;
            if (size - base >= 64) {
                block = readBlock(data + base);
            } else {
                char last[64] = {};
                std::memcpy(last, data + base, size - base);
                block = readBlock(last);
            }
            if (base + 64 < size) {
                readPairCodesAt(base + 64, pairs[pairsHere ^ 1]);
            }
            const std::uint64_t lfOfCrLf = block.lf & ((block.cr << 1) | afterCr);
            std::uint64_t crOfCrLf = block.cr & (block.lf >> 1);
            if (base + 64 < size && data[base + 64] == '\n') {
                crOfCrLf |= block.cr & (std::uint64_t{1} << 63);
            }
            std::uint64_t ends = (block.cr & ~crOfCrLf) | block.lf;
            afterCr = block.cr >> 63;
            // The bytes that do not pack from 16 before the block on, for a line starting there.
            const std::uint64_t otherFromBefore = (block.other << 16) | (otherBefore >> 48);
            otherBefore = block.other;
            // No more lines than asked for; each line taken is one slot.
            const auto left =
                most - static_cast<qsizetype>(slots_.size() + packedCount - slotsBefore);
            if (left < 64 && std::popcount(ends) >= left) {
                std::uint64_t beyond = ends;
                for (qsizetype k = left; k > 0; --k) {
                    beyond &= beyond - 1;
                }
                ends ^= beyond;
                allTaken = true;
            }
            while (ends != 0) {
                const int at = std::countr_zero(ends);
                ends &= ends - 1;
                const std::size_t end =
                    base + static_cast<std::size_t>(at) - ((lfOfCrLf >> at) & 1);
                const std::size_t length = end - lineStart;
                // Most lines: short, within the block.
                const std::size_t inBlock = lineStart - base;  // huge when it starts before
                if (length <= kMaxPacked && inBlock < 64 &&
                    ((block.other >> inBlock) & ((std::uint64_t{1} << length) - 1)) == 0) {
                    packedSlots[packedCount++] = packedFromPairs(pairs[pairsHere], inBlock, length);
                    lineStart = base + static_cast<std::size_t>(at) + 1;
                    continue;
                }
                std::uint32_t slot = 0;
                bool packs = false;
                if (length <= 9 && (otherFrom(block.other, otherFromBefore, lineStart, base) &
                                    ((std::uint64_t{1} << length) - 1)) == 0) {
                    std::uint64_t word = 0;
                    if (lineStart + 8 <= size) {
                        word = wordAt(data + lineStart);
                    } else {
                        char last[8] = {};
                        std::memcpy(last, data + lineStart, size - lineStart);
                        word = wordAt(last);
                    }
                    if (length < 8) {
                        slot = packedWord(word, length);
                        packs = true;
                    } else {
                        slot = digitsSlotOfWord(word, length, data[lineStart + length - 1]);
                        packs = slot != 0;
                    }
                }
                if (packs) {
                    packedSlots[packedCount++] = slot;
                } else [[unlikely]] {
                    appendPacked();
                    appendFileLine({data + lineStart, length});
                }
                lineStart = base + static_cast<std::size_t>(at) + 1;
            }
            if (packedCount > std::size(packedSlots) - 64) {
                appendPacked();
            }
        }
        appendPacked();
    } catch (...) {
        slots_.resize(slotsBefore);
        bytes_.resize(bytesBefore);
        nonEmpty_ = nonEmptyBefore;
        throw;
    }
    return lineStart;
}

void PackedTexts::clear() {
    slots_.clear();
    bytes_.clear();
    edited_.clear();
    nonEmpty_ = 0;
}

void PackedTexts::appendLongNumber(std::int64_t value) {
    char text[24];
    const char* end = std::to_chars(text, text + sizeof text, value).ptr;
    appendUtf8({text, static_cast<std::size_t>(end - text)});
}

void PackedTexts::appendNumber(std::int64_t value) {
    if (const std::uint32_t slot = packedNumber(value); slot != 0) {
        appendSlot(slot);
    } else {
        appendLongNumber(value);
    }
}

void PackedTexts::appendNumbers(std::span<const std::int32_t> values) {
    const std::size_t slotsBefore = slots_.size();
    const std::size_t bytesBefore = bytes_.size();
    const qsizetype nonEmptyBefore = nonEmpty_;
    try {
        if (slots_.capacity() - slotsBefore < values.size()) {
            slots_.reserve(std::max(slotsBefore + values.size(), 2 * slots_.capacity()));
        }
        qsizetype packedCount = 0;  // no number is an empty text
        for (const std::int32_t value : values) {
            const auto small = static_cast<std::uint64_t>(std::int64_t{value} - kFirstSmall);
            const std::uint32_t slot =
                small < kSmallSlots.size() ? kSmallSlots[small] : packedNumber(value);
            if (slot != 0) {
                slots_.push_back(slot);  // within the capacity: no throw, no move
                ++packedCount;
            } else {
                appendLongNumber(value);
            }
        }
        nonEmpty_ += packedCount;
    } catch (...) {
        slots_.resize(slotsBefore);
        bytes_.resize(bytesBefore);
        nonEmpty_ = nonEmptyBefore;
        throw;
    }
}

void PackedTexts::appendRange(const PackedTexts& from, qsizetype first, qsizetype count) {
    const auto begin = static_cast<std::size_t>(first);
    const auto end = begin + static_cast<std::size_t>(count);
    if (begin == 0 && end == from.slots_.size() && from.bytes_.empty() && from.edited_.empty()) {
        // All of them packed (a piece of a file read beside): one copy, counted already.
        slots_.insert(slots_.end(), from.slots_.begin(), from.slots_.end());
        nonEmpty_ += from.nonEmpty_;
        return;
    }
    for (std::size_t i = begin; i < end;) {
        // A run of packed slots at once.
        std::size_t runEnd = i;
        while (runEnd < end && (from.slots_[runEnd] & kLongBit) == 0) {
            ++runEnd;
        }
        if (runEnd > i) {
            const auto runBegin = from.slots_.begin() + static_cast<std::ptrdiff_t>(i);
            const auto runStop = from.slots_.begin() + static_cast<std::ptrdiff_t>(runEnd);
            slots_.insert(slots_.end(), runBegin, runStop);
            nonEmpty_ += static_cast<qsizetype>(runEnd - i) -
                         static_cast<qsizetype>(std::count(runBegin, runStop, 0u));
            i = runEnd;
            continue;
        }
        const std::uint32_t slot = from.slots_[i];
        if (slot == kEdited) {
            append(from.edited_.at(static_cast<qsizetype>(i)));
        } else {
            appendUtf8(from.longBytes(slot));
        }
        ++i;
    }
}

void PackedTexts::set(qsizetype index, QStringView text) {
    std::uint32_t& slot = slots_[static_cast<std::size_t>(index)];
    const bool wasEmpty = slot == 0;
    if (const auto p = packed(text)) {
        if (slot == kEdited) {
            edited_.erase(index);
        }
        slot = *p;
    } else {
        edited_.insert_or_assign(index, text.toString());
        slot = kEdited;
    }
    nonEmpty_ += (slot != 0 ? 1 : 0) - (wasEmpty ? 0 : 1);
}

QString PackedTexts::text(qsizetype index) const {
    const std::uint32_t slot = slots_[static_cast<std::size_t>(index)];
    if ((slot & kLongBit) == 0) {
        if (holdsDigits(slot)) {
            char digits[9];
            return QString::fromLatin1(digits, digitsOf(slot, digits));
        }
        const int length = static_cast<int>(slot & 7u);
        QString text(length, Qt::Uninitialized);
        for (int k = 0; k < length; ++k) {
            text[k] = QLatin1Char(kPackedChars[codeAt(slot, k)]);
        }
        return text;
    }
    if (slot == kEdited) {
        return edited_.at(index);
    }
    return decode(longBytes(slot));
}

QString PackedTexts::textStart(qsizetype index, qsizetype length) const {
    const std::uint32_t slot = slots_[static_cast<std::size_t>(index)];
    if ((slot & kLongBit) == 0) {
        return text(index).left(length);
    }
    if (slot == kEdited) {
        return edited_.at(index).left(length);
    }
    std::string_view bytes = longBytes(slot);
    // No character takes more than four bytes, nor does a faulty sequence become less than
    // one; a sequence cut at the end of these bytes decodes beyond the first `length`.
    const std::size_t enough = 4 * static_cast<std::size_t>(std::max<qsizetype>(length, 0)) + 4;
    return decode(bytes.substr(0, enough)).left(length);
}

bool PackedTexts::equals(qsizetype index, QStringView text) const {
    const std::uint32_t slot = slots_[static_cast<std::size_t>(index)];
    if (const auto p = packed(text)) {
        return slot == *p;  // a text that packs is never kept otherwise
    }
    if ((slot & kLongBit) == 0) {
        return false;
    }
    if (slot == kEdited) {
        return edited_.at(index) == text;
    }
    return this->text(index) == text;
}

bool PackedTexts::anyText(qsizetype first, qsizetype last) const {
    if (last < first) {
        return false;
    }
    const auto begin = slots_.begin() + first;
    const auto end = slots_.begin() + last + 1;
    return std::any_of(begin, end, [](std::uint32_t slot) { return slot != 0; });
}

std::optional<std::int32_t> PackedTexts::number(qsizetype index) const {
    const std::uint32_t slot = slots_[static_cast<std::size_t>(index)];
    if (slot == kEdited) {
        return tryStrToInt(edited_.at(index));
    }
    if ((slot & kLongBit) != 0) {
        return tryStrToInt(longBytes(slot));
    }
    if (holdsDigits(slot)) {
        return static_cast<std::int32_t>((slot >> 3) - 1);
    }
    // Seven characters of digits and '-': no blanks, signs or prefixes other than '-', and
    // never beyond 32 bits.
    const int length = static_cast<int>(slot & 7u);
    int k = 0;
    const bool negative = length > 0 && codeAt(slot, 0) == kMinusCode;
    if (negative) {
        k = 1;
    }
    if (k == length) {
        return std::nullopt;
    }
    std::int32_t value = 0;
    for (; k < length; ++k) {
        const std::uint32_t code = codeAt(slot, k);
        if (code > 9) {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::int32_t>(code);
    }
    return negative ? -value : value;
}

void PackedTexts::appendUtf8To(qsizetype index, std::string& out) const {
    const std::uint32_t slot = slots_[static_cast<std::size_t>(index)];
    if (holdsDigits(slot)) {
        char digits[9];
        out.append(digits, static_cast<std::size_t>(digitsOf(slot, digits)));
    } else if ((slot & kLongBit) == 0) {
        const int length = static_cast<int>(slot & 7u);
        for (int k = 0; k < length; ++k) {
            out.push_back(kPackedChars[codeAt(slot, k)]);
        }
    } else if (slot == kEdited) {
        const QByteArray utf8 = edited_.at(index).toUtf8();
        out.append(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    } else {
        out.append(longBytes(slot));
    }
}

}  // namespace platform
