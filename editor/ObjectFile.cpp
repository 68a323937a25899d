/*
 * Converts between the two grids and one flat list of lines: four counts, the point cells, then
 * the line cells. Reading gathers the lines in a list of its own and returns the counts; filling
 * the grids is a separate step that needs those same counts to find where each table's cells
 * begin. Writing produces the same layout from the grids.
 */
#include "editor/ObjectFile.h"

#include "platform/Errors.h"
#include "platform/IntegerText.h"
#include "platform/LineReader.h"

#include <QFile>

#include <algorithm>
#include <new>
#include <utility>

namespace editor {

namespace {

constexpr int kCountLines = 4;

// Row 0 and column 0 are not data, so 4 columns by 10 rows give 3 * 9 = 27 cells. A count below 1
// is taken as 1 and gives no cells. Widening before the multiplication keeps two large 32-bit
// counts from overflowing.
qint64 dataCells(std::int32_t cols, std::int32_t rows) {
    return (qint64{std::max(cols, 1)} - 1) * (qint64{std::max(rows, 1)} - 1);
}

// A device that is not a QFile has no name to report and gives an empty string.
QString deviceName(const QIODevice& device) {
    const auto* file = qobject_cast<const QFile*>(&device);
    return file != nullptr ? file->fileName() : QString();
}

// Lines read between two looks at the progress.
constexpr qint64 kProgressStep = 1 << 16;

// The next `count` lines as one block; `index` counts the lines read so far. The progress
// counts bytes of `fileSize`.
std::shared_ptr<const platform::PackedTexts> readCells(platform::LineReader& reader, qint64 count,
                                                       qint64& index, qint64 fileSize,
                                                       platform::WorkProgress* progress) {
    auto texts = std::make_shared<platform::PackedTexts>();
    // Room for as many lines as the bytes left can hold, most lines having two bytes or more;
    // a file whose counts promise more than it holds takes no more than that.
    texts->reserve(std::min(count, reader.bytesLeft() / 2 + 1));
    std::string_view line;
    for (qint64 i = 0; i < count; ++i) {
        if (!reader.next(line)) {
            // The index runs on from the counts through both tables, so the message names the
            // missing line by its zero-based place in the whole file, not in its block.
            throw platform::ListIndexError(platform::listIndexErrorMessage(index));
        }
        texts->appendFileLine(line);
        ++index;
        if (progress != nullptr && index % kProgressStep == 0) {
            progress->step(fileSize - reader.bytesLeft(), fileSize);
        }
    }
    return texts;
}

// Columns come before rows, the order in which the reader assigns the four values to the counts.
void writeCounts(const platform::StringGridModel& table, platform::TextLines& lines) {
    lines.append(platform::IntToStr(table.colCount()));
    lines.append(platform::IntToStr(table.rowCount()));
}

}  // namespace

// Counts of 4 by 10 and 3 by 5 give 4 + 27 + 8 = 39 lines.
qint64 objectFileLineCount(const ObjectFileCounts& counts) {
    return kCountLines + dataCells(counts.pointCols, counts.pointRows) +
           dataCells(counts.lineCols, counts.lineRows);
}

ObjectFileCounts readObjectFile(QIODevice& device, platform::TextLines& lines,
                                platform::WorkProgress* progress) {
    // Made before reading: when memory runs out, reporting it needs none.
    platform::FileTooLargeError tooLarge(platform::fileTooLargeMessage(deviceName(device)));
    try {
        platform::LineReader reader(device);
        // Taken before the first line is read, so it is the total that the progress is measured
        // against.
        const qint64 fileSize = reader.bytesLeft();
        platform::TextLines read;
        std::int32_t values[kCountLines] = {};
        std::string_view line;
        for (int i = 0; i < kCountLines; ++i) {
            if (!reader.next(line)) {
                throw platform::ListIndexError(platform::listIndexErrorMessage(i));
            }
            read.appendFileLine(line);
            values[i] = platform::StrToInt(read.at(i));
        }
        const ObjectFileCounts counts{values[0], values[1], values[2], values[3]};
        qint64 index = kCountLines;
        // The point block must be read first: both calls advance the same reader and the same
        // index.
        read.appendBlock(readCells(reader, dataCells(counts.pointCols, counts.pointRows), index,
                                   fileSize, progress));
        read.appendBlock(readCells(reader, dataCells(counts.lineCols, counts.lineRows), index,
                                   fileSize, progress));
        // The caller's list is replaced only here, once every promised line has been read; an
        // exception before this leaves it untouched.
        lines = std::move(read);
        return counts;
    } catch (const std::bad_alloc&) {
        throw std::move(tooLarge);
    }
}

void fillTablesFromLines(const ObjectFileCounts& counts, const platform::TextLines& lines,
                         platform::StringGridModel& points, platform::StringGridModel& lineTable) {
    // The line cells start right after the point cells: with 27 of those, at index 4 + 27 = 31.
    // Both slices are taken before either grid is changed.
    const qint64 pointCells = dataCells(counts.pointCols, counts.pointRows);
    auto pointTexts = lines.slice(kCountLines, pointCells);
    auto lineTexts =
        lines.slice(kCountLines + pointCells, dataCells(counts.lineCols, counts.lineRows));
    // The sizes are set before the cells go in, because each block holds one text for each data
    // cell of the new size.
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
    // Whatever the list held is dropped first, so the counts land at its very start, where the
    // reader expects them.
    lines.clear();
    writeCounts(points, lines);
    writeCounts(lineTable, lines);
    lines.appendBlock(points.dataCells());
    lines.appendBlock(lineTable.dataCells());
}

}  // namespace editor
