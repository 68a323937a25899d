/*
 * Checks the sample object files of the examples folder. Each .obj file there is read, installed
 * into a point and a line table and then held against the acceptance check, the entry rules and
 * the number conversion. Both formats share the file ending, so the Wavefront reader serves to
 * tell them apart: it must accept the two named samples and reject the rest. A second test counts
 * points and lines of those two to show that their surfaces are closed and fill the range of
 * coordinates.
 */
#include "editor/AcceptanceCheck.h"
#include "editor/EntryRules.h"
#include "formats/OpenedFile.h"
#include "formats/WavefrontObjReader.h"
#include "platform/text/IntegerText.h"
#include "tests/SourceFolder.h"
#include "tests/support/QStringPrinting.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <optional>

using editor::AcceptanceMessage;
using platform::StringGridModel;

namespace {

QDir examples() {
    return QDir(sourceFolder() + "/examples");
}

// An ASSERT that fails returns from this helper and not from the calling test, whose loop then
// goes on with the next file. The limits of 4 points and 6 lines fit a tetrahedron, the smallest
// solid.
void expectTablesPassTheCheckKeepTheRulesAndLoad(StringGridModel& points,
                                                 StringGridModel& lineTable) {
    EXPECT_TRUE(editor::checkTables(points, lineTable, [](const AcceptanceMessage& message) {
        ADD_FAILURE() << message.text.toStdString();
    }));

    const int pointCount = points.rowCount() - 2;
    EXPECT_GE(pointCount, 4);
    EXPECT_LE(pointCount, editor::kMaxPoints);
    EXPECT_GE(lineTable.rowCount() - 2, 6);

    // Every cell as the entry rules leave it, and every line loads as the viewer loads it.
    support::ScriptedDialogs dialogs;
    for (auto [table, kind] : {std::pair{&points, formats::Table::Points},
                               std::pair{&lineTable, formats::Table::Lines}}) {
        // The loops leave out the header row, the label column and the input row at the end.
        for (int row = 1; row < table->rowCount() - 1; ++row) {
            for (int col = 1; col < table->colCount(); ++col) {
                const QString text = table->cell(col, row);
                table->setRow(row);
                table->setCol(col);
                editor::applyEntryRules(*table, kind, points.rowCount(), false);
                ASSERT_EQ(table->cell(col, row), text) << row << "," << col;
                // A number with a needless leading zero would come back shorter.
                ASSERT_EQ(platform::IntToStr(platform::StrToInt(text)), text);
            }
        }
    }
    EXPECT_TRUE(dialogs.texts().isEmpty());
    for (int line = 1; line <= lineTable.rowCount() - 2; ++line) {
        for (int end = 1; end <= 2; ++end) {
            // Row 0 is the header, so point p stands in row p and the number serves as the row
            // below.
            const int p = platform::StrToInt(lineTable.cell(end, line));
            ASSERT_GE(p, 1);
            ASSERT_LE(p, pointCount);
            for (int axis = 1; axis <= 3; ++axis) {
                platform::StrToInt(points.cell(axis, p));
            }
        }
    }
}

// No value means that the bytes are not a Wavefront object.
std::optional<formats::WavefrontObject> readWavefront(const QByteArray& bytes) {
    return formats::readWavefrontObj({bytes.constData(), static_cast<std::size_t>(bytes.size())});
}

}  // namespace

TEST(Examples, EverySampleOpensPassesTheCheckKeepsTheRulesAndLoads) {
    const QStringList files = examples().entryList({QStringLiteral("*.obj")}, QDir::Files);
    const QStringList wavefront{QStringLiteral("icosahedron.obj"), QStringLiteral("torus.obj")};
    // Without these names a missing folder would give an empty list, and the loop below would pass
    // without testing a file.
    for (const char* name : {"cube", "tetrahedron", "octahedron", "pyramid", "house", "star",
                             "letter-g", "limits", "icosahedron", "torus"}) {
        EXPECT_TRUE(files.contains(QString::fromLatin1(name) + ".obj")) << name;
    }
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        QFile file(examples().filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        StringGridModel points(4, 2);
        StringGridModel lineTable(3, 2);
        points.setRowLabelPrefix(QStringLiteral("P"));
        lineTable.setRowLabelPrefix(QStringLiteral("L"));
        // readAll left the position at the end of the file.
        file.seek(0);
        const formats::OpenedFile opened = formats::readFileToOpen(file);
        formats::installOpenedFile(opened, points, lineTable);
        if (wavefront.contains(name)) {
            EXPECT_TRUE(readWavefront(bytes).has_value());
            EXPECT_FALSE(bytes.contains('\r'));
            EXPECT_TRUE(bytes.endsWith('\n'));
        } else {
            EXPECT_FALSE(readWavefront(bytes).has_value());
            EXPECT_EQ(opened.lines.toBytes(), bytes);  // CR LF throughout, nothing after the cells
        }
        expectTablesPassTheCheckKeepTheRulesAndLoad(points, lineTable);
    }
}

TEST(Examples, TheWavefrontSamplesAreClosedSurfacesThatKeepEveryPoint) {
    // A line touches two points, so the numbers fit together: 12 points with 5 lines each make 60
    // ends or 30 lines, and 128 with 4 make 256 lines.
    struct Sample {
        const char* file;
        std::size_t points;
        std::size_t lines;
        int linesAtEachPoint;
    };
    for (const Sample& sample :
         {Sample{"icosahedron.obj", 12, 30, 5}, Sample{"torus.obj", 128, 256, 4}}) {
        SCOPED_TRACE(sample.file);
        QFile file(examples().filePath(QString::fromLatin1(sample.file)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const auto object = readWavefront(bytes);
        ASSERT_TRUE(object.has_value());
        // Counts lines that begin with v after a line break, so a v line at the very start of the
        // file would be missed.
        EXPECT_EQ(object->points.size(), static_cast<std::size_t>(bytes.count("\nv ")));
        EXPECT_EQ(object->points.size(), sample.points);
        EXPECT_EQ(object->lines.size(), sample.lines);
        // Point numbers start at 1; entry 0 is there so that a number can serve as the index.
        std::vector<int> linesAt(object->points.size() + 1, 0);
        for (const auto& [a, b] : object->lines) {
            ++linesAt[static_cast<std::size_t>(a)];
            ++linesAt[static_cast<std::size_t>(b)];
        }
        EXPECT_EQ(std::count(linesAt.begin() + 1, linesAt.end(), sample.linesAtEachPoint),
                  static_cast<std::ptrdiff_t>(sample.points));
        // Scaled so that the widest axis reaches both ends of the range.
        int low = 0;
        int high = 0;
        for (const auto& point : object->points) {
            for (const std::int32_t value : point) {
                low = std::min(low, value);
                high = std::max(high, value);
            }
        }
        EXPECT_EQ(low, -200);
        EXPECT_EQ(high, 200);
    }
}
