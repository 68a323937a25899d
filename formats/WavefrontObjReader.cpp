#include "formats/WavefrontObjReader.h"

#include "base/AsideWork.h"
#include "base/FirstIndexTable.h"
#include "formats/FirstEdges.h"
#include "formats/MergedPointNumbers.h"
#include "platform/text/IntegerText.h"

#include <QString>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <span>
#include <type_traits>
#include <vector>

namespace formats {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr int kLimit = WavefrontLatticeObject::kLimit;
constexpr int kSide = WavefrontLatticeObject::kSide;
constexpr std::size_t kMostPlainIndices = WavefrontObjReader::kMostPlainIndices;
// Error messages show at most this many bytes of a token.
constexpr std::size_t kShownBytes = 40;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The next token of `rest`, which loses it; empty at the end or at a '#' comment.
std::string_view nextToken(std::string_view& rest) {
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

QString shown(std::string_view token) {
    if (token.size() <= kShownBytes) {
        return QString::fromUtf8(token.data(), static_cast<qsizetype>(token.size()));
    }
    std::size_t cut = kShownBytes;
    while (cut > 0 && (static_cast<unsigned char>(token[cut]) & 0xC0) == 0x80) {
        --cut;  // not inside a UTF-8 sequence
    }
    return QString::fromUtf8(token.data(), static_cast<qsizetype>(cut)) + QStringLiteral("…");
}

// Whether a decimal number that does not fit a double lies below 1 in magnitude, where it
// counts as 0, rather than beyond the largest double.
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
        for (; i < text.size() && isDigit(text[i]); ++i) {
            exponent = std::min<std::int64_t>(exponent * 10 + (text[i] - '0'), 1'000'000'000);
        }
        exponent = negative ? -exponent : exponent;
    }
    const std::int64_t magnitude =
        significantDigits > 0 ? significantDigits - 1 + exponent : exponent - zerosAfterPoint - 1;
    return magnitude < 0;
}

enum class Coordinate { Read, NotANumber, TooLarge };

// A whole number of at most 15 digits, as most coordinates are: read exactly without the
// floating-point parser.
bool readShortWholeNumber(std::string_view token, double& value) {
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

// A decimal number in the C locale's form, exponent allowed; no "inf", "nan" or hex.
Coordinate readCoordinate(std::string_view token, double& value) {
    if (readShortWholeNumber(token, value)) {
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

bool isWholeInRange(double value) {
    return value >= -kLimit && value <= kLimit && value == std::trunc(value);
}

// Maps the coordinates as read to whole numbers in -200..200, centred and scaled so that the
// widest axis spans -200..200.
class Placement {
public:
    explicit Placement(const base::BlockList<std::array<double, 3>>& points) {
        if (points.empty()) {
            return;
        }
        std::array<double, 3> low = points[0];
        std::array<double, 3> high = low;
        for (std::size_t i = 0; i < points.size(); ++i) {
            for (std::size_t axis = 0; axis < 3; ++axis) {
                low[axis] = std::min(low[axis], points[i][axis]);
                high[axis] = std::max(high[axis], points[i][axis]);
            }
        }
        // Extended precision: the widest doubles neither overflow nor lose their tiny spans.
        long double half = 0;
        for (std::size_t axis = 0; axis < 3; ++axis) {
            centre_[axis] = (static_cast<long double>(low[axis]) + high[axis]) / 2;
            half = std::max(half, (static_cast<long double>(high[axis]) - low[axis]) / 2);
        }
        scale_ = half == 0 ? 1.0L : kLimit / half;
    }

    std::int32_t operator()(double value, std::size_t axis) const {
        const long double placed = std::round((value - centre_[axis]) * scale_);
        return static_cast<std::int32_t>(std::clamp<long double>(placed, -kLimit, kLimit));
    }

private:
    std::array<long double, 3> centre_{};
    long double scale_ = 1.0L;
};

// How many points or edges ahead the memory is asked for their hash slots.
constexpr std::size_t kAhead = 16;

// Written in full as soon as made: their pages come at once.
template <class T>
using FilledList = std::vector<T, base::LargePageAllocator<T, base::FirstTouch::AtOnce>>;
using KeptPoints = decltype(WavefrontLatticeObject::pointKeys);

// A key met for the first time becomes the next kept point.
template <class Keys>
MergedPointNumbers mergeInATable(const Keys& keys, KeptPoints& kept) {
    base::FirstIndexTable firsts(keys.size());
    std::vector<std::uint32_t> merged;
    std::vector<std::uint32_t> numbers;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i + kAhead < keys.size()) {
            firsts.prefetch(keys[i + kAhead]);
        }
        const auto [index, added] = firsts.add(keys[i], static_cast<std::uint32_t>(kept.size()));
        if (added) {
            kept.push_back(keys[i]);
        } else {
            merged.push_back(static_cast<std::uint32_t>(i));
            numbers.push_back(index + 1);
        }
    }
    return {keys.size(), merged, std::move(numbers)};
}

// The same for many points: one bit for each lattice point tells whether it was met, which
// costs a quarter of a table's memory and misses the cache far less. Only the keys met again
// go through a table, to find the point they merge into.
template <class Keys>
MergedPointNumbers mergeWithABitmap(const Keys& keys, KeptPoints& kept) {
    constexpr std::size_t kWords = (std::size_t{kSide} * kSide * kSide + 1 + 63) / 64;
    FilledList<std::uint64_t> met(kWords, 0);
    std::vector<std::uint32_t> merged;  // point statements whose key was met before
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i + kAhead < keys.size()) {
            __builtin_prefetch(&met[keys[i + kAhead] / 64]);
        }
        const std::uint32_t key = keys[i];
        std::uint64_t& word = met[key / 64];
        const std::uint64_t bit = std::uint64_t{1} << (key % 64);
        if ((word & bit) != 0) {
            merged.push_back(static_cast<std::uint32_t>(i));
            continue;
        }
        word |= bit;
        kept.push_back(key);
    }
    if (merged.empty()) {
        return {};
    }
    base::FirstIndexTable repeated(merged.size());
    for (const std::uint32_t i : merged) {
        repeated.add(keys[i], 0);
    }
    base::FirstIndexTable firsts(merged.size());
    for (std::size_t k = 0; k < kept.size(); ++k) {
        const std::uint32_t key = kept[k];
        if (repeated.contains(key)) {
            firsts.add(key, static_cast<std::uint32_t>(k + 1));
        }
    }
    std::vector<std::uint32_t> numbers;
    numbers.reserve(merged.size());
    for (const std::uint32_t i : merged) {
        numbers.push_back(firsts.add(keys[i], 0).first);
    }
    return {keys.size(), merged, std::move(numbers)};
}

// From this many point statements on the bitmap's fixed cost pays.
constexpr std::size_t kBitmapFrom = 1 << 16;

// From this many points on, work alongside the lines' gets a thread of its own.
constexpr std::size_t kAlongsideFrom = 1 << 16;

// Each key met for the first time goes to `kept`; what each statement became comes back.
template <class Keys>
MergedPointNumbers mergeEqualPoints(const Keys& keys, KeptPoints& kept) {
    if (keys.size() < kBitmapFrom) {
        return mergeInATable(keys, kept);
    }
    return mergeWithABitmap(keys, kept);
}

// The same end of a line, in text of whole lines that ends at `end`: the readings given it
// may read ahead as far as that.
struct AtLineEndBefore {
    const char* end;
    bool operator()(const char* q) const { return *q == '\n' || *q == '\r'; }
};

// The number of decimal digits at p, counting no further than 11, and in `value` the value of
// the first of them, up to 10. `atEnd(p)` tells whether p is at the line's end.
template <class AtEnd>
std::size_t leadingDigits(const char* p, std::uint64_t& value, const AtEnd& atEnd) {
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
const char* plainPoint(const char* p, std::array<std::int32_t, 3>& point, AtEnd atEnd) {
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
const char* plainIndices(const char* p, std::size_t points,
                         std::array<std::uint32_t, kMostPlainIndices>& indices, std::size_t& count,
                         AtEnd atEnd) {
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
constexpr auto atLineEnd = [](const char* q) { return *q == '\n' || *q == '\r'; };

// Where the line that ends at `lineEnd` is followed by the next one.
const char* afterLineEnd(const char* lineEnd, const char* end) {
    const char* next = lineEnd + 1;
    return *lineEnd == '\r' && next != end && *next == '\n' ? next + 1 : next;
}

// From this many bytes on, a buffer of lines is read in two halves at once.
constexpr std::size_t kReadAheadFrom = 1 << 16;

// What the second half of a buffer of lines gives when read on another thread while the
// first half is read: only its first lines that are sure to mean the same whatever the first
// half holds. Those are the plain shapes of "v", "l" and "f" whose indices do not go beyond
// the points known before the buffer and those of the half itself; the first half can only
// add points. Reading goes on from `stop` the usual way.
struct ReadAhead {
    std::vector<std::array<std::int32_t, 3>> points;
    std::vector<std::array<std::uint32_t, 2>> edges;
    std::uint64_t lines = 0;
    const char* stop = nullptr;
};

ReadAhead readAhead(const char* p, const char* end, std::size_t pointsBefore) {
    ReadAhead ahead;
    for (; p != end; ++ahead.lines) {
        ahead.stop = p;
        if (atLineEnd(p) || atLineEnd(p + 1) || !isBlank(p[1])) {
            return ahead;
        }
        const char* stop = nullptr;
        if (*p == 'v') {
            std::array<std::int32_t, 3> point{};
            stop = plainPoint(p + 1, point, AtLineEndBefore{end});
            if (stop != nullptr) {
                ahead.points.push_back(point);
            }
        } else if (*p == 'l' || *p == 'f') {
            std::array<std::uint32_t, kMostPlainIndices> indices{};
            std::size_t count = 0;
            stop = plainIndices(p + 1, pointsBefore + ahead.points.size(), indices, count,
                                AtLineEndBefore{end});
            if (stop != nullptr) {
                forEachEdge(indices, count, *p == 'f',
                            [&ahead](const auto& edge) { ahead.edges.push_back(edge); });
            }
        }
        if (stop == nullptr) {
            return ahead;
        }
        while (!atLineEnd(stop)) {
            ++stop;
        }
        p = afterLineEnd(stop, end);
    }
    ahead.stop = end;
    return ahead;
}

}  // namespace

bool firstLineAllowsWavefront(std::string_view firstLine) {
    return !platform::tryStrToInt(
        QString::fromUtf8(firstLine.data(), static_cast<qsizetype>(firstLine.size())));
}

bool isPointStatementLine(std::string_view line) {
    return line.size() >= 2 && line[0] == 'v' && isBlank(line[1]);
}

void WavefrontObjReader::addLine(std::string_view line) {
    ++lineNumber_;
    if (lineNumber_ == 1) {
        firstLineAllows_ = firstLineAllowsWavefront(line);
        if (line.starts_with(kByteOrderMark)) {
            line.remove_prefix(kByteOrderMark.size());
        }
    }
    if (!firstLineAllows_) {
        return;
    }
    if (!sawPointLine_ && isPointStatementLine(line)) {
        sawPointLine_ = true;
        if (pending_) {
            throw *pending_;
        }
    }
    if (pending_) {
        return;  // only a point statement line may still make the file Wavefront
    }
    if (sawPointLine_) {
        readStatement(line);
        return;
    }
    try {
        readStatement(line);
    } catch (WavefrontError& error) {
        pending_ = std::move(error);
    }
}

void WavefrontObjReader::readStatement(std::string_view line) {
    // Most lines of a big file have one of the plain shapes, read here without tokens;
    // anything else, every fault included, takes the general way.
    if (line.size() >= 2 && isBlank(line[1])) {
        if (line[0] == 'v' && readPlainPoint(line)) {
            return;
        }
        if ((line[0] == 'l' || line[0] == 'f') && readPlainEdges(line, line[0] == 'f')) {
            return;
        }
    }
    std::string_view rest = line;
    const std::string_view keyword = nextToken(rest);
    if (keyword == "v") {
        readPoint(rest);
    } else if (keyword == "l") {
        readEdges(rest, false);
    } else if (keyword == "f") {
        readEdges(rest, true);
    }
}

void WavefrontObjReader::readPoint(std::string_view rest) {
    std::array<double, 3> point{};
    for (double& value : point) {
        const std::string_view token = nextToken(rest);
        if (token.empty()) {
            fail(QStringLiteral("Der Punkt hat weniger als drei Koordinaten"));
        }
        switch (readCoordinate(token, value)) {
            case Coordinate::Read:
                break;
            case Coordinate::NotANumber:
                fail(QStringLiteral("'%1' ist keine gültige Koordinate").arg(shown(token)));
            case Coordinate::TooLarge:
                fail(QStringLiteral("Die Koordinate '%1' ist zu groß").arg(shown(token)));
        }
    }
    if (isWholeInRange(point[0]) && isWholeInRange(point[1]) && isWholeInRange(point[2])) {
        addWholePoint({static_cast<std::int32_t>(point[0]), static_cast<std::int32_t>(point[1]),
                       static_cast<std::int32_t>(point[2])});
        return;
    }
    if (pointCount() >= std::numeric_limits<std::int32_t>::max()) {
        fail(QStringLiteral("Zu viele Punkte"));
    }
    if (allWholeInRange_) {
        // The first point that does not fit: every point will be scaled, so all are kept as read.
        for (std::size_t i = 0; i < keys_.size(); ++i) {
            const std::array<std::int32_t, 3> kept = WavefrontLatticeObject::pointOf(keys_[i]);
            points_.push_back({static_cast<double>(kept[0]), static_cast<double>(kept[1]),
                               static_cast<double>(kept[2])});
        }
        keys_ = {};
        allWholeInRange_ = false;
    }
    points_.push_back(point);
}

void WavefrontObjReader::addWholePoint(const std::array<std::int32_t, 3>& point) {
    if (pointCount() >= std::numeric_limits<std::int32_t>::max()) {
        fail(QStringLiteral("Zu viele Punkte"));
    }
    if (allWholeInRange_) {
        keys_.push_back(WavefrontLatticeObject::keyOf(point));
    } else {
        points_.push_back({static_cast<double>(point[0]), static_cast<double>(point[1]),
                           static_cast<double>(point[2])});
    }
}

bool WavefrontObjReader::readPlainPoint(std::string_view line) {
    const char* const end = line.data() + line.size();
    std::array<std::int32_t, 3> point{};
    if (plainPoint(line.data() + 1, point, [end](const char* p) { return p == end; }) == nullptr) {
        return false;
    }
    addWholePoint(point);
    return true;
}

bool WavefrontObjReader::readPlainEdges(std::string_view line, bool closed) {
    const char* const end = line.data() + line.size();
    std::array<std::uint32_t, kMostPlainIndices> indices{};
    std::size_t count = 0;
    if (plainIndices(line.data() + 1, pointCount(), indices, count,
                     [end](const char* p) { return p == end; }) == nullptr) {
        return false;
    }
    addEdges(indices, count, closed);
    return true;
}

void WavefrontObjReader::addEdges(const std::array<std::uint32_t, kMostPlainIndices>& indices,
                                  std::size_t count, bool closed) {
    forEachEdge(indices, count, closed, [this](const auto& edge) { edges_.push_back(edge); });
}

void WavefrontObjReader::addLines(std::string_view lines) {
    const char* const begin = lines.data();
    const char* const end = begin + lines.size();
    const bool steady = lineNumber_ > 0 && isWavefront() && !pending_;
    if (!steady || lines.size() < kReadAheadFrom) {
        readLines(begin, end);
        return;
    }
    // The second half is read ahead on another thread (when one is to be had) while this one
    // reads the first; what it could not be sure of is read here afterwards.
    const char* half = begin + lines.size() / 2;
    while (!atLineEnd(half)) {
        ++half;
    }
    half = afterLineEnd(half, end);
    base::AsideWork<ReadAhead> ahead(
        [half, end, points = pointCount()] { return readAhead(half, end, points); });
    readLines(begin, half);
    if (ahead.takeBack()) {
        readLines(half, end);  // no core took it up meanwhile
        return;
    }
    const ReadAhead read = ahead.get();
    const char* rest = half;
    if (pointCount() + read.points.size() < std::numeric_limits<std::int32_t>::max()) {
        for (const std::array<std::int32_t, 3>& point : read.points) {
            addWholePoint(point);
        }
        for (const std::array<std::uint32_t, 2>& edge : read.edges) {
            edges_.push_back(edge);
        }
        lineNumber_ += read.lines;
        rest = read.stop;
    }
    readLines(rest, end);
}

void WavefrontObjReader::readLines(const char* p, const char* end) {
    while (p != end) {
        const char* stop = nullptr;  // where the line's text stops being read, when read here
        // Once the file is known to be Wavefront, the plain shapes are read straight from
        // the text; any other line, every fault included, goes through addLine.
        if (lineNumber_ > 0 && isWavefront() && !pending_ && !atLineEnd(p) && !atLineEnd(p + 1) &&
            isBlank(p[1])) {
            if (*p == 'v') {
                std::array<std::int32_t, 3> point{};
                stop = plainPoint(p + 1, point, AtLineEndBefore{end});
                if (stop != nullptr) {
                    ++lineNumber_;
                    addWholePoint(point);
                }
            } else if (*p == 'l' || *p == 'f') {
                std::array<std::uint32_t, kMostPlainIndices> indices{};
                std::size_t count = 0;
                stop = plainIndices(p + 1, pointCount(), indices, count, AtLineEndBefore{end});
                if (stop != nullptr) {
                    ++lineNumber_;
                    addEdges(indices, count, *p == 'f');
                }
            }
        }
        const char* lineEnd = stop != nullptr ? stop : p;
        while (!atLineEnd(lineEnd)) {
            ++lineEnd;
        }
        if (stop == nullptr) {
            addLine({p, static_cast<std::size_t>(lineEnd - p)});
        }
        p = afterLineEnd(lineEnd, end);
    }
}

void WavefrontObjReader::readEdges(std::string_view rest, bool closed) {
    std::uint32_t first = 0;
    std::uint32_t previous = 0;
    std::size_t count = 0;
    for (std::string_view token = nextToken(rest); !token.empty(); token = nextToken(rest)) {
        const std::uint32_t index = pointIndex(token);
        if (count == 0) {
            first = index;
        } else {
            edges_.push_back({previous, index});
        }
        previous = index;
        ++count;
    }
    if (closed && count > 2) {
        edges_.push_back({previous, first});
    }
}

std::uint32_t WavefrontObjReader::pointIndex(std::string_view token) const {
    // i, i/t, i//n or i/t/n: only i counts.
    const std::string_view written = token.substr(0, token.find('/'));
    std::string_view text = written;
    const bool plus = !text.empty() && text.front() == '+';
    if (plus) {
        text.remove_prefix(1);
    }
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || stop != end || (plus && text.front() == '-')) {
        fail(QStringLiteral("'%1' ist kein gültiger Punktindex").arg(shown(token)));
    }
    const auto count = static_cast<std::int64_t>(pointCount());
    if (error == std::errc{} && value == 0) {
        fail(QStringLiteral("Der Punktindex 0 ist ungültig"));
    }
    if (error == std::errc{} && value > 0 && value <= count) {
        return static_cast<std::uint32_t>(value - 1);
    }
    if (error == std::errc{} && value < 0 && value >= -count) {
        return static_cast<std::uint32_t>(count + value);  // -1 is the last point read
    }
    fail(QStringLiteral("Der Punktindex %1 verweist auf keinen Punkt (bisher gelesen: %2)")
             .arg(shown(written), QString::number(count)));
}

void WavefrontObjReader::fail(const QString& what) const {
    throw WavefrontError(QStringLiteral("Zeile %1: %2").arg(QString::number(lineNumber_), what));
}

std::optional<WavefrontObject> WavefrontObjReader::finish() {
    std::optional<WavefrontLatticeObject> merged = finishInLattice();
    if (!merged) {
        return std::nullopt;
    }
    WavefrontObject object;
    object.points.reserve(merged->pointKeys.size());
    for (const std::uint32_t key : merged->pointKeys) {
        object.points.push_back(WavefrontLatticeObject::pointOf(key));
    }
    object.lines.reserve(merged->lines.size());
    for (std::size_t i = 0; i < merged->lines.size(); ++i) {
        const auto& [a, b] = merged->lines[i];
        object.lines.push_back({static_cast<std::int32_t>(a), static_cast<std::int32_t>(b)});
    }
    return object;
}

std::optional<WavefrontLatticeObject> WavefrontObjReader::finishInLattice(
    const PointsWork& alongside) {
    WavefrontObjReader fed = std::move(*this);
    *this = WavefrontObjReader();
    if (!fed.isWavefront()) {
        return std::nullopt;
    }
    if (fed.pending_) {
        throw *fed.pending_;
    }

    // A big edge list's room for its sifting is had on another thread while the points merge.
    const std::size_t edgeCount = fed.edges_.size();
    std::optional<base::AsideWork<EdgeHashes>> edgeRoom;
    if (edgeCount >= kAlongsideFrom) {
        edgeRoom.emplace([edgeCount] { return EdgeHashes(edgeCount); });
    }

    WavefrontLatticeObject object;
    object.pointKeys.reserve(fed.pointCount());
    MergedPointNumbers numberOf;
    if (fed.allWholeInRange_) {
        numberOf = mergeEqualPoints(fed.keys_, object.pointKeys);
    } else {
        const Placement place(fed.points_);
        base::BlockList<std::uint32_t> keys;
        for (std::size_t i = 0; i < fed.points_.size(); ++i) {
            const std::array<double, 3>& raw = fed.points_[i];
            keys.push_back(WavefrontLatticeObject::keyOf(
                {place(raw[0], 0), place(raw[1], 1), place(raw[2], 2)}));
        }
        fed.points_ = {};
        numberOf = mergeEqualPoints(keys, object.pointKeys);
    }
    fed.keys_ = {};

    // Declared after what it reads: leaving early, its end is awaited before those go.
    std::optional<base::AsideWork<void>> pointsWork;
    if (alongside) {
        const std::span<const std::uint32_t> keys(object.pointKeys);
        if (keys.size() < kAlongsideFrom) {
            alongside(keys);
        } else {
            pointsWork.emplace([&alongside, keys] { alongside(keys); });
        }
    }

    // The lines that stay move to the front of the edges, which become them.
    base::BlockList<std::array<std::uint32_t, 2>>& edges = fed.edges_;
    EdgeHashes room;
    if (edgeRoom && !edgeRoom->takeBack()) {
        room = edgeRoom->get();  // had on its thread, or nearly
    }
    edges.shrinkTo(keepFirstEdges(edges, numberOf, std::move(room)));
    object.lines = std::move(edges);
    if (pointsWork) {
        pointsWork->get();
    }
    return object;
}

std::optional<WavefrontObject> readWavefrontObj(std::string_view bytes) {
    WavefrontObjReader reader;
    const char* const end = bytes.data() + bytes.size();
    const char* start = bytes.data();
    for (const char* p = start; p != end; ++p) {
        const char c = *p;
        if (c != '\n' && c != '\r' && c != '\0') {
            continue;
        }
        if (c == '\0') {
            if (p != start) {
                reader.addLine({start, static_cast<std::size_t>(p - start)});
            }
            return reader.finish();
        }
        reader.addLine({start, static_cast<std::size_t>(p - start)});
        if (c == '\r' && p + 1 != end && p[1] == '\n') {
            ++p;
        }
        start = p + 1;
    }
    if (start != end) {
        reader.addLine({start, static_cast<std::size_t>(end - start)});
    }
    return reader.finish();
}

}  // namespace formats
