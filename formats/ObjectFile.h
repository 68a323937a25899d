#pragma once

// The object file: the four counts C1, R1, C2, R2, one a line, then the data cells of the
// point table and of the line table, column by column. Reading checks the whole file
// before anything changes, so a bad file leaves the tables as they were.

#include "platform/text/Errors.h"
#include "platform/text/StringGridModel.h"
#include "platform/text/TextLines.h"
#include "platform/text/WorkProgress.h"

#include <cstdint>

class QIODevice;

namespace platform {
class LineReader;
}  // namespace platform

namespace formats {

// The counts as the file gives them; the tables make a count of 0 or less into 1.
struct ObjectFileCounts {
    std::int32_t pointCols = 4;
    std::int32_t pointRows = 2;
    std::int32_t lineCols = 3;
    std::int32_t lineRows = 2;
};

// "Datei … ist zu groß für den freien Arbeitsspeicher" for the device's file; made before
// reading, since reporting memory running out must take none.
platform::FileTooLargeError fileTooLargeError(const QIODevice& device);

// The number of lines a file with these counts holds: the counts and every data cell.
qint64 objectFileLineCount(const ObjectFileCounts& counts);

// Reads the object file in one pass from a reader that has handed out the file's first
// line already: `lines` holds that line alone, and gets the others. Checks it: the four
// counts convert, and the file holds every line they call for. A failure raises what loading
// would meet first: ConvertError with the line's text, or ListIndexError with the 0-based
// index of the first missing line; std::bad_alloc when memory runs out (`lines` may then
// hold some of the lines). Lines beyond those called for are not read. The data cells of
// each table become one block of `lines`, which the tables then share. Reports the bytes
// read to `progress` and stops with WorkProgress::Cancelled once it is called off.
ObjectFileCounts readObjectFileAfterFirstLine(platform::LineReader& reader,
                                              platform::TextLines& lines,
                                              platform::WorkProgress* progress = nullptr);

// Sets the tables from lines that readObjectFileAfterFirstLine accepted with `counts`:
// sizes, row labels, then the data cells. Cells outside the new sizes keep their texts,
// hidden.
void fillTablesFromLines(const ObjectFileCounts& counts, const platform::TextLines& lines,
                         platform::StringGridModel& points, platform::StringGridModel& lineTable);

// The lines of the object file for the tables as they stand; the data cells are shared
// with the tables where they can be.
void writeTablesToLines(const platform::StringGridModel& points,
                        const platform::StringGridModel& lineTable, platform::TextLines& lines);

}  // namespace formats
