#include "editor/OpenedFile.h"

#include "editor/WavefrontObjReader.h"
#include "platform/Errors.h"
#include "platform/IntegerText.h"
#include "platform/LineReader.h"

#include <limits>
#include <memory>
#include <new>
#include <utility>

namespace editor {

namespace {

// Lines read between two looks at the progress.
constexpr qint64 kProgressStep = 1 << 16;

// The object file of a Wavefront object: counts, then each table's cells column by column,
// each column ending with the empty cell of the input row. Each table's ints go as soon as
// its block is made.
OpenedFile asObjectFile(WavefrontObject object) {
    constexpr auto kMostRows = std::numeric_limits<std::int32_t>::max();
    if (object.points.size() > kMostRows - 2 || object.lines.size() > kMostRows - 2) {
        throw std::bad_alloc();  // more rows than a table can count
    }
    const auto pointRows = static_cast<std::int32_t>(object.points.size()) + 2;
    const auto lineRows = static_cast<std::int32_t>(object.lines.size()) + 2;
    OpenedFile file{{4, pointRows, 3, lineRows}, {}};
    for (const std::int32_t count : {4, pointRows, 3, lineRows}) {
        file.lines.append(platform::IntToStr(count));
    }

    auto pointCells = std::make_shared<platform::PackedTexts>();
    pointCells->reserve(3 * qsizetype{pointRows - 1});
    for (std::size_t axis = 0; axis < 3; ++axis) {
        for (const auto& point : object.points) {
            pointCells->appendNumber(point[axis]);
        }
        pointCells->appendFileLine({});
    }
    decltype(object.points)().swap(object.points);
    file.lines.appendBlock(std::move(pointCells));

    auto lineCells = std::make_shared<platform::PackedTexts>();
    lineCells->reserve(2 * qsizetype{lineRows - 1});
    for (std::size_t end = 0; end < 2; ++end) {
        for (const auto& line : object.lines) {
            lineCells->appendNumber(line[end]);
        }
        lineCells->appendFileLine({});
    }
    file.lines.appendBlock(std::move(lineCells));
    return file;
}

}  // namespace

OpenedFile readFileToOpen(QIODevice& device, platform::WorkProgress* progress) {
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
        WavefrontObjReader wavefront;
        qint64 count = 0;
        do {
            wavefront.addLine(line);
            if (progress != nullptr && ++count % kProgressStep == 0) {
                progress->step(total - reader.bytesLeft(), total);
            }
        } while (reader.next(line));
        std::optional<WavefrontObject> object = wavefront.finish();
        if (progress != nullptr) {
            progress->checkCancelled();
        }
        if (!object) {
            // Our own format after all, whose first line does not convert.
            throw platform::ConvertError(platform::convertErrorMessage(file.lines.at(0)));
        }
        return asObjectFile(std::move(*object));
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

}  // namespace editor
