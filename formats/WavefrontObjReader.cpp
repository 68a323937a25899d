/*
 * Turns the text of a Wavefront file into merged lattice points and lines. Text comes in through
 * addText or addLines, and each line adds to the same point and edge lists whether a plain shape
 * or the token way reads it. Points are kept as lattice keys until one does not fit, and from then
 * on as doubles; edges hold 0-based numbers of point statements. Merging waits for finish() or
 * finishInLattice(), since the scale depends on all points. A fault found before the first point
 * statement line is held back, as the file may not be Wavefront at all.
 */
#include "formats/WavefrontObjReader.h"

#include "base/Cores.h"
#include "formats/FirstEdges.h"
#include "formats/FreedMemory.h"
#include "formats/MergedPointNumbers.h"
#include "formats/PointMerging.h"
#include "formats/WavefrontNumbers.h"
#include "formats/WavefrontPlainLines.h"
#include "platform/text/IntegerText.h"

#include <QString>

#include <charconv>
#include <functional>
#include <limits>
#include <span>

namespace formats {

using namespace wavefront;

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

// The line's own bytes: a conversion to a QString would pass over a byte order mark, which
// after the file's own is text to our own format.
bool firstLineAllowsWavefront(std::string_view firstLine) {
    // A first line that reads as an integer rules Wavefront out for the whole text.
    return !platform::tryStrToInt(firstLine);
}

// Stricter than readStatement: the 'v' must be the line's first byte. An indented "  v 1 2 3"
// still gives a point there but does not count as a sign of Wavefront here.
bool isPointStatementLine(std::string_view line) {
    return line.size() >= 2 && line[0] == 'v' && isBlank(line[1]);
}

// Counts the line before anything else, because fail() puts lineNumber_ into its message.
void WavefrontObjReader::addLine(std::string_view line) {
    ++lineNumber_;
    if (lineNumber_ == 1) {
        firstLineAllows_ = firstLineAllowsWavefront(line);
    }
    if (!firstLineAllows_) {
        return;
    }
    if (!sawPointLine_ && isPointStatementLine(line)) {
        sawPointLine_ = true;
        // The held fault comes before this line is read. It still names its own line, as its
        // message was made when it happened.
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
        // Only the first fault is kept; the check of pending_ above passes over the lines after it
        // until a point statement line comes.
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
    // Statements with another keyword, comments and blank lines match none of the branches and are
    // passed over without a fault.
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

// Reads exactly three coordinates; whatever follows them on the line is ignored.
void WavefrontObjReader::readPoint(std::string_view rest) {
    std::array<double, 3> point{};
    for (double& value : point) {
        const std::string_view token = nextToken(rest);
        if (token.empty()) {
            fail(QStringLiteral("Der Punkt hat weniger als drei Koordinaten"));
        }
        // The two fault cases need no break, since fail() throws.
        switch (readCoordinate(token, value)) {
            case Coordinate::Read:
                break;
            case Coordinate::NotANumber:
                fail(QStringLiteral("'%1' ist keine gültige Koordinate").arg(shown(token)));
            case Coordinate::TooLarge:
                fail(QStringLiteral("Die Koordinate '%1' ist zu groß").arg(shown(token)));
        }
    }
    // Judged by value, not by spelling: "2.0" and "2e0" are as whole as "2" and still get a key,
    // while 0.5 or 201 goes on to the doubles below.
    if (isWholeInRange(point[0]) && isWholeInRange(point[1]) && isWholeInRange(point[2])) {
        addWholePoint({static_cast<std::int32_t>(point[0]), static_cast<std::int32_t>(point[1]),
                       static_cast<std::int32_t>(point[2])});
        return;
    }
    // Point numbers end up as std::int32_t in finish(), so the count must not pass its largest
    // value. Tested before the point is added.
    if (pointCount() >= std::numeric_limits<std::int32_t>::max()) {
        fail(QStringLiteral("Zu viele Punkte"));
    }
    // Happens once. The earlier points move over in their order, so the edges already read keep
    // pointing at the right statements, and from here on only points_ grows.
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
    // Keys and doubles are never filled side by side: after the switch in readPoint even a point
    // that would fit is kept as doubles, to be scaled with the others.
    if (allWholeInRange_) {
        keys_.push_back(WavefrontLatticeObject::keyOf(point));
    } else {
        points_.push_back({static_cast<double>(point[0]), static_cast<double>(point[1]),
                           static_cast<double>(point[2])});
    }
}

// Adds nothing and returns false when the line is not plain, so readStatement can read the same
// line again by tokens. The line is a view with a known length, so its end is a pointer compare.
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
    // The indices are resolved against the points read so far, so this must run in the order of
    // the statements.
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

// Works in three steps: single lines until the file is known to be Wavefront, then the first half
// here while the second may be read ahead, then the joining of both in file order. The scans for a
// line end do not compare with the end of the text, so the text must be followed by a character
// that atLineEnd accepts.
void WavefrontObjReader::addLines(std::string_view lines, const std::function<void()>& afterAside) {
    const char* begin = lines.data();
    const char* const end = begin + lines.size();
    // Line by line until the file shows itself as Wavefront; what follows may be read in halves.
    while (begin != end && !(lineNumber_ > 0 && isWavefront() && !pending_)) {
        const char* lineEnd = begin;
        while (!atLineEnd(lineEnd)) {
            ++lineEnd;
        }
        addLine({begin, static_cast<std::size_t>(lineEnd - begin)});
        begin = afterLineEnd(lineEnd, end);
    }
    if (static_cast<std::size_t>(end - begin) < thresholds_.readAheadFrom) {
        readLines(begin, end);
        return;
    }
    // The second half is read ahead on another thread (when one is to be had) while this one
    // reads the first; what it could not be sure of is read here afterwards.
    const char* half = begin + (end - begin) / 2;
    while (!atLineEnd(half)) {
        ++half;
    }
    half = afterLineEnd(half, end);
    // Made once and kept, so later calls use the same helper.
    if (!aside_ && base::usableCores() > 1) {
        aside_ = std::make_unique<base::AsideWork>();
    }
    // The point count is copied here, before the first half adds to it. The lambda holds
    // afterAside by reference, so the work must be finished or taken back before this function
    // returns or throws.
    const auto readSecondHalf = [this, half, end, points = pointCount(), &afterAside] {
        readAhead(half, end, points, ahead_);
        if (afterAside) {
            afterAside();
        }
    };
    if (aside_) {
        aside_->start(readSecondHalf);
    }
    try {
        readLines(begin, half);
    } catch (...) {
        // The text goes with the fault: the other thread stops reading it first.
        if (aside_ && !aside_->takeBack()) {
            // A second fault from the other half is dropped: the one from the first half stands
            // earlier in the file and is the one to report.
            try {
                aside_->get();
            } catch (...) {
            }
        }
        throw;
    }
    // With readAheadAlways the result of the reading ahead is used in any case, and without a
    // helper it is made on this thread below.
    if (!thresholds_.readAheadAlways && (!aside_ || aside_->takeBack())) {
        readLines(half, end);  // no core took it up meanwhile
        return;
    }
    if (aside_) {
        aside_->get();
    } else {
        readSecondHalf();
    }
    // If both halves together could reach the point limit, rest stays at the half and the second
    // half is read again line by line, so the fault names the very line that goes too far.
    const char* rest = half;
    if (pointCount() + ahead_.keys.size() < std::numeric_limits<std::int32_t>::max()) {
        if (allWholeInRange_) {
            keys_.append(ahead_.keys.data(), ahead_.keys.size());
        } else {
            // The first half held a point that does not fit, so the keys read ahead are spelled
            // out as coordinates and join points_.
            for (const std::uint32_t key : ahead_.keys) {
                addWholePoint(WavefrontLatticeObject::pointOf(key));
            }
        }
        edges_.append(ahead_.edges.data(), ahead_.edges.size());
        // Keeps the numbers in later error messages right, as the lines read ahead did not pass
        // through addLine.
        lineNumber_ += ahead_.lines;
        rest = ahead_.stop;
    }
    readLines(rest, end);
}

// Reads whole lines from p up to end; p must stand at the start of a line.
void WavefrontObjReader::readLines(const char* p, const char* end) {
    while (p != end) {
        // Stays null when the line is not plain, and then addLine gets the whole line.
        const char* stop = nullptr;  // where the line's text stops being read, when read here
        // Once the file is known to be Wavefront, the plain shapes are read straight from
        // the text; any other line, every fault included, goes through addLine.
        if (lineNumber_ > 0 && isWavefront() && !pending_ && !atLineEnd(p) && !atLineEnd(p + 1) &&
            isBlank(p[1])) {
            if (*p == 'v') {
                std::array<std::int32_t, 3> point{};
                stop = plainPoint(p + 1, point, AtLineEndBefore{end});
                if (stop != nullptr) {
                    // Counted before the point is added, because addWholePoint may fail and names
                    // the current line.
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
        // After a plain shape the search for the line end goes on from where the shape stopped, so
        // those bytes are not passed over twice.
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

// Joins each point to the one before it: "l 1 2 3" gives the edges {0, 1} and {1, 2}, and "f 1 2
// 3" adds {2, 0}. A single index gives no edge.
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
    // With two points the closing edge would only repeat the first one backwards.
    if (closed && count > 2) {
        edges_.push_back({previous, first});
    }
}

// Returns the 0-based number of the point statement. Only points read so far can be named, so a
// reference to a later point is a fault.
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
    // The empty text is tested first, as front() needs a character. The last test refuses "+-3",
    // which would otherwise pass once its plus is gone.
    if (text.empty() || stop != end || (plus && text.front() == '-')) {
        fail(QStringLiteral("'%1' ist kein gültiger Punktindex").arg(shown(token)));
    }
    const auto count = static_cast<std::int64_t>(pointCount());
    // A number too long for 64 bits leaves value at 0 with an error set, so without the test of
    // error it would be reported as index 0 instead of as pointing to no point.
    if (error == std::errc{} && value == 0) {
        fail(QStringLiteral("Der Punktindex 0 ist ungültig"));
    }
    if (error == std::errc{} && value > 0 && value <= count) {
        return static_cast<std::uint32_t>(value - 1);
    }
    // With 5 points read, -1 gives 4 and -5 gives 0; -6 is refused.
    if (error == std::errc{} && value < 0 && value >= -count) {
        return static_cast<std::uint32_t>(count + value);  // -1 is the last point read
    }
    fail(QStringLiteral("Der Punktindex %1 verweist auf keinen Punkt (bisher gelesen: %2)")
             .arg(shown(written), QString::number(count)));
}

void WavefrontObjReader::fail(const QString& what) const {
    throw WavefrontError(QStringLiteral("Zeile %1: %2").arg(QString::number(lineNumber_), what));
}

// The same result with the coordinates spelled out. The casts of the line ends lose nothing, as
// the number of points is kept within std::int32_t.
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

std::optional<WavefrontLatticeObject> WavefrontObjReader::finishInLattice() {
    WorkShares shares(isBig());
    return finishInLattice(shares);
}

// Gives nothing when the text is not Wavefront and throws when it is but holds a fault.
std::optional<WavefrontLatticeObject> WavefrontObjReader::finishInLattice(WorkShares& shares) {
    // The state moves out first and the reader starts afresh with the same thresholds, so it is
    // ready for the next text even if the rest throws.
    WavefrontObjReader fed = std::move(*this);
    *this = WavefrontObjReader(fed.thresholds_);
    fed.ahead_ = {};
    fed.aside_ = nullptr;  // the shares have threads of their own
    if (!fed.isWavefront()) {
        return std::nullopt;
    }
    if (fed.pending_) {
        throw *fed.pending_;
    }

    // What the reading's buffers left in the heap goes back before the merging has its room.
    const bool giveBack = worthGivingBack(fed.pointCount(), fed.edges_.size());
    if (giveBack) {
        giveBackFreedMemory();
    }
    WavefrontLatticeObject object;
    // Merging can only lower the number of points, so this room is enough for them all.
    object.pointKeys.reserve(fed.pointCount());
    MergedPointNumbers numberOf;
    if (fed.allWholeInRange_) {
        numberOf = mergeEqualPoints(fed.keys_, object.pointKeys, fed.thresholds_.bitmapFrom);
    } else {
        // Centre and scale come from all points, which is why no key could be made while reading.
        // If the widest axis runs from 0 to 4, its centre is 2 and its scale 100, so 1 is placed
        // at -100.
        const Placement place(fed.points_);
        base::BlockList<std::uint32_t> keys;
        for (std::size_t i = 0; i < fed.points_.size(); ++i) {
            const std::array<double, 3>& raw = fed.points_[i];
            keys.push_back(WavefrontLatticeObject::keyOf(
                {place(raw[0], 0), place(raw[1], 1), place(raw[2], 2)}));
        }
        // The keys now stand for the points, so the doubles go before the merging takes its
        // memory.
        fed.points_ = {};
        numberOf = mergeEqualPoints(keys, object.pointKeys, fed.thresholds_.bitmapFrom);
    }
    fed.keys_ = {};
    if (giveBack) {
        giveBackFreedMemory();
    }

    // The lines that stay move to the front of the edges, which become them.
    base::BlockList<std::array<std::uint32_t, 2>>& edges = fed.edges_;
    // Up to here the edges name point statements from 0 on, while the object wants 1-based numbers
    // of merged points; so numberOf must be complete first. std::ref passes the caller's shares on
    // without a copy.
    edges.shrinkTo(keepFirstEdges(edges, numberOf, std::ref(shares), fed.thresholds_.edgePartSize));
    object.lines = std::move(edges);
    return object;
}

// Leaves out the merging: the edges keep their 0-based statement numbers, doubled points and lines
// included.
std::optional<WavefrontObjReader::Statements> WavefrontObjReader::finishAsStatements() {
    WavefrontObjReader fed = std::move(*this);
    *this = WavefrontObjReader(fed.thresholds_);
    if (!fed.isWavefront()) {
        return std::nullopt;
    }
    if (fed.pending_) {
        throw *fed.pending_;
    }
    return Statements{fed.pointCount(), std::move(fed.edges_)};
}

// What stands after the last line end counts as a full line, so a text given in pieces must be cut
// between lines, and not between '\r' and '\n'.
void WavefrontObjReader::addText(std::string_view bytes) {
    if (lineNumber_ == 0 && bytes.starts_with(kByteOrderMark)) {
        bytes.remove_prefix(kByteOrderMark.size());  // the file's own, as LineReader passes it
    }
    const char* const end = bytes.data() + bytes.size();
    const char* start = bytes.data();
    for (const char* p = start; p != end; ++p) {
        const char c = *p;
        if (c != '\n' && c != '\r' && c != '\0') {
            continue;
        }
        // A zero byte ends the text: what stands before it on the line is still read, the rest is
        // ignored.
        if (c == '\0') {
            if (p != start) {
                addLine({start, static_cast<std::size_t>(p - start)});
            }
            return;
        }
        // Empty lines are handed on too, so that the line numbers stay right.
        addLine({start, static_cast<std::size_t>(p - start)});
        if (c == '\r' && p + 1 != end && p[1] == '\n') {
            ++p;
        }
        start = p + 1;
    }
    if (start != end) {
        addLine({start, static_cast<std::size_t>(end - start)});
    }
}

// For a text held whole in memory: gives nothing if it is not Wavefront and throws a
// WavefrontError if it is but cannot be read.
std::optional<WavefrontObject> readWavefrontObj(std::string_view bytes,
                                                const WavefrontThresholds& thresholds) {
    WavefrontObjReader reader(thresholds);
    reader.addText(bytes);
    return reader.finish();
}

}  // namespace formats
