// Feeds any bytes to Open as an object file: the reader and its checks, loading into
// tables that already hold texts, the acceptance check, and Save then Open again, which
// must give back the same tables. A failed Open must leave the tables untouched.

#include "editor/AcceptanceCheck.h"
#include "editor/ObjectFile.h"
#include "platform/Errors.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using platform::StringGridModel;

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

void label(StringGridModel& points, StringGridModel& lines) {
    points.setRowLabelPrefix(QStringLiteral("P"));
    lines.setRowLabelPrefix(QStringLiteral("L"));
}

// Sizes, cursor and the data cells within the sizes of both tables.
bool sameTables(const StringGridModel& a, const StringGridModel& b) {
    if (a.colCount() != b.colCount() || a.rowCount() != b.rowCount() || a.col() != b.col() ||
        a.row() != b.row()) {
        return false;
    }
    if (a.colCount() < 2 || a.rowCount() < 2) {
        return true;
    }
    for (int col = 1; col < a.colCount(); ++col) {
        for (int row = 0; row < a.rowCount(); ++row) {
            if (a.cell(col, row) != b.cell(col, row) || a.cell(0, row) != b.cell(0, row)) {
                return false;
            }
        }
    }
    return true;
}

bool open(const QByteArray& bytes, StringGridModel& points, StringGridModel& lines) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    platform::TextLines fileLines;
    try {
        const editor::ObjectFileCounts counts = editor::readObjectFile(buffer, fileLines);
        editor::fillTablesFromLines(counts, fileLines, points, lines);
        return true;
    } catch (const platform::ConvertError&) {
    } catch (const platform::ListIndexError&) {
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    StringGridModel points(4, 2);
    StringGridModel lines(3, 2);
    label(points, lines);
    points.setRowCount(4);
    points.setCell(2, 3, QStringLiteral("7"));
    points.setCell(0, 2, QStringLiteral("x"));
    lines.setCell(1, 5, QStringLiteral("hidden"));
    StringGridModel pointsBefore(4, 2);
    StringGridModel linesBefore(3, 2);
    label(pointsBefore, linesBefore);
    pointsBefore.setRowCount(4);
    pointsBefore.setCell(2, 3, QStringLiteral("7"));
    pointsBefore.setCell(0, 2, QStringLiteral("x"));

    if (!open(bytes, points, lines)) {
        require(sameTables(points, pointsBefore) && sameTables(lines, linesBefore),
                "a failed Open changed the tables");
        require(lines.cell(1, 5) == QStringLiteral("hidden"), "a failed Open lost a hidden text");
        return 0;
    }
    editor::checkTables(points, lines, [](const editor::AcceptanceMessage&) {});

    platform::TextLines saved;
    editor::writeTablesToLines(points, lines, saved);
    StringGridModel pointsAgain(4, 2);
    StringGridModel linesAgain(3, 2);
    label(pointsAgain, linesAgain);
    pointsAgain.setCol(points.col());
    pointsAgain.setRow(points.row());
    require(open(saved.toBytes(), pointsAgain, linesAgain), "a saved file does not open");
    // The cursor of a fresh table may stand elsewhere; the cells must not.
    pointsAgain.setCol(points.col());
    pointsAgain.setRow(points.row());
    linesAgain.setCol(lines.col());
    linesAgain.setRow(lines.row());
    require(sameTables(points, pointsAgain) && sameTables(lines, linesAgain),
            "Save then Open gave other tables");
    return 0;
}
