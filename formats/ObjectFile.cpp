#include "formats/ObjectFile.h"

#include "platform/text/Errors.h"
#include "platform/text/FileNames.h"
#include "platform/text/IntegerText.h"
#include "platform/text/LineReader.h"

#include <algorithm>
#include <new>
#include <utility>

namespace formats {

namespace {

constexpr int kCountLines = 4;

qint64 dataCells(std::int32_t cols, std::int32_t rows) {
    return (qint64{std::max(cols, 1)} - 1) * (qint64{std::max(rows, 1)} - 1);
}

// Lines read between two looks at the progress.
constexpr qint64 kProgressStep = 1 << 16;

// The next `count` lines as one block; `index` counts the lines read so far. The progress
// counts bytes of the `total` the reader had left at the start.
std::shared_ptr<const platform::PackedTexts> readCells(platform::LineReader& reader, qint64 count,
                                                       qint64& index, qint64 total,
                                                       platform::WorkProgress* progress) {
    auto texts = std::make_shared<platform::PackedTexts>();
    // Room for as many lines as the bytes left can hold, most lines having two bytes or more;
    // a file whose counts promise more than it holds takes no more than that.
    texts->reserve(std::min(count, reader.bytesLeft() / 2 + 1));
    std::string_view line;
    for (qint64 i = 0; i < count; ++i) {
        if (!reader.next(line)) {
            throw platform::ListIndexError(platform::listIndexErrorMessage(index));
        }
        texts->appendFileLine(line);
        ++index;
        if (progress != nullptr && index % kProgressStep == 0) {
            progress->step(total - reader.bytesLeft(), total);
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
    lines.appendBlock(
        readCells(reader, dataCells(counts.pointCols, counts.pointRows), index, total, progress));
    lines.appendBlock(
        readCells(reader, dataCells(counts.lineCols, counts.lineRows), index, total, progress));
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
