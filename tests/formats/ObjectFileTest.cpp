#include "formats/ObjectFile.h"
#include "formats/OpenedFile.h"
#include "formats/WavefrontObjReader.h"
#include "platform/text/Errors.h"
#include "platform/text/IntegerText.h"
#include "platform/text/LineReader.h"
#include "platform/text/PackedTexts.h"
#include "tests/SourceFolder.h"
#include "tests/support/QStringPrinting.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSize>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string_view>
#include <utility>

using platform::StringGridModel;
using platform::TextLines;

namespace {

// The two points (10, 20, 30) and (-10, 0, 5) and the line from P1 to P2.
const QByteArray kExample =
    "4\r\n4\r\n3\r\n3\r\n10\r\n-10\r\n\r\n20\r\n0\r\n\r\n30\r\n5\r\n\r\n1\r\n\r\n2\r\n\r\n";

struct Tables {
    StringGridModel points{4, 2};
    StringGridModel lines{3, 2};
    Tables() {
        points.setRowLabelPrefix(QStringLiteral("P"));
        lines.setRowLabelPrefix(QStringLiteral("L"));
        points.setCell(1, 0, QStringLiteral("X"));
    }
};

// Everything a test can see of a table, hidden texts included.
QStringList snapshot(const StringGridModel& t, int cols = 8, int rows = 12) {
    QStringList s{QString::number(t.colCount()), QString::number(t.rowCount()),
                  QString::number(t.col()), QString::number(t.row())};
    for (int c = 0; c < cols; ++c) {
        for (int r = 0; r < rows; ++r) {
            s.append(t.cell(c, r));
        }
    }
    return s;
}

// Opens `bytes` into the tables as Open does: read and check, then load. The lines read.
TextLines open(const QByteArray& bytes, Tables& t) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    formats::OpenedFile opened = formats::readFileToOpen(buffer);
    formats::installOpenedFile(opened, t.points, t.lines);
    return std::move(opened.lines);
}

// The first `count` lines of the example.
QByteArray exampleLines(int count) {
    QByteArray bytes;
    for (const QByteArray& line : kExample.split('\n').mid(0, count)) {
        bytes += line + '\n';
    }
    return bytes;
}

QByteArray save(const Tables& t) {
    TextLines lines;
    formats::writeTablesToLines(t.points, t.lines, lines);
    return lines.toBytes();
}

QString failure(const std::function<void()>& f) {
    try {
        f();
    } catch (const platform::Error& e) {
        return e.message();
    }
    return QStringLiteral("<no error>");
}

}  // namespace

TEST(ObjectFile, TheExampleIsWrittenByteForByteAndReadBack) {
    Tables typed;
    typed.points.setRowCount(4);
    typed.lines.setRowCount(3);
    const char* cells[][3] = {{"10", "20", "30"}, {"-10", "0", "5"}};
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) {
            typed.points.setCell(c + 1, r + 1, QString::fromLatin1(cells[r][c]));
        }
    }
    typed.lines.setCell(1, 1, QStringLiteral("1"));
    typed.lines.setCell(2, 1, QStringLiteral("2"));
    EXPECT_EQ(save(typed), kExample);
    EXPECT_EQ(save(typed).count("\r\n"), 17);

    Tables fresh;
    open(kExample, fresh);
    EXPECT_EQ(fresh.points.rowCount(), 4);
    EXPECT_EQ(fresh.lines.rowCount(), 3);
    EXPECT_EQ(fresh.points.cell(0, 2), QStringLiteral("P2"));
    EXPECT_EQ(fresh.points.cell(0, 3), QStringLiteral("P3"));
    EXPECT_EQ(fresh.lines.cell(0, 1), QStringLiteral("L1"));
    EXPECT_EQ(fresh.lines.cell(0, 2), QStringLiteral("L2"));
    EXPECT_EQ(fresh.points.cell(1, 2), QStringLiteral("-10"));
    EXPECT_EQ(fresh.points.cell(3, 1), QStringLiteral("30"));
    EXPECT_EQ(fresh.lines.cell(2, 1), QStringLiteral("2"));
    EXPECT_FALSE(fresh.points.anyText(1, 3, 3, 3));
    EXPECT_FALSE(fresh.lines.anyText(1, 2, 2, 2));
    EXPECT_EQ(fresh.points.cell(1, 0), QStringLiteral("X"));  // headers are not in the file
    EXPECT_EQ(snapshot(fresh.points).mid(4), snapshot(typed.points).mid(4));
    EXPECT_EQ(snapshot(fresh.lines).mid(4), snapshot(typed.lines).mid(4));
}

TEST(ObjectFile, SaveThenOpenGivesBackTheTables) {
    Tables saved;
    saved.points.setRowCount(5);
    saved.points.setCell(2, 3, QStringLiteral("-"));
    saved.points.setCell(3, 4, QStringLiteral("7"));  // a half-typed input row
    saved.points.setCell(1, 1, QStringLiteral("Würfel"));
    saved.lines.setColCount(5);
    saved.lines.setRowCount(3);
    saved.lines.setCell(4, 2, QStringLiteral("abc"));
    saved.lines.setCell(1, 1, QStringLiteral("500"));

    Tables opened;
    opened.points.setCell(2, 9, QStringLiteral("hidden"));  // beyond the loaded size
    opened.points.setCell(0, 2, QStringLiteral("edited"));
    open(save(saved), opened);
    EXPECT_EQ(opened.points.cell(0, 2), QStringLiteral("P2"));  // labels written again
    EXPECT_EQ(opened.points.cell(2, 9), QStringLiteral("hidden"));
    opened.points.setCell(2, 9, QString());
    EXPECT_EQ(snapshot(opened.points), snapshot(saved.points));
    EXPECT_EQ(snapshot(opened.lines), snapshot(saved.lines));
    EXPECT_EQ(save(opened), save(saved));
}

TEST(ObjectFile, AFailedOpenLeavesBothTablesAsTheyWere) {
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* message;
    };
    const Case cases[] = {
        {"empty file", "", "Der Index der Liste überschreitet das Maximum (0)"},
        {"second count x", "4\r\nx\r\n3\r\n2\r\n", "'x' ist kein gültiger Integerwert"},
        {"count with blank", "4\r\n2 \r\n3\r\n2\r\n", "'2 ' ist kein gültiger Integerwert"},
        {"only two lines", "4\r\n2\r\n", "Der Index der Liste überschreitet das Maximum (2)"},
        {"ends after the counts", "4\r\n3\r\n3\r\n2\r\n",
         "Der Index der Liste überschreitet das Maximum (4)"},
        {"one line short", QByteArray(kExample).chopped(2 * 2),
         "Der Index der Liste überschreitet das Maximum (16)"},
        {"ends after the point cells", exampleLines(13),
         "Der Index der Liste überschreitet das Maximum (13)"},
        {"three counts", exampleLines(3), "Der Index der Liste überschreitet das Maximum (3)"},
        {"first count x, nothing more", "x", "'x' ist kein gültiger Integerwert"},
        {"fourth count with a byte that is not UTF-8", "4\r\n3\r\n3\r\n2\xFF\r\n",
         "'2\xEF\xBF\xBD' ist kein gültiger Integerwert"},
        {"NUL inside", QByteArray(kExample).replace("30", QByteArray("3\0", 2)),
         "Der Index der Liste überschreitet das Maximum (11)"},
        {"counts beyond any file", "2147483647\r\n2147483647\r\n3\r\n2\r\n1\r\n",
         "Der Index der Liste überschreitet das Maximum (5)"},
        {"count beyond 32 bits", "4\r\n2147483648\r\n3\r\n2\r\n",
         "'2147483648' ist kein gültiger Integerwert"},
        // Not Wavefront either: no line starts with "v" and a blank, or the first line is a
        // whole number.
        {"a comment first, no point line", "# made by hand\r\nl 1 2\r\n  v 1 2 3\r\nvt 1 2\r\n",
         "'# made by hand' ist kein gültiger Integerwert"},
        {"a point line after a first count", "4\r\nv 1 2 3\r\n",
         "'v 1 2 3' ist kein gültiger Integerwert"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tables t;
        open(kExample, t);
        t.points.setCell(3, 7, QStringLiteral("hidden"));
        t.points.setCell(0, 2, QStringLiteral("label"));
        t.points.setCol(3);
        t.lines.setRow(2);
        const QStringList points = snapshot(t.points);
        const QStringList lines = snapshot(t.lines);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(failure([&] { open(c.bytes, t); }), QString::fromUtf8(c.message));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        EXPECT_EQ(snapshot(t.points), points);
        EXPECT_EQ(snapshot(t.lines), lines);
    }
}

TEST(ObjectFile, OddCountsAreTakenAsTheyAreWithoutWalkingEmptyTables) {
    Tables t;
    t.points.setCell(1, 1, QStringLiteral("5"));
    // Counts of 0 or less become 1; one column of two billion rows holds no data cell.
    open("0\r\n-5\r\n1\r\n2147483647\r\nignored\r\n", t);
    EXPECT_EQ(t.points.colCount(), 1);
    EXPECT_EQ(t.points.rowCount(), 1);
    EXPECT_EQ(t.lines.colCount(), 1);
    EXPECT_EQ(t.lines.rowCount(), 2147483647);
    EXPECT_EQ(t.lines.cell(0, 2147483646), QStringLiteral("L2147483646"));
    EXPECT_EQ(t.points.cell(1, 1), QStringLiteral("5"));  // hidden, not erased
    EXPECT_EQ(save(t), QByteArray("1\r\n1\r\n1\r\n2147483647\r\n"));

    // Two columns and three rows in one table, five columns in the other.
    open("2\r\n3\r\n5\r\n2\r\na\r\nb\r\n1\r\n2\r\n3\r\n4\r\n", t);
    EXPECT_EQ(t.points.cell(1, 1), QStringLiteral("a"));
    EXPECT_EQ(t.points.cell(1, 2), QStringLiteral("b"));
    EXPECT_EQ(t.lines.cell(4, 1), QStringLiteral("4"));
    EXPECT_EQ(formats::objectFileLineCount({2147483647, 2147483647, 2147483647, 2147483647}),
              4 + 2 * (qint64{2147483646} * 2147483646));
    // Hexadecimal counts convert as any whole number does.
    open("$4\r\n0x2\r\n3\r\n2\r\n\r\n\r\n\r\n\r\n\r\n", t);
    EXPECT_EQ(t.points.colCount(), 4);
    EXPECT_EQ(t.points.rowCount(), 2);
}

TEST(ObjectFile, KeptFuzzInputsOpenOrFailWithoutATrace) {
    const QDir dir(sourceFolder() + "/tests/formats/fuzz-regressions");
    const QStringList files = dir.entryList(QDir::Files);
    EXPECT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        Tables t;
        t.points.setCell(2, 9, QStringLiteral("hidden"));
        const QStringList before = snapshot(t.points) + snapshot(t.lines);
        try {
            open(file.readAll(), t);
            TextLines lines;
            formats::writeTablesToLines(t.points, t.lines, lines);
            Tables again;
            open(lines.toBytes(), again);
            EXPECT_EQ(save(again), lines.toBytes());
        } catch (const platform::Error&) {
            EXPECT_EQ(snapshot(t.points) + snapshot(t.lines), before);
        }
    }
}

TEST(ObjectFile, EveryLineEndAndWhatFollowsTheCellsOpensTheSame) {
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"LF", QByteArray(kExample).replace("\r\n", "\n")},
        {"CR", QByteArray(kExample).replace("\r\n", "\r")},
        {"mixed", QByteArray(kExample).replace("0\r\n", "0\n").replace("5\r\n", "5\r")},
        {"lines beyond the counts", kExample + "junk\r\n-\r\n"},
        {"a NUL after the cells", kExample + QByteArray(1, '\0') + "junk"},
        {"a byte order mark first", "\xEF\xBB\xBF" + kExample},
    };
    Tables expected;
    open(kExample, expected);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tables t;
        open(c.bytes, t);
        EXPECT_EQ(snapshot(t.points), snapshot(expected.points));
        EXPECT_EQ(snapshot(t.lines), snapshot(expected.lines));
        EXPECT_EQ(save(t), kExample);
    }
}

// A cell's bytes are its text, a byte order mark at its start too; only the file's own
// mark, before the first count, is no text.
TEST(ObjectFile, ACellStartingWithByteOrderMarksKeepsThemThroughSaveAndOpen) {
    const QByteArray mark = "\xEF\xBB\xBF";
    const QString markText(QChar(0xFEFF));
    const struct {
        const char* name;
        QByteArray fileStart;
        QByteArray cell;
        QString text;
        QByteArray savedCell;
    } cases[] = {
        {"one mark", "", mark + "5", markText + "5", mark + "5"},
        {"two marks", "", mark + mark + "5", markText + markText + "5", mark + mark + "5"},
        {"a mark alone", "", mark, markText, mark},
        {"two marks before bytes that are not UTF-8", "", mark + mark + "\xC3",
         markText + markText + QChar(QChar::ReplacementCharacter), mark + mark + "\xEF\xBF\xBD"},
        {"the file's mark and a cell's", mark, mark + "5", markText + "5", mark + "5"},
    };
    const QByteArray counts = "4\r\n3\r\n3\r\n2\r\n";
    const QByteArray otherCells = "\r\n\r\n1\r\n\r\n2\r\n\r\n\r\n\r\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tables t;
        open(c.fileStart + counts + c.cell + otherCells, t);
        EXPECT_EQ(t.points.cell(1, 1), c.text);
        EXPECT_EQ(t.points.cell(2, 1), QStringLiteral("1"));
        const QByteArray saved = save(t);
        EXPECT_EQ(saved, counts + c.savedCell + otherCells);
        Tables again;
        open(saved, again);
        EXPECT_EQ(again.points.cell(1, 1), c.text);
        EXPECT_EQ(save(again), saved);
    }
}

TEST(ObjectFile, ASmallerFileHidesTheTextsOfTheBiggerOneUntilTheTableGrowsBack) {
    Tables t;
    open(kExample, t);  // P1 and P2 entered, input row P3
    // One column, no point entered: only X of P1 is in the file, as the empty input row.
    open("2\r\n2\r\n3\r\n2\r\n\r\n\r\n\r\n", t);
    EXPECT_EQ(QSize(t.points.colCount(), t.points.rowCount()), QSize(2, 2));
    EXPECT_EQ(t.points.cell(1, 1), QString());
    EXPECT_FALSE(t.points.anyText(1, 1, 1, 1));
    t.points.setColCount(4);  // as a later file with more columns would
    t.points.setRowCount(4);
    EXPECT_EQ(t.points.cell(1, 1), QString());
    EXPECT_EQ(t.points.cell(2, 1), QStringLiteral("20"));
    EXPECT_EQ(t.points.cell(1, 2), QStringLiteral("-10"));
    EXPECT_EQ(t.points.cell(3, 2), QStringLiteral("5"));
    t.points.setCell(3, 2, QStringLiteral("6"));  // a hidden text shown again is edited
    t.points.setCell(1, 1, QStringLiteral("1"));
    const QByteArray saved = save(t);
    // The line table keeps the small file's empty input row L1.
    EXPECT_EQ(saved, QByteArray("4\r\n4\r\n3\r\n2\r\n1\r\n-10\r\n\r\n20\r\n0\r\n\r\n30\r\n6\r\n"
                                "\r\n\r\n\r\n"));
    Tables again;
    open(saved, again);
    EXPECT_EQ(save(again), saved);
}

TEST(ObjectFile, EditingAfterOpenLeavesTheLinesReadAndSaveWritesTheEdit) {
    Tables t;
    const TextLines lines = open(kExample, t);
    t.points.setCell(1, 1, QStringLiteral("99"));
    t.lines.setCell(2, 2, QStringLiteral("Würfel"));
    t.points.clearBlock(1, 2, 3, 2);
    EXPECT_EQ(lines.toBytes(), kExample);
    EXPECT_EQ(save(t), QByteArray("4\r\n4\r\n3\r\n3\r\n99\r\n\r\n\r\n20\r\n\r\n\r\n30\r\n\r\n\r\n"
                                  "1\r\n\r\n2\r\nW\xC3\xBCrfel\r\n"));
}

// Reading a big file, of either format, reports how far it is and stops when called off.
TEST(ObjectFile, ReadingReportsItsProgressAndStopsWhenCalledOff) {
    constexpr int kPoints = 100'000;
    QByteArray objectFile =
        QByteArray::number(4) + "\r\n" + QByteArray::number(kPoints + 2) + "\r\n3\r\n2\r\n";
    for (int col = 0; col < 3; ++col) {
        objectFile += QByteArray("7\r\n").repeated(kPoints) + "\r\n";
    }
    objectFile += "\r\n\r\n";
    QByteArray wavefront = "# points\n";
    for (int i = 0; i < kPoints; ++i) {
        wavefront += "v " + QByteArray::number(i % 400 - 200) + " " +
                     QByteArray::number(i / 400 - 200) + " 0\n";
    }
    for (QByteArray* bytes : {&objectFile, &wavefront}) {
        for (const bool calledOff : {false, true}) {
            SCOPED_TRACE(bytes == &wavefront ? "Wavefront" : "object file");
            SCOPED_TRACE(calledOff ? "called off" : "to its end");
            QBuffer buffer(bytes);
            buffer.open(QIODevice::ReadOnly);
            platform::WorkProgress progress;
            if (calledOff) {
                progress.cancel();
                EXPECT_THROW(formats::readFileToOpen(buffer, &progress),
                             platform::WorkProgress::Cancelled);
            } else {
                const formats::OpenedFile opened = formats::readFileToOpen(buffer, &progress);
                EXPECT_EQ(opened.counts.pointRows, kPoints + 2);
                EXPECT_GT(progress.fraction(), 0.5);
            }
        }
    }
}

// Open of a Wavefront file gives exactly the object the reader gives for the same text, or
// the reader's fault, message and line number and all.
void expectOpensAsTheReaderReads(QByteArray bytes,
                                 const formats::WavefrontThresholds& thresholds = {}) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    std::optional<formats::WavefrontObject> object;
    const QString fault = failure([&] { object = formats::readWavefrontObj(text); });
    if (!object.has_value()) {
        EXPECT_EQ(failure([&] { formats::readFileToOpen(buffer, nullptr, thresholds); }), fault);
        return;
    }
    const formats::OpenedFile opened = formats::readFileToOpen(buffer, nullptr, thresholds);
    const auto points = static_cast<qsizetype>(object->points.size());
    const auto lines = static_cast<qsizetype>(object->lines.size());
    ASSERT_EQ(opened.counts.pointRows, points + 2);
    ASSERT_EQ(opened.counts.lineRows, lines + 2);
    ASSERT_EQ(opened.lines.count(), 4 + 3 * (points + 1) + 2 * (lines + 1));
    qsizetype at = 4;
    for (std::size_t axis = 0; axis < 3; ++axis) {
        for (const auto& point : object->points) {
            ASSERT_EQ(opened.lines.at(at++), QString::number(point[axis])) << at;
        }
        ASSERT_EQ(opened.lines.at(at++), QString());
    }
    for (std::size_t end = 0; end < 2; ++end) {
        for (const auto& line : object->lines) {
            ASSERT_EQ(opened.lines.at(at++), QString::number(line[end])) << at;
        }
        ASSERT_EQ(opened.lines.at(at++), QString());
    }
}

// Wavefront files with many points, whole or to be scaled (from the first point or from a
// late one), some of them equal, and lines repeated and degenerate among them, lines and
// points interleaved: Open's tables hold exactly the reader's object, and a fault late in
// such a file is the reader's fault, line number and all.
TEST(ObjectFile, AWavefrontFileWithManyPointsOpensAsTheReaderReadsIt) {
    constexpr int kPoints = 150'000;
    enum class Kind { Whole, Scaled, ScaledLate, Interleaved, FaultLate };
    for (const Kind kind :
         {Kind::Whole, Kind::Scaled, Kind::ScaledLate, Kind::Interleaved, Kind::FaultLate}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const bool interleaved = kind == Kind::Interleaved || kind == Kind::FaultLate;
        QByteArray bytes = "# points and lines\n";
        for (int i = 0; i < kPoints; ++i) {
            const int p = i % 120'000;  // the last ones repeat earlier ones
            const bool fraction =
                kind == Kind::Scaled || (kind == Kind::ScaledLate && i == kPoints - 100);
            bytes += "v " + QByteArray::number(p % 401 - 200) + ' ' +
                     QByteArray::number(p / 401 - 200) + (fraction ? " 0.5\n" : " -7\n");
            if (interleaved && i > 0) {
                // The point just read, one read before; now and then the general way.
                bytes += i % 1000 == 0 ? QByteArray("l -1 -2 # back\n")
                                       : "l " + QByteArray::number(i + 1) + ' ' +
                                             QByteArray::number(i % 997 + 1) + '\n';
            }
            if (kind == Kind::FaultLate && i == kPoints - 1000) {
                bytes += "l 1 " + QByteArray::number(i + 2) + '\n';  // a point not yet read
            }
        }
        for (int i = 1; i < kPoints; i += 3) {
            bytes += "l " + QByteArray::number(i) + ' ' + QByteArray::number(i % 997 + 1) + '\n';
        }
        bytes += "f 1 2 3\nl 3 2\nl 5 5\n";
        if (kind == Kind::FaultLate) {
            const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
            const QString fault = failure([&] { formats::readWavefrontObj(text); });
            EXPECT_TRUE(fault.contains(QStringLiteral("verweist auf keinen Punkt")))
                << fault.toStdString();
        }
        expectOpensAsTheReaderReads(bytes);
    }
}

// Only the file's own mark is no text: a second one makes the first line no whole number,
// so Open and the reader alone both take the file for Wavefront.
TEST(ObjectFile, MarksBeforeTheFirstLineDecideTheFormatAsForTheReaderAlone) {
    const QByteArray mark = "\xEF\xBB\xBF";
    const struct {
        const char* name;
        QByteArray firstLine;
        bool wavefront;
    } cases[] = {
        {"the file's mark before a whole number", mark + "2178", false},
        {"a second mark before a whole number", mark + mark + "2178", true},
        {"a mark alone before a whole number", mark + "\r\n" + mark + "2178", true},
        {"the file's mark before a comment", mark + "# c", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = c.firstLine + "\r\nv 1 2 3\nv 4 5 6\nl 1 2\n";
        const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        EXPECT_EQ(formats::readWavefrontObj(text).has_value(), c.wavefront);
        if (c.wavefront) {
            expectOpensAsTheReaderReads(bytes);
        } else {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            EXPECT_FALSE(failure([&] { formats::readFileToOpen(buffer); }).isEmpty());
        }
    }
}

// Numbers of every length, with leading zeros and whatever may follow their digits: each
// as the reader reads it, whether the line is far from the end of what was read (digits
// taken several at once) or the file's last (taken one by one).
TEST(ObjectFile, NumbersOfEveryLengthOpenAsTheReaderReadsThem) {
    const char* const statements[] = {
        "v 0200 -0 007",   "v 200 -200 199",  "v 201 0 0",
        "v 1000 0 0",      "v 12345678 1 1",  "v 123456789012 1 1",
        "v -1a 2 3",       "v 1 2 3\xC2\xB5", "v 1\t2\t-3 # c",
        "v 1 2 3\xB5",     "v 1 2 3/",        "l 1 20",
        "l 00000001 2",    "l 000000001 2/5", "l 0000000001 3//1",
        "l 00000000001 3", "l 12345678 1",    "l 1234567890 1",
        "l 12345678901 1", "f 1/2/3 2//4 3",  "l 21 1",
        "l 0 1",           "l 1 2#c",         "l 1 2\xB9",
        "l 19 9/",         "l 9 19\t",        "f 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17"};
    for (const char* statement : statements) {
        for (const bool last : {false, true}) {
            SCOPED_TRACE(std::string(statement) + (last ? ", last" : ""));
            QByteArray bytes = "# numbers\n";
            for (int i = 1; i <= 20; ++i) {
                bytes += "v " + QByteArray::number(i) + " -" + QByteArray::number(i) + " 0\n";
            }
            bytes += statement;
            if (!last) {
                bytes += "\r\nl 1 2\nl 2 3\n";
            }
            expectOpensAsTheReaderReads(bytes);
        }
    }
}

// A random Wavefront file of `statements` statements: sections of points, of lines and of
// both, long runs of the plain shapes and, rarely or often (by the seed), every other
// statement, token form, line end and fault in random places.
QByteArray randomWavefrontFile(unsigned seed, int statements) {
    std::mt19937 random(seed);
    const unsigned kind = (seed - 1) % 6 + 1;
    const auto number = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    // How often, in 1/10,000, a token or a statement takes a form other than the plain one.
    const int variety = kind <= 2 ? 2 : kind <= 4 ? 30 : 500;
    const auto varied = [&] { return number(0, 9'999) < variety; };
    const bool scaled = kind % 3 == 0;
    const QByteArray lineEnd = kind % 2 == 0 ? "\r\n" : "\n";
    const int faultAt = kind % 3 == 1 ? number(statements / 4, statements / 40 * 39) : -1;
    QByteArray bytes = "# random" + lineEnd;
    int points = 0;
    // A point read so far, in one of the forms a file may use.
    const auto index = [&] {
        const int i = number(1, points);
        if (!varied()) {
            return QByteArray::number(i);
        }
        const QByteArray forms[] = {QByteArray::number(i - points - 1),
                                    QByteArray::number(i) + "/" + QByteArray::number(i),
                                    QByteArray::number(i) + "//3", QByteArray::number(i) + "/1/2"};
        return forms[number(0, 3)];
    };
    // Sections of points alone, of lines alone, and of both mixed, as files hold them.
    int section = 0;
    int sectionLeft = 0;
    for (int statement = 0; statement < statements; ++statement) {
        if (sectionLeft-- == 0) {
            section = points < 3 ? 0 : number(0, 2);
            sectionLeft = number(statements / 400, statements / 20 * 3);
        }
        if (statement == faultAt) {
            const QByteArray faults[] = {"l 1 " + QByteArray::number(points + 1), "v 1 2",
                                         "f 1 0 2", "l 1 x"};
            bytes += faults[number(0, 3)] + lineEnd;
            continue;
        }
        if (varied()) {
            const QByteArray others[] = {"",      "# a comment", "vn 0 0 1",    "o part",  "g a b",
                                         "s off", "vt 0.5 0.5",  "v 1 2 3 1.0", "v\t4 5 6"};
            const int other = number(0, 8);
            bytes += others[other] + lineEnd;
            points += other >= 7 ? 1 : 0;  // the two points of an unusual shape
            continue;
        }
        const int shape = section == 0 ? 0 : section == 1 ? number(45, 99) : number(0, 99);
        if (shape < 45 || points < 3) {
            bytes += "v " + QByteArray::number(number(-200, 200)) + ' ' +
                     QByteArray::number(number(-200, 200)) + ' ' +
                     (scaled && number(0, 4) == 0 ? QByteArray("0.25")
                                                  : QByteArray::number(number(-200, 200)));
            ++points;
        } else if (shape < 80) {
            bytes += "l " + index() + ' ' + index() + (number(0, 9) == 0 ? " " + index() : "");
        } else {
            bytes += "f " + index() + ' ' + index() + ' ' + index();
        }
        bytes += lineEnd;
    }
    return bytes;
}

// Random Wavefront files of a few megabytes, so that whole buffers of lines are read in two
// halves.
TEST(ObjectFile, RandomWavefrontFilesOpenAsTheReaderReadsThem) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        expectOpensAsTheReaderReads(randomWavefrontFile(seed, 400'000));
    }
}

// Small random files opened with the big-file ways from a few bytes, points and edges on (the
// read-ahead always taken over), against the reader alone the usual way: what the fuzz target
// checks, here on every run.
TEST(ObjectFile, SmallRandomWavefrontFilesOpenTheBigFileWaysAsTheReaderReadsThem) {
    const formats::WavefrontThresholds lowered{.readAheadFrom = 64,
                                               .bitmapFrom = 8,
                                               .alongsideFrom = 4,
                                               .edgePartSize = 4,
                                               .readAheadAlways = true};
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        expectOpensAsTheReaderReads(randomWavefrontFile(seed, 3'000), lowered);
    }
    // And the kept Wavefront fuzz inputs and seeds, among them a fault just after what was read
    // ahead.
    for (const char* folder : {"/tests/formats/fuzz-regressions", "/fuzz/wavefront-seeds"}) {
        const QDir dir(sourceFolder() + QString::fromLatin1(folder));
        for (const QString& name : dir.entryList(QDir::Files)) {
            SCOPED_TRACE(name.toStdString());
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            try {
                if (!formats::readWavefrontObj(
                        {bytes.constData(), static_cast<std::size_t>(bytes.size())})) {
                    continue;  // our own object format
                }
            } catch (const formats::WavefrontError&) {
            }
            expectOpensAsTheReaderReads(bytes, lowered);
        }
    }
}

// Our own format read one line at a time, as the reader read it before it took whole buffers:
// each line's text, the texts of each table that are not empty, or the fault.
struct LinesRead {
    QStringList texts;
    qsizetype nonEmpty[2] = {};
    QString fault;
};

// The same fault, and without one the same texts and counts.
void expectSameReading(const LinesRead& read, const LinesRead& expected) {
    ASSERT_EQ(read.fault, expected.fault);
    if (read.fault == QStringLiteral("<no error>")) {
        ASSERT_EQ(read.texts, expected.texts);
        ASSERT_EQ(read.nonEmpty[0], expected.nonEmpty[0]);
        ASSERT_EQ(read.nonEmpty[1], expected.nonEmpty[1]);
    }
}

LinesRead readOneByOne(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    platform::LineReader reader(buffer);
    platform::PackedTexts read;
    LinesRead result;
    result.fault = failure([&] {
        std::string_view line;
        std::int32_t counts[4] = {};
        for (int i = 0; i < 4; ++i) {
            if (!reader.next(line)) {
                throw platform::ListIndexError(platform::listIndexErrorMessage(i));
            }
            read.appendFileLine(line);
            counts[i] = platform::StrToInt(read.text(i));
        }
        const qint64 cells[2] = {
            (qint64{std::max(counts[0], 1)} - 1) * (qint64{std::max(counts[1], 1)} - 1),
            (qint64{std::max(counts[2], 1)} - 1) * (qint64{std::max(counts[3], 1)} - 1)};
        for (int table = 0; table < 2; ++table) {
            const qsizetype before = read.nonEmptyCount();
            for (qint64 k = 0; k < cells[table]; ++k) {
                if (!reader.next(line)) {
                    throw platform::ListIndexError(platform::listIndexErrorMessage(read.size()));
                }
                read.appendFileLine(line);
                // Plain ASCII is its own text, however it is kept.
                if (std::all_of(line.begin(), line.end(), [](char c) { return c > 0; })) {
                    EXPECT_EQ(
                        read.text(read.size() - 1),
                        QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size())));
                }
            }
            result.nonEmpty[table] = read.nonEmptyCount() - before;
        }
    });
    for (qsizetype i = 0; i < read.size(); ++i) {
        result.texts.append(read.text(i));
    }
    return result;
}

// The same file read as Open reads it, from a reader of `chunk` bytes at a time.
LinesRead readAsOpenReads(const QByteArray& bytes, std::size_t chunk) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    platform::LineReader reader(buffer, chunk);
    TextLines lines;
    LinesRead result;
    result.fault = failure([&] {
        std::string_view line;
        if (!reader.next(line)) {
            throw platform::ListIndexError(platform::listIndexErrorMessage(0));
        }
        lines.appendFileLine(line);
        const formats::ObjectFileCounts counts =
            formats::readObjectFileAfterFirstLine(reader, lines, nullptr);
        const qint64 pointCells = (qint64{std::max(counts.pointCols, 1)} - 1) *
                                  (qint64{std::max(counts.pointRows, 1)} - 1);
        result.nonEmpty[0] = lines.slice(4, pointCells)->nonEmptyCount();
        result.nonEmpty[1] =
            lines.slice(4 + pointCells, lines.count() - 4 - pointCells)->nonEmptyCount();
    });
    if (result.fault != QStringLiteral("<no error>")) {
        return result;  // what the reader had read by then is its own
    }
    for (qsizetype i = 0; i < lines.count(); ++i) {
        result.texts.append(lines.at(i));
    }
    return result;
}

// A random object file: counts that the cells fill, fall short of or overrun, every line end,
// short numbers and texts of every kind, among them bytes that are no UTF-8 and byte order
// marks; now and then a count that does not convert, or a NUL anywhere.
QByteArray randomObjectFile(std::mt19937& random, int cellsAbout) {
    const auto number = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const char* const ends[] = {"\r\n", "\n", "\r"};
    const int endKinds = number(1, 3);  // CR LF only, also LF, also CR
    const auto lineEnd = [&] { return QByteArray(ends[number(0, endKinds - 1)]); };
    const int cols = number(1, 5);
    const int rows = std::max(1, cellsAbout / 2 / cols + number(-2, 2));
    const int lineRows = number(0, 3) == 0 ? number(-1, 3) : std::max(1, cellsAbout / 4);
    QByteArray bytes = number(0, 9) == 0 ? "\xEF\xBB\xBF" : "";
    for (const QByteArray& count :
         {QByteArray::number(cols), QByteArray::number(rows), QByteArray("3"),
          number(0, 29) == 0 ? QByteArray("x") : QByteArray::number(lineRows)}) {
        bytes += count + lineEnd();
    }
    const qint64 cells =
        qint64{cols - 1} * std::max(rows - 1, 0) + 2 * qint64{std::max(lineRows - 1, 0)};
    const qint64 written = number(0, 3) == 0 ? cells + number(-5, 5) : cells;
    const int variety = number(0, 2) == 0 ? 2 : number(5, 50);  // in 100
    for (qint64 k = 0; k < written; ++k) {
        if (number(0, 99) >= variety) {
            bytes += QByteArray::number(number(-9'999'999, 9'999'999) >> number(0, 23));
        } else if (number(0, 2) == 0) {
            // Eight to ten digits, nine of them about the highest a slot holds.
            const int longer[] = {number(10'000'000, 99'999'999), number(100'000'000, 999'999'999),
                                  number(268'435'400, 268'435'500),
                                  number(1'000'000'000, 2'147'483'647)};
            bytes += QByteArray::number(longer[number(0, 3)]);
        } else {
            const QByteArray texts[] = {"",
                                        "-",
                                        "--5-",
                                        "1234567",
                                        "12345678",
                                        "00000000",
                                        "012345678",
                                        "268435454",
                                        "268435455",
                                        "-12345678",
                                        "1234567:",
                                        "12345678-",
                                        "+12345678",
                                        "-1234567",
                                        "007",
                                        "1a",
                                        " 5",
                                        "+5",
                                        QByteArray(number(8, 300), 'x'),
                                        QByteArray(number(1, 7), '9') + "/",
                                        "W\xC3\xBCrfel",
                                        "\xC3",
                                        "12\xFF",
                                        "\xEF\xBB\xBF"
                                        "5",
                                        "\xEF\xBB\xBF"};
            bytes += texts[number(0, std::size(texts) - 1)];
        }
        if (k + 1 < written || number(0, 3) != 0) {
            bytes += lineEnd();
        }
    }
    if (number(0, 4) == 0 && !bytes.isEmpty()) {
        bytes[number(0, static_cast<int>(bytes.size()) - 1)] = '\0';  // the text ends there
    }
    return bytes;
}

// Open reads whole buffers of lines where it can, the pieces of big ones on two cores: random
// files, read from readers of every buffer size, give exactly the texts and the fault that
// reading them one line at a time gives.
TEST(ObjectFile, RandomObjectFilesOpenAsTheyReadLineByLine) {
    std::mt19937 random(22);
    for (int round = 0; round < 400; ++round) {
        const QByteArray bytes = randomObjectFile(random, round % 40 * 25);
        const LinesRead expected = readOneByOne(bytes);
        for (const std::size_t chunk :
             {std::size_t{1}, std::size_t(random() % 64 + 2), std::size_t(random() % 4000 + 2),
              platform::LineReader::kChunkSize}) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", chunk " << chunk);
            const LinesRead read = readAsOpenReads(bytes, chunk);
            expectSameReading(read, expected);
            if (testing::Test::HasFatalFailure()) {
                return;
            }
        }
    }
    // The point cells ending at places in each of a buffer's pieces, packed by either thread:
    // the line cells start there.
    constexpr std::size_t kChunk = (128 << 10) + 1000;
    for (const double at : {9.01, 9.1, 9.2, 9.3, 9.45, 9.5, 9.6, 9.75, 9.8, 9.9, 9.999}) {
        const auto pointCells = static_cast<int>(at * kChunk / 4);
        QByteArray bytes = "2\r\n" + QByteArray::number(pointCells + 1) + "\r\n3\r\n" +
                           QByteArray::number(pointCells / 2 + 1) + "\r\n";
        for (int k = 0; k < 2 * pointCells; ++k) {
            bytes += QByteArray::number(k % 90 + 10) + (k % 3 == 0 ? "\r" : "\r\n");
        }
        SCOPED_TRACE(testing::Message() << "point cells ending at buffer " << at);
        const LinesRead expected = readOneByOne(bytes);
        const LinesRead read = readAsOpenReads(bytes, kChunk);
        ASSERT_EQ(read.fault, expected.fault);
        ASSERT_EQ(read.texts, expected.texts);
        ASSERT_EQ(read.nonEmpty[0], expected.nonEmpty[0]);
    }
    // Files of many buffers, each split in pieces: from buffers of 256 KiB and from a little
    // more than the least that is split.
    for (int round = 0; round < 6; ++round) {
        const QByteArray bytes = randomObjectFile(random, 700'000);
        const LinesRead expected = readOneByOne(bytes);
        for (const std::size_t chunk : {std::size_t((256 << 10) + random() % 5000),
                                        std::size_t((128 << 10) + random() % 5000)}) {
            SCOPED_TRACE(testing::Message() << "big round " << round << ", chunk " << chunk);
            const LinesRead read = readAsOpenReads(bytes, chunk);
            expectSameReading(read, expected);
            if (testing::Test::HasFatalFailure()) {
                return;
            }
        }
    }
}
