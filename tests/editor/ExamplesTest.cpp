#include "editor/AcceptanceCheck.h"
#include "editor/EntryRules.h"
#include "editor/ObjectFile.h"
#include "platform/IntegerText.h"
#include "tests/SourceFolder.h"
#include "tests/support/QStringPrinting.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <ostream>

using editor::AcceptanceMessage;
using platform::StringGridModel;

namespace {

QDir examples() {
    return QDir(sourceFolder() + "/examples");
}

}  // namespace

TEST(Examples, EverySampleOpensPassesTheCheckKeepsTheRulesAndLoads) {
    const QStringList files = examples().entryList({QStringLiteral("*.obj")}, QDir::Files);
    for (const char* name :
         {"cube", "tetrahedron", "octahedron", "pyramid", "house", "star", "letter-g", "limits"}) {
        EXPECT_TRUE(files.contains(QString::fromLatin1(name) + ".obj")) << name;
    }
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        QFile file(examples().filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        file.seek(0);
        platform::TextLines lines;
        const editor::ObjectFileCounts counts = editor::readObjectFile(file, lines);
        StringGridModel points(4, 2);
        StringGridModel lineTable(3, 2);
        points.setRowLabelPrefix(QStringLiteral("P"));
        lineTable.setRowLabelPrefix(QStringLiteral("L"));
        editor::fillTablesFromLines(counts, lines, points, lineTable);
        EXPECT_EQ(lines.toBytes(), bytes);  // CR LF throughout, nothing after the last cell

        EXPECT_TRUE(editor::checkTables(points, lineTable, [](const AcceptanceMessage& message) {
            ADD_FAILURE() << message.text.toStdString();
        }));

        const int pointCount = points.rowCount() - 2;
        EXPECT_GE(pointCount, 4);
        EXPECT_LE(pointCount, editor::kMaxPoints);
        EXPECT_GE(lineTable.rowCount() - 2, 6);

        // Every cell as the entry rules leave it, and every line loads as the viewer loads it.
        support::ScriptedDialogs dialogs;
        for (auto [table, kind] : {std::pair{&points, editor::Table::Points},
                                   std::pair{&lineTable, editor::Table::Lines}}) {
            for (int row = 1; row < table->rowCount() - 1; ++row) {
                for (int col = 1; col < table->colCount(); ++col) {
                    const QString text = table->cell(col, row);
                    table->setRow(row);
                    table->setCol(col);
                    editor::applyEntryRules(*table, kind, points.rowCount(), false);
                    ASSERT_EQ(table->cell(col, row), text) << row << "," << col;
                    ASSERT_EQ(platform::IntToStr(platform::StrToInt(text)), text);
                }
            }
        }
        EXPECT_TRUE(dialogs.texts().isEmpty());
        for (int line = 1; line <= lineTable.rowCount() - 2; ++line) {
            for (int end = 1; end <= 2; ++end) {
                const int p = platform::StrToInt(lineTable.cell(end, line));
                ASSERT_GE(p, 1);
                ASSERT_LE(p, pointCount);
                for (int axis = 1; axis <= 3; ++axis) {
                    platform::StrToInt(points.cell(axis, p));
                }
            }
        }
    }
}
