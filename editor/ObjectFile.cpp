#include "editor/ObjectFile.h"

#include "platform/Errors.h"
#include "platform/IntegerText.h"

#include <QFile>

#include <algorithm>

namespace editor {

namespace {

constexpr int kCountLines = 4;

qint64 dataCells(std::int32_t cols, std::int32_t rows) {
    return (qint64{std::max(cols, 1)} - 1) * (qint64{std::max(rows, 1)} - 1);
}

ObjectFileCounts countsOf(const platform::TextLines& lines) {
    ObjectFileCounts counts;
    counts.pointCols = platform::StrToInt(lines.at(0));
    counts.pointRows = platform::StrToInt(lines.at(1));
    counts.lineCols = platform::StrToInt(lines.at(2));
    counts.lineRows = platform::StrToInt(lines.at(3));
    return counts;
}

void rewind(QIODevice& device) {
    if (!device.seek(0)) {
        const auto* file = qobject_cast<const QFile*>(&device);
        throw platform::FileOpenError(
            platform::fileOpenErrorMessage(file != nullptr ? file->fileName() : QString()));
    }
}

// Fills the data cells column by column from lines[next] on; returns the next index.
qsizetype fillTable(platform::StringGridModel& table, const platform::TextLines& lines,
                    qsizetype next) {
    const int cols = table.colCount();
    const int rows = table.rowCount();
    if (cols < 2 || rows < 2) {
        return next;
    }
    for (int col = 1; col < cols; ++col) {
        for (int row = 1; row < rows; ++row) {
            table.setCell(col, row, lines.at(next++));
        }
    }
    return next;
}

void writeTable(const platform::StringGridModel& table, platform::TextLines& lines) {
    const int cols = table.colCount();
    const int rows = table.rowCount();
    if (cols < 2 || rows < 2) {
        return;
    }
    for (int col = 1; col < cols; ++col) {
        for (int row = 1; row < rows; ++row) {
            lines.append(table.cell(col, row));
        }
    }
}

}  // namespace

qint64 objectFileLineCount(const ObjectFileCounts& counts) {
    return kCountLines + dataCells(counts.pointCols, counts.pointRows) +
           dataCells(counts.lineCols, counts.lineRows);
}

ObjectFileCounts readObjectFile(QIODevice& device, platform::TextLines& lines) {
    lines.loadFromDevice(device, kCountLines);
    ObjectFileCounts counts = countsOf(lines);
    const qint64 needed = objectFileLineCount(counts);
    rewind(device);
    const qint64 available = platform::TextLines::countLines(device, needed);
    if (available < needed) {
        throw platform::ListIndexError(platform::listIndexErrorMessage(available));
    }
    rewind(device);
    lines.loadFromDevice(device, needed);
    // The file may have changed since it was counted: judge what was kept.
    counts = countsOf(lines);
    if (lines.count() < objectFileLineCount(counts)) {
        throw platform::ListIndexError(platform::listIndexErrorMessage(lines.count()));
    }
    return counts;
}

void fillTablesFromLines(const ObjectFileCounts& counts, const platform::TextLines& lines,
                         platform::StringGridModel& points, platform::StringGridModel& lineTable) {
    points.setColCount(counts.pointCols);
    points.setRowCount(counts.pointRows);
    lineTable.setColCount(counts.lineCols);
    lineTable.setRowCount(counts.lineRows);
    points.resetRowLabels(1, points.rowCount() - 1);
    lineTable.resetRowLabels(1, lineTable.rowCount() - 1);
    const qsizetype next = fillTable(points, lines, kCountLines);
    fillTable(lineTable, lines, next);
}

void writeTablesToLines(const platform::StringGridModel& points,
                        const platform::StringGridModel& lineTable, platform::TextLines& lines) {
    lines.clear();
    lines.append(platform::IntToStr(points.colCount()));
    lines.append(platform::IntToStr(points.rowCount()));
    lines.append(platform::IntToStr(lineTable.colCount()));
    lines.append(platform::IntToStr(lineTable.rowCount()));
    writeTable(points, lines);
    writeTable(lineTable, lines);
}

}  // namespace editor
