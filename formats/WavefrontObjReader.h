#pragma once

// Wavefront OBJ as a source of objects. A file is Wavefront when its first line is not a
// whole number by the strict conversion and some line starts with "v" and a blank or tab;
// any other file is our own object file. Of a Wavefront file only the statements v, l and
// f count; the points become whole numbers in -200..200, points that become equal are
// merged into the first of them, and the lines are the edges of l and f in the order they
// first occur, without degenerate ones or repeats in either direction.
//
// The reader is fed the file's lines one by one, so a file of any size streams through
// it; it keeps 4 bytes a point (24 once a coordinate needs scaling) and 8 an edge until
// finish(). Open feeds it every line
// when the first line allows Wavefront, stops at its first error, and takes the file as
// our own object file when finish() gives nothing (its first line then fails to convert,
// as it always has). A byte order mark before the first line is passed over; statements
// may be indented, and a token from '#' on is a comment.

#include "base/AsideWork.h"
#include "base/BlockList.h"
#include "base/LargePageAllocator.h"
#include "formats/WavefrontError.h"
#include "formats/WavefrontLatticeObject.h"
#include "formats/WavefrontPlainLines.h"
#include "formats/WorkShares.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace formats {

struct WavefrontObject {
    // Millions of entries in a big file: large pages spare most of their first touch.
    template <class T>
    using List = std::vector<T, base::LargePageAllocator<T>>;

    // X, Y and Z of each point, in -200..200; no two points are equal.
    List<std::array<std::int32_t, 3>> points;
    // The two 1-based point numbers of each line; no line twice, in either direction.
    List<std::array<std::int32_t, 2>> lines;

    bool operator==(const WavefrontObject&) const = default;
};

// Whether a file with this first line may be Wavefront: only when the line does not
// convert as StrToInt would convert it.
bool firstLineAllowsWavefront(std::string_view firstLine);

// Whether the line marks its file as Wavefront: "v" then a blank or tab at its start.
bool isPointStatementLine(std::string_view line);

// The sizes from which the reader takes its ways for big files. The program keeps these;
// the fuzz target and the tests lower them, so that small inputs go those ways too.
struct WavefrontThresholds {
    // A buffer of lines from this many bytes on is read in two halves at once.
    std::size_t readAheadFrom = 1 << 16;
    // From this many point statements on, a bitmap of the lattice (8 MiB) finds the points met
    // before: where a table of their keys would take as much, so that a smaller file's
    // merging takes room by its size.
    std::size_t bitmapFrom = 3 << 17;
    // From this many points, or edges, the end of the reading gets a thread beside the caller's.
    std::size_t alongsideFrom = 1 << 16;
    // About this many edges go through one set when repeats are sifted out.
    std::size_t edgePartSize = 1 << 13;
    // A read-ahead that no core has taken up yet is done on the reading thread rather than
    // given up, so that what it read is always taken over.
    bool readAheadAlways = false;
};

class WavefrontObjReader {
public:
    explicit WavefrontObjReader(const WavefrontThresholds& thresholds = {})
        : thresholds_(thresholds) {}

    static constexpr std::size_t kMostPlainIndices = wavefront::kMostPlainIndices;

    // Takes the next line of the file, UTF-8 without its line end and the file's byte order
    // mark, as LineReader gives it; the first call is line 1. Raises WavefrontError for the
    // first fault as soon as the file is known to be Wavefront; a fault before that is kept
    // until a point statement line shows it. After an error the reader is spent.
    void addLine(std::string_view line);

    // The same for each line of `lines`: whole lines, each with its end (CR LF, CR or LF),
    // as LineReader::nextLines gives them. `afterAside`, when given, is work for the thread
    // that reads ahead once its part is read, such as reading the file's next bytes; it may
    // as well run here, or not at all when this thread reads that part itself.
    void addLines(std::string_view lines, const std::function<void()>& afterAside = {});

    // The same for the lines of a whole text, split as object files are split (CR LF, CR or
    // LF; a NUL byte ends the text).
    void addText(std::string_view bytes);

    // Whether the lines so far make the file Wavefront.
    bool isWavefront() const { return firstLineAllows_ && sawPointLine_; }

    // The object of the lines fed, or nothing when they are not a Wavefront file (then
    // Open reads it as our own object file). Leaves the reader empty.
    std::optional<WavefrontObject> finish();
    // The same with the points left as their lattice keys, for Open to spell out; the lines
    // are sorted out in shares by `shares`.
    std::optional<WavefrontLatticeObject> finishInLattice(WorkShares& shares);
    std::optional<WavefrontLatticeObject> finishInLattice();

    // Whether the lines so far give enough points or edges for the work of finish() to be
    // worth a thread beside the caller's.
    bool isBig() const {
        return pointCount() >= thresholds_.alongsideFrom ||
               edges_.size() >= thresholds_.alongsideFrom;
    }

    // What the statements gave before any merging: the count of point statements and the
    // edges of l and f between them (0-based statement numbers) in file order, repeats and
    // degenerate ones included; nothing when the lines are not a Wavefront file. Leaves the
    // reader empty. For setting the reader beside others.
    struct Statements {
        std::size_t points = 0;
        base::BlockList<std::array<std::uint32_t, 2>> edges;
    };
    std::optional<Statements> finishAsStatements();

private:
    void readLines(const char* p, const char* end);
    void readStatement(std::string_view line);
    bool readPlainPoint(std::string_view line);
    bool readPlainEdges(std::string_view line, bool closed);
    void addEdges(const std::array<std::uint32_t, kMostPlainIndices>& indices, std::size_t count,
                  bool closed);
    void readPoint(std::string_view rest);
    void addWholePoint(const std::array<std::int32_t, 3>& point);
    void readEdges(std::string_view rest, bool closed);
    std::uint32_t pointIndex(std::string_view token) const;
    [[noreturn]] void fail(const QString& what) const;

    WavefrontThresholds thresholds_;
    std::uint64_t lineNumber_ = 0;
    bool firstLineAllows_ = false;
    bool sawPointLine_ = false;
    std::optional<WavefrontError> pending_;  // a fault met before the file showed its kind
    std::size_t pointCount() const { return allWholeInRange_ ? keys_.size() : points_.size(); }

    // While every coordinate fits as it stands, each point statement's lattice point, in a
    // sixth of the room; after that, each one's x, y and z as read.
    bool allWholeInRange_ = true;
    base::BlockList<std::uint32_t> keys_;
    base::BlockList<std::array<double, 3>> points_;
    base::BlockList<std::array<std::uint32_t, 2>> edges_;  // 0-based point statement indices
    wavefront::ReadAhead ahead_;  // what the other thread read of the buffer last split
    // The thread that reads ahead, kept from the first buffer split to the end of the reading.
    std::unique_ptr<base::AsideWork> aside_;
};

// Splits `bytes` into lines as object files are split (CR LF, CR or LF; a NUL byte ends
// the text) and reads them: the object, or nothing when they are not a Wavefront file.
std::optional<WavefrontObject> readWavefrontObj(std::string_view bytes,
                                                const WavefrontThresholds& thresholds = {});

}  // namespace formats
