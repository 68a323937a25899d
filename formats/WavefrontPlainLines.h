#pragma once

// The quick way through the lines of a big file: the plain shapes of "v", "l" and "f" read
// straight from the text, without tokens, and the second half of a buffer read ahead on
// another thread.
//
// How it agrees with the general way (WavefrontNumbers and the reader): a plain reading takes
// a line only when the general way would read it without a fault and to the same point or the
// same edges, and the line counts once either way. Anything else it declines, and the general
// way reads the line again from its start, so that every fault, with its message and line
// number, comes from there alone. The read-ahead takes only those plain lines whose meaning
// cannot hang on the lines before them.
//
// In the header, so that the reader's loop and the read-ahead each inline them.

#include "formats/WavefrontNumbers.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace formats::wavefront {

// The most indices of an "l" or "f" line read the quick way; longer ones take the general way.
inline constexpr std::size_t kMostPlainIndices = 16;

// The same end of a line, in text of whole lines that ends at `end`: the readings given it
// may read ahead as far as that.
struct AtLineEndBefore {
    const char* end;
    bool operator()(const char* q) const { return *q == '\n' || *q == '\r'; }
};

// The number of decimal digits at p, counting no further than 11, and in `value` the value of
// the first of them, up to 10. `atEnd(p)` tells whether p is at the line's end.
template <class AtEnd>
[[gnu::always_inline]] inline std::size_t leadingDigits(const char* p, std::uint64_t& value,
                                                        const AtEnd& atEnd) {
    std::size_t count = 0;
    value = 0;
    if constexpr (std::is_same_v<AtEnd, AtLineEndBefore>) {
        // Eight bytes at once, without a branch on how many digits there are: numbers of
        // mixed lengths would keep the processor guessing wrong.
        if (atEnd.end - p >= 8) {
            std::uint64_t bytes = 0;
            std::memcpy(&bytes, p, sizeof bytes);
            const std::uint64_t digits = bytes ^ 0x3030303030303030u;  // '0'..'9' as 0..9
            // The top bit of each byte that is no digit: above 9, or beyond seven bits.
            const std::uint64_t others =
                (((digits & 0x7F7F7F7F7F7F7F7Fu) + 0x7676767676767676u) | digits) &
                0x8080808080808080u;
            count = others == 0 ? 8 : static_cast<std::size_t>(std::countr_zero(others)) / 8;
            if (count == 0) {
                return 0;
            }
            // The digits to the top bytes, zeros before them; then pairs, fours and eights of
            // them joined by multiplication (the first byte is the highest digit).
            std::uint64_t v = (digits << (8 * (8 - count))) & 0x0F0F0F0F0F0F0F0Fu;
            v = (v * 2561) >> 8;
            v = ((v & 0x00FF00FF00FF00FFu) * 6553601) >> 16;
            v = ((v & 0x0000FFFF0000FFFFu) * 42949672960001u) >> 32;
            value = v;
            if (count < 8) {
                return count;
            }
            p += 8;
        }
    }
    for (; count < 11 && !atEnd(p) && isDigit(*p); ++count, ++p) {
        if (count < 10) {
            value = value * 10 + static_cast<std::uint64_t>(*p - '0');
        }
    }
    return count;
}

// "v" read from just after its "v": three whole numbers in -200..200, each after blanks;
// what follows them after a blank the general way ignores as well. `atEnd(p)` tells whether
// p is at the line's end. Where the reading stopped, or nullptr when the line has another
// shape.
template <class AtEnd>
[[gnu::always_inline]] inline const char* plainPoint(const char* p,
                                                     std::array<std::int32_t, 3>& point,
                                                     AtEnd atEnd) {
    for (std::int32_t& value : point) {
        if (atEnd(p) || !isBlank(*p)) {
            return nullptr;
        }
        do {
            ++p;
        } while (!atEnd(p) && isBlank(*p));
        const bool negative = !atEnd(p) && *p == '-';
        p += negative ? 1 : 0;
        std::uint64_t magnitude = 0;
        const std::size_t digits = leadingDigits(p, magnitude, atEnd);
        p += digits;
        if (digits == 0 || digits > 3 || magnitude > kLimit || (!atEnd(p) && !isBlank(*p))) {
            return nullptr;
        }
        value = static_cast<std::int32_t>(magnitude);
        value = negative ? -value : value;
    }
    return p;
}

// "l" or "f" read from just after its keyword: indices from 1 up to `points`, each after
// blanks and perhaps with "/" and more, which does not count; at most kMostPlainIndices.
// Their 0-based values go to `indices`. Where the reading stopped (the line's end), or
// nullptr when the line has another shape.
template <class AtEnd>
[[gnu::always_inline]] inline const char* plainIndices(
    const char* p, std::size_t points, std::array<std::uint32_t, kMostPlainIndices>& indices,
    std::size_t& count, AtEnd atEnd) {
    count = 0;
    for (;;) {
        while (!atEnd(p) && isBlank(*p)) {
            ++p;
        }
        if (atEnd(p)) {
            return p;
        }
        std::uint64_t value = 0;
        const std::size_t digits = leadingDigits(p, value, atEnd);
        p += digits;
        if (digits == 0 || digits > 10 || value == 0 || value > points ||
            count == kMostPlainIndices) {
            return nullptr;
        }
        if (!atEnd(p) && *p == '/') {
            while (!atEnd(p) && !isBlank(*p)) {
                ++p;
            }
        } else if (!atEnd(p) && !isBlank(*p)) {
            return nullptr;
        }
        indices[count++] = static_cast<std::uint32_t>(value - 1);
    }
}

// The edges of an "l" (open) or "f" (closed) line through these 0-based indices.
template <class Add>
void forEachEdge(const std::array<std::uint32_t, kMostPlainIndices>& indices, std::size_t count,
                 bool closed, Add add) {
    for (std::size_t i = 1; i < count; ++i) {
        add(std::array<std::uint32_t, 2>{indices[i - 1], indices[i]});
    }
    if (closed && count > 2) {
        add(std::array<std::uint32_t, 2>{indices[count - 1], indices[0]});
    }
}

// In text of whole lines, each with its end: whether q is at a line's end.
inline constexpr auto atLineEnd = [](const char* q) { return *q == '\n' || *q == '\r'; };

// Where the line that ends at `lineEnd` is followed by the next one.
inline const char* afterLineEnd(const char* lineEnd, const char* end) {
    const char* next = lineEnd + 1;
    return *lineEnd == '\r' && next != end && *next == '\n' ? next + 1 : next;
}

// What the second half of a buffer of lines gives when read on another thread while the
// first half is read: only its first lines that are sure to mean the same whatever the first
// half holds. Those are the plain shapes of "v", "l" and "f" whose indices do not go beyond
// the points known before the buffer and those of the half itself; the first half can only
// add points. Reading goes on from `stop` the usual way. The points come as their lattice
// keys, as the reader keeps them; the lists are kept from one buffer to the next, so that
// their room is had once. On cache lines of its own: the reader's lists beside it take the
// other thread's writes meanwhile.
struct alignas(64) ReadAhead {
    std::vector<std::uint32_t> keys;
    std::vector<std::array<std::uint32_t, 2>> edges;
    std::uint64_t lines = 0;
    const char* stop = nullptr;
};

// Fills `ahead`, emptied first, from the lines of p .. end.
void readAhead(const char* p, const char* end, std::size_t pointsBefore, ReadAhead& ahead);

}  // namespace formats::wavefront
