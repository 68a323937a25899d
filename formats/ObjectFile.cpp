#include "formats/ObjectFile.h"

#include "base/Cores.h"
#include "base/HelperThreads.h"
#include "platform/text/Errors.h"
#include "platform/text/FileNames.h"
#include "platform/text/IntegerText.h"
#include "platform/text/LineReader.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <utility>

namespace formats {

namespace {

constexpr int kCountLines = 4;

qint64 dataCells(std::int32_t cols, std::int32_t rows) {
    return (qint64{std::max(cols, 1)} - 1) * (qint64{std::max(rows, 1)} - 1);
}

// Lines read between two looks at the progress.
constexpr qint64 kProgressStep = 1 << 16;

// Buffers of lines from this size on are packed by both threads.
constexpr std::size_t kSplitBytes = std::size_t{128} << 10;
// Files of so many buffers or more have a helper.
constexpr qint64 kHelpedBuffers = 8;
// The pieces of a buffer: the one thread packs them from the first on straight into the
// table, the other from the last on beside it, until they meet. Whichever is slower (fresh
// pages, a core busy elsewhere, late to wake) packs fewer, and none is packed twice.
constexpr std::size_t kPieces = 8;

// Where the piece that should start near `at` starts: after the line end there or beyond.
std::size_t pieceStart(std::string_view lines, std::size_t at) {
    while (at < lines.size() && lines[at - 1] != '\n' && lines[at - 1] != '\r') {
        ++at;
    }
    if (at < lines.size() && lines[at - 1] == '\r' && lines[at] == '\n') {
        ++at;  // the LF of a CR LF
    }
    return at;
}

// The pieces' cells that the helper packs beside the table, kept from buffer to buffer.
struct Pieces {
    platform::PackedTexts cells[kPieces];
};

// The whole lines of one buffer of `reader`, at most `most` of them, appended to `texts` as
// PackedTexts::appendFileLines appends them; with a helper, in pieces on both threads, the
// one from the last reading the next buffer first. The bytes taken.
std::size_t appendWholeLines(platform::PackedTexts& texts, std::string_view lines, qint64 most,
                             platform::LineReader& reader, base::HelperThreads* helper,
                             Pieces& pieces) {
    const std::size_t size = lines.size();
    if (helper == nullptr || size < kSplitBytes) {
        return texts.appendFileLines(lines, most);
    }
    std::size_t starts[kPieces + 1];
    starts[0] = 0;
    for (std::size_t k = 1; k < kPieces; ++k) {
        starts[k] = pieceStart(lines, std::max(starts[k - 1], k * (size / kPieces)));
    }
    starts[kPieces] = size;
    const auto piece = [&](std::size_t k) {
        return lines.substr(starts[k], starts[k + 1] - starts[k]);
    };
    // The next piece from the front in the low half, one beyond the next from the back in the
    // high half: each thread takes its next one while they differ.
    std::atomic<std::uint32_t> untaken{kPieces << 16};
    const auto take = [&](bool fromFront) -> std::optional<std::size_t> {
        std::uint32_t now = untaken.load(std::memory_order_relaxed);
        for (;;) {
            const std::uint32_t front = now & 0xFFFFu;
            const std::uint32_t back = now >> 16;
            if (front == back) {
                return std::nullopt;
            }
            const std::uint32_t next = fromFront ? now + 1 : now - (1u << 16);
            if (untaken.compare_exchange_weak(now, next, std::memory_order_relaxed)) {
                return fromFront ? front : back - 1;
            }
        }
    };
    const qsizetype before = texts.size();
    std::size_t frontTaken = 0;  // the bytes of the front's pieces taken, once one stops short
    bool frontStopped = false;
    std::size_t firstBehind = kPieces;  // the first piece packed beside the table
    std::exception_ptr faults[2];
    helper->run(2, [&](std::size_t part, int) {
        try {
            if (part == 0) {
                while (const auto k = take(true)) {
                    const qint64 left = most - (texts.size() - before);
                    const std::size_t taken = texts.appendFileLines(piece(*k), left);
                    frontTaken = starts[*k] + taken;
                    if (taken < piece(*k).size()) {
                        frontStopped = true;  // the count is reached
                        break;
                    }
                }
            } else {
                reader.readAhead();
                while (const auto k = take(false)) {
                    pieces.cells[*k].clear();
                    pieces.cells[*k].appendFileLines(piece(*k), most);
                    firstBehind = *k;
                }
            }
        } catch (...) {
            faults[part] = std::current_exception();  // no exception may leave a helper
        }
    });
    for (const std::exception_ptr& fault : faults) {
        if (fault) {
            std::rethrow_exception(fault);
        }
    }
    if (frontStopped) {
        return frontTaken;
    }
    // The pieces packed beside, in their order, as far as the count goes.
    std::size_t taken = firstBehind == kPieces ? size : starts[firstBehind];
    for (std::size_t k = firstBehind; k < kPieces; ++k) {
        const qint64 left = most - (texts.size() - before);
        const platform::PackedTexts& cells = pieces.cells[k];
        if (cells.size() > left) {
            // The count ends inside this piece: its lines up to there once more.
            return starts[k] + texts.appendFileLines(piece(k), left);
        }
        texts.appendRange(cells, 0, cells.size());
        taken = starts[k + 1];
    }
    return taken;
}

// The next `count` lines as one block; `index` counts the lines read so far. The progress
// counts bytes of the `total` the reader had left at the start.
std::shared_ptr<const platform::PackedTexts> readCells(platform::LineReader& reader, qint64 count,
                                                       qint64& index, qint64 total,
                                                       base::HelperThreads* helper,
                                                       platform::WorkProgress* progress) {
    auto texts = std::make_shared<platform::PackedTexts>();
    // Room for as many lines as the bytes left can hold, most lines having two bytes or more;
    // a file whose counts promise more than it holds takes no more than that.
    texts->reserve(std::min(count, reader.bytesLeft() / 2 + 1));
    Pieces pieces;
    std::string_view lines;
    qint64 sinceLook = 0;
    for (qint64 left = count; left > 0;) {
        qint64 read = 0;
        if (reader.nextLines(lines)) {
            // Whole lines of a buffer at a time; a line over a buffer's end on its own.
            const qsizetype before = texts->size();
            reader.putBack(lines.size() -
                           appendWholeLines(*texts, lines, left, reader, helper, pieces));
            read = texts->size() - before;
            sinceLook += kProgressStep;  // a buffer full: a look after each
        } else if (std::string_view line; reader.next(line)) {
            texts->appendFileLine(line);
            read = 1;
            ++sinceLook;
        } else {
            throw platform::ListIndexError(platform::listIndexErrorMessage(index));
        }
        index += read;
        left -= read;
        if (progress != nullptr && sinceLook >= kProgressStep) {
            progress->step(total - reader.bytesLeft(), total);
            sinceLook = 0;
        }
    }
    return texts;
}

void writeCounts(const platform::StringGridModel& table, platform::TextLines& lines) {
    lines.append(platform::IntToStr(table.colCount()));
    lines.append(platform::IntToStr(table.rowCount()));
}

}  // namespace

platform::FileTooLargeError fileTooLargeError(const QIODevice& device) {
    return platform::FileTooLargeError(platform::fileTooLargeMessage(platform::fileNameOf(device)));
}

qint64 objectFileLineCount(const ObjectFileCounts& counts) {
    return kCountLines + dataCells(counts.pointCols, counts.pointRows) +
           dataCells(counts.lineCols, counts.lineRows);
}

ObjectFileCounts readObjectFileAfterFirstLine(platform::LineReader& reader,
                                              platform::TextLines& lines,
                                              platform::WorkProgress* progress) {
    const qint64 total = reader.bytesLeft();
    std::int32_t values[kCountLines] = {};
    values[0] = platform::StrToInt(lines.at(0));
    std::string_view line;
    for (int i = 1; i < kCountLines; ++i) {
        if (!reader.next(line)) {
            throw platform::ListIndexError(platform::listIndexErrorMessage(i));
        }
        lines.appendFileLine(line);
        values[i] = platform::StrToInt(lines.at(i));
    }
    const ObjectFileCounts counts{values[0], values[1], values[2], values[3]};
    qint64 index = kCountLines;
    // A second core for a big file: for a small one the second half's own cells would cost
    // more memory, against the file's size, than the time they save.
    std::optional<base::HelperThreads> helpers;
    if (reader.bytesLeft() >= kHelpedBuffers * static_cast<qint64>(reader.chunkSize()) &&
        base::usableCores() > 1) {
        helpers.emplace(1);
    }
    base::HelperThreads* helper = helpers && helpers->count() > 0 ? &*helpers : nullptr;
    lines.appendBlock(readCells(reader, dataCells(counts.pointCols, counts.pointRows), index, total,
                                helper, progress));
    lines.appendBlock(readCells(reader, dataCells(counts.lineCols, counts.lineRows), index, total,
                                helper, progress));
    return counts;
}

void fillTablesFromLines(const ObjectFileCounts& counts, const platform::TextLines& lines,
                         platform::StringGridModel& points, platform::StringGridModel& lineTable) {
    const qint64 pointCells = dataCells(counts.pointCols, counts.pointRows);
    auto pointTexts = lines.slice(kCountLines, pointCells);
    auto lineTexts =
        lines.slice(kCountLines + pointCells, dataCells(counts.lineCols, counts.lineRows));
    points.setColCount(counts.pointCols);
    points.setRowCount(counts.pointRows);
    lineTable.setColCount(counts.lineCols);
    lineTable.setRowCount(counts.lineRows);
    points.resetRowLabels(1, points.rowCount() - 1);
    lineTable.resetRowLabels(1, lineTable.rowCount() - 1);
    points.setDataCells(std::move(pointTexts));
    lineTable.setDataCells(std::move(lineTexts));
}

void writeTablesToLines(const platform::StringGridModel& points,
                        const platform::StringGridModel& lineTable, platform::TextLines& lines) {
    lines.clear();
    writeCounts(points, lines);
    writeCounts(lineTable, lines);
    lines.appendBlock(points.dataCells());
    lines.appendBlock(lineTable.dataCells());
}

}  // namespace formats
