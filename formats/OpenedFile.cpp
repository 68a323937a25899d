#include "formats/OpenedFile.h"

#include "formats/FreedMemory.h"
#include "formats/WavefrontObjReader.h"
#include "formats/WorkShares.h"
#include "platform/text/Errors.h"
#include "platform/text/IntegerText.h"
#include "platform/text/LineReader.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <span>
#include <utility>

namespace formats {

namespace {

// Lines read between two looks at the progress.
constexpr qint64 kProgressStep = 1 << 16;

// Appends numberAt(0) .. numberAt(count - 1) to `cells`, a buffer on the stack at a time.
template <class NumberAt>
void appendNumbers(platform::PackedTexts& cells, std::size_t count, NumberAt numberAt) {
    std::array<std::int32_t, 1024> chunk;
    for (std::size_t first = 0; first < count; first += chunk.size()) {
        const std::size_t n = std::min(chunk.size(), count - first);
        for (std::size_t i = 0; i < n; ++i) {
            chunk[i] = numberAt(first + i);
        }
        cells.appendNumbers(std::span(chunk).first(n));
    }
}

// The point table's cells: each column of coordinates, then the empty cell of the input row.
std::shared_ptr<platform::PackedTexts> pointCellsOf(std::span<const std::uint32_t> keys) {
    auto cells = std::make_shared<platform::PackedTexts>();
    cells->reserve(3 * static_cast<qsizetype>(keys.size() + 1), base::FirstTouch::AtOnce);
    for (std::size_t axis = 0; axis < 3; ++axis) {
        appendNumbers(*cells, keys.size(), [&](std::size_t i) {
            return WavefrontLatticeObject::coordinateOf(keys[i], axis);
        });
        cells->appendFileLine({});
    }
    return cells;
}

// The line table's cells: each end's column, then the empty cell of the input row.
std::shared_ptr<platform::PackedTexts> lineCellsOf(const WavefrontLatticeObject& object) {
    const std::size_t lineCount = object.lines.size();
    auto cells = std::make_shared<platform::PackedTexts>();
    cells->reserve(2 * static_cast<qsizetype>(lineCount + 1), base::FirstTouch::AtOnce);
    for (std::size_t end = 0; end < 2; ++end) {
        // The lines read a block's run at a time.
        object.lines.forEachRun(0, lineCount, [&](const auto* from, const auto* to) {
            appendNumbers(*cells, static_cast<std::size_t>(to - from),
                          [&](std::size_t i) { return static_cast<std::int32_t>(from[i][end]); });
        });
        cells->appendFileLine({});
    }
    return cells;
}

// The object file of a Wavefront object: counts, then each table's cells column by column,
// each column ending with the empty cell of the input row. The two tables' cells are made by
// the shares, at once when they have two threads; for a big object the line table's cells
// come first and the lines go before the point table's cells are made, the room of each step
// given back, so that the lines, the keys and both tables' cells are never all resident.
OpenedFile asObjectFile(WavefrontLatticeObject object, WorkShares& shares) {
    constexpr auto kMostRows = std::numeric_limits<std::int32_t>::max();
    const std::size_t pointCount = object.pointKeys.size();
    const std::size_t lineCount = object.lines.size();
    if (pointCount > kMostRows - 2 || lineCount > kMostRows - 2) {
        throw std::bad_alloc();  // more rows than a table can count
    }
    const auto pointRows = static_cast<std::int32_t>(pointCount) + 2;
    const auto lineRows = static_cast<std::int32_t>(lineCount) + 2;
    OpenedFile file{{4, pointRows, 3, lineRows}, {}};
    for (const std::int32_t count : {4, pointRows, 3, lineRows}) {
        file.lines.append(platform::IntToStr(count));
    }
    std::shared_ptr<platform::PackedTexts> pointCells;
    std::shared_ptr<platform::PackedTexts> lineCells;
    if (!worthGivingBack(pointCount, lineCount)) {
        shares(2, [&](std::size_t table) {
            if (table == 0) {
                pointCells = pointCellsOf(object.pointKeys);
            } else {
                lineCells = lineCellsOf(object);
            }
        });
    } else {
        giveBackFreedMemory();
        lineCells = lineCellsOf(object);
        object.lines = {};
        giveBackFreedMemory();
        pointCells = pointCellsOf(object.pointKeys);
        object.pointKeys = decltype(object.pointKeys)();
        giveBackFreedMemory();
    }
    file.lines.appendBlock(std::move(pointCells));
    file.lines.appendBlock(std::move(lineCells));
    return file;
}

}  // namespace

OpenedFile readFileToOpen(QIODevice& device, platform::WorkProgress* progress,
                          const WavefrontThresholds& thresholds) {
    platform::FileTooLargeError tooLarge = fileTooLargeError(device);
    try {
        platform::LineReader reader(device);
        const qint64 total = reader.bytesLeft();
        OpenedFile file;
        std::string_view line;
        if (!reader.next(line)) {
            throw platform::ListIndexError(platform::listIndexErrorMessage(0));
        }
        file.lines.appendFileLine(line);
        if (!firstLineAllowsWavefront(line)) {
            file.counts = readObjectFileAfterFirstLine(reader, file.lines, progress);
            return file;
        }
        // Only the whole file tells whether some line makes it Wavefront.
        WavefrontObjReader wavefront(thresholds);
        wavefront.addLine(line);
        qint64 count = 0;
        // The thread that reads a buffer's second part ahead then reads the file's next bytes,
        // which this one would wait for: nothing else calls the reader meanwhile.
        const std::function<void()> readNextBytes = [&reader] { reader.readAhead(); };
        for (;;) {
            // Whole buffers of lines at a time; a line over a buffer's end on its own.
            std::string_view lines;
            if (reader.nextLines(lines)) {
                wavefront.addLines(lines, readNextBytes);
                count += kProgressStep;  // a buffer full: a look after each
            } else if (reader.next(line)) {
                wavefront.addLine(line);
                ++count;
            } else {
                break;
            }
            if (progress != nullptr && count >= kProgressStep) {
                progress->step(total - reader.bytesLeft(), total);
                count = 0;
            }
        }
        WorkShares shares(wavefront.isBig());
        std::optional<WavefrontLatticeObject> object = wavefront.finishInLattice(shares);
        if (progress != nullptr) {
            progress->checkCancelled();
        }
        if (!object) {
            // Our own format after all, whose first line does not convert.
            throw platform::ConvertError(platform::convertErrorMessage(file.lines.at(0)));
        }
        return asObjectFile(std::move(*object), shares);
    } catch (const std::bad_alloc&) {
        throw std::move(tooLarge);
    }
}

void installOpenedFile(const OpenedFile& file, platform::StringGridModel& points,
                       platform::StringGridModel& lineTable) {
    platform::StringGridModel::State pointsBefore = points.state();
    platform::StringGridModel::State linesBefore = lineTable.state();
    try {
        fillTablesFromLines(file.counts, file.lines, points, lineTable);
    } catch (...) {
        points.restore(std::move(pointsBefore));
        lineTable.restore(std::move(linesBefore));
        throw;
    }
}

}  // namespace formats
