// Feeds any bytes to Open as the editor opens a file, either format: the readers and their
// checks, loading into tables that already hold texts, the acceptance check, and Save then
// Open again, which must give back the same tables. A failed Open must leave the tables
// untouched. The same bytes go to the Wavefront reader alone: what it gives must be an
// object the tables can hold, which the Wavefront writer hands back unchanged, and what Open
// puts into the tables must be that object (or its fault, when it has one); any tables,
// written as Wavefront, must read again. Open reads with the thresholds of the big-file ways
// lowered, so that the read-ahead, the bitmap merge, the work alongside and the sifting in
// parts all run on small inputs, and must come to what the reader alone gives the usual way.

#include "editor/AcceptanceCheck.h"
#include "formats/ObjectFile.h"
#include "formats/OpenedFile.h"
#include "formats/WavefrontObjReader.h"
#include "formats/WavefrontObjWriter.h"
#include "platform/text/Errors.h"
#include "platform/text/IntegerText.h"

#include <QBuffer>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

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

// The big-file ways from a few bytes, points and edges on.
constexpr formats::WavefrontThresholds kLowered{.readAheadFrom = 32,
                                                .bitmapFrom = 16,
                                                .alongsideFrom = 4,
                                                .edgePartSize = 2,
                                                .readAheadAlways = true};

// Opens as the editor does; the message of a failure, none on success.
std::optional<QString> open(const QByteArray& bytes, StringGridModel& points,
                            StringGridModel& lines) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    try {
        formats::installOpenedFile(formats::readFileToOpen(buffer, nullptr, kLowered), points,
                                   lines);
        return std::nullopt;
    } catch (const platform::ConvertError& e) {
        return e.message();
    } catch (const platform::ListIndexError& e) {
        return e.message();
    } catch (const formats::WavefrontError& e) {
        return e.message();
    }
}

using formats::WavefrontObject;

// Points in -200..200, no two equal; lines between two different existing points, no line
// twice in either direction.
bool holdable(const WavefrontObject& object) {
    auto points = object.points;
    std::sort(points.begin(), points.end());
    if (object.points.empty() || std::adjacent_find(points.begin(), points.end()) != points.end()) {
        return false;
    }
    for (const auto& point : object.points) {
        for (const std::int32_t value : point) {
            if (value < -200 || value > 200) {
                return false;
            }
        }
    }
    const auto count = static_cast<std::int32_t>(object.points.size());
    std::vector<std::array<std::int32_t, 2>> lines;
    for (const auto& [a, b] : object.lines) {
        if (a < 1 || b < 1 || a > count || b > count || a == b) {
            return false;
        }
        lines.push_back({std::min(a, b), std::max(a, b)});
    }
    std::sort(lines.begin(), lines.end());
    return std::adjacent_find(lines.begin(), lines.end()) == lines.end();
}

// What the Wavefront reader alone makes of the bytes.
struct WavefrontReading {
    std::optional<WavefrontObject> object;  // none: not Wavefront, or a fault
    std::optional<QString> fault;
};

WavefrontReading readWavefront(std::string_view bytes) {
    try {
        return {formats::readWavefrontObj(bytes), std::nullopt};
    } catch (const formats::WavefrontError& e) {
        require(e.message().startsWith(QStringLiteral("Zeile ")), "a message without its line");
        return {std::nullopt, e.message()};
    }
}

// Whether the tables hold exactly the object file of the object: its points and lines as
// entered rows, every cell as IntToStr writes it, and empty input rows.
bool holdTheObject(const StringGridModel& points, const StringGridModel& lines,
                   const WavefrontObject& object) {
    const auto cellIs = [](const StringGridModel& table, int col, int row, const QString& text) {
        return table.cell(col, row) == text;
    };
    if (points.colCount() != 4 || lines.colCount() != 3 ||
        points.rowCount() != static_cast<int>(object.points.size()) + 2 ||
        lines.rowCount() != static_cast<int>(object.lines.size()) + 2) {
        return false;
    }
    for (int row = 1; row < points.rowCount(); ++row) {
        for (int col = 1; col <= 3; ++col) {
            const QString text =
                row < points.rowCount() - 1
                    ? platform::IntToStr(object.points[static_cast<std::size_t>(row - 1)]
                                                      [static_cast<std::size_t>(col - 1)])
                    : QString();
            if (!cellIs(points, col, row, text)) {
                return false;
            }
        }
    }
    for (int row = 1; row < lines.rowCount(); ++row) {
        for (int col = 1; col <= 2; ++col) {
            const QString text =
                row < lines.rowCount() - 1
                    ? platform::IntToStr(object.lines[static_cast<std::size_t>(row - 1)]
                                                     [static_cast<std::size_t>(col - 1)])
                    : QString();
            if (!cellIs(lines, col, row, text)) {
                return false;
            }
        }
    }
    return true;
}

// Checks the object the Wavefront reader alone gives, if any.
void fuzzWavefront(const WavefrontReading& reading) {
    const std::optional<WavefrontObject>& object = reading.object;
    if (!object) {
        return;
    }
    require(holdable(*object), "the Wavefront reader gave an object the tables cannot hold");
    std::string written;
    formats::WavefrontObjWriter writer([&](std::string_view piece) { written += piece; });
    for (const auto& [x, y, z] : object->points) {
        writer.addPointRow(x, y, z);
    }
    for (const auto& [a, b] : object->lines) {
        writer.addLineRow(a, b);
    }
    writer.finish();
    const std::optional<WavefrontObject> again = formats::readWavefrontObj(written);
    require(again == object, "writing a Wavefront object and reading it gave another object");
}

// The entered rows of tables as a Wavefront file read again, without a fault.
void writeTablesAsWavefront(const StringGridModel& points, const StringGridModel& lines) {
    constexpr int kMostRows = 1000;  // a count may call for billions of empty rows
    std::string written;
    formats::WavefrontObjWriter writer([&](std::string_view piece) { written += piece; });
    for (int row = 1; row < std::min(points.rowCount() - 1, kMostRows); ++row) {
        writer.addPointRow(points.cell(1, row), points.cell(2, row), points.cell(3, row));
    }
    for (int row = 1; row < std::min(lines.rowCount() - 1, kMostRows); ++row) {
        writer.addLineRow(lines.cell(1, row), lines.cell(2, row));
    }
    writer.finish();
    const bool anyPoint = written.find("\nv ") != std::string::npos;
    const std::optional<WavefrontObject> object = formats::readWavefrontObj(written);
    require(object.has_value() == anyPoint, "tables written as Wavefront do not read again");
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

    const WavefrontReading wavefront = readWavefront({reinterpret_cast<const char*>(data), size});
    fuzzWavefront(wavefront);

    const std::optional<QString> failure = open(bytes, points, lines);
    if (wavefront.fault) {
        require(failure == wavefront.fault, "Open and the Wavefront reader differ on a fault");
    }
    if (failure) {
        require(!wavefront.object, "Open failed on a Wavefront file that reads");
        require(sameTables(points, pointsBefore) && sameTables(lines, linesBefore),
                "a failed Open changed the tables");
        require(lines.cell(1, 5) == QStringLiteral("hidden"), "a failed Open lost a hidden text");
        return 0;
    }
    if (wavefront.object) {
        require(holdTheObject(points, lines, *wavefront.object),
                "Open put other tables than the object file of the Wavefront object");
    }
    editor::checkTables(points, lines, [](const editor::AcceptanceMessage&) {});
    writeTablesAsWavefront(points, lines);

    platform::TextLines saved;
    formats::writeTablesToLines(points, lines, saved);
    StringGridModel pointsAgain(4, 2);
    StringGridModel linesAgain(3, 2);
    label(pointsAgain, linesAgain);
    pointsAgain.setCol(points.col());
    pointsAgain.setRow(points.row());
    require(!open(saved.toBytes(), pointsAgain, linesAgain), "a saved file does not open");
    // The cursor of a fresh table may stand elsewhere; the cells must not.
    pointsAgain.setCol(points.col());
    pointsAgain.setRow(points.row());
    linesAgain.setCol(lines.col());
    linesAgain.setRow(lines.row());
    require(sameTables(points, pointsAgain) && sameTables(lines, linesAgain),
            "Save then Open gave other tables");
    return 0;
}
