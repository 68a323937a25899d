/*
 * Checks that Wavefront text turns into points and lines, that tables turn into Wavefront text,
 * and that one can be read back into the other. Small texts go through read() or failure() and are
 * compared with a table of expected objects or messages; large ones are generated, so that the
 * expected result follows from the loop counters. A reading has three outcomes, which the tests
 * keep apart: an object, an empty optional for text that is no Wavefront file, and an exception
 * for a fault. Point numbers in statements and in results count from 1, while the vectors holding
 * the points count from 0.
 */
#include "formats/WavefrontNumbers.h"
#include "formats/WavefrontObjReader.h"
#include "formats/WavefrontObjWriter.h"
#include "tests/SourceFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

using formats::WavefrontObject;
using namespace std::string_literals;

// Readable failure messages for texts.
void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace editor {
// GoogleTest finds PrintTo by argument-dependent lookup, so an overload takes effect from the
// namespace in which the printed type is declared.
void PrintTo(const WavefrontObject& object, std::ostream* os) {
    *os << "points";
    for (const auto& p : object.points) {
        *os << " (" << p[0] << ' ' << p[1] << ' ' << p[2] << ')';
    }
    *os << " lines";
    // Shown as pairs of point numbers such as 1-2, in stored order and direction, because both
    // count in the comparisons.
    for (const auto& l : object.lines) {
        *os << ' ' << l[0] << '-' << l[1];
    }
}
}  // namespace editor

namespace {

using Points = decltype(WavefrontObject::points);
using Lines = decltype(WavefrontObject::lines);

// An empty optional means the text was not taken for a Wavefront file; a fault in a file that was
// comes out as an exception instead.
std::optional<WavefrontObject> read(std::string_view bytes) {
    return formats::readWavefrontObj(bytes);
}

// The object itself is dropped, so "<no error>" stands both for a text that was read and for one
// that is no Wavefront file.
QString failure(std::string_view bytes) {
    try {
        read(bytes);
    } catch (const platform::Error& e) {
        return e.message();
    }
    return QStringLiteral("<no error>");
}

// A char array, not a std::string: the cases wrap it in std::string before joining a statement to
// it with +.
const char kTriangle[] = "v 0 0 0\nv 10 0 0\nv 0 10 0\n";
const Points kTrianglePoints{{0, 0, 0}, {10, 0, 0}, {0, 10, 0}};
// The face 1 2 3 gives its edges in the order of its corners, and the edge back to the first
// corner, 3-1, comes last.
const Lines kTriangleEdges{{1, 2}, {2, 3}, {3, 1}};

}  // namespace

// Each case pins one rule of reading. Indices are resolved when their statement is read: with two
// points so far "l -1 -2" means 2-1, and after a third point the same text means 3-2. Points are
// then merged and, where needed, scaled, and the lines follow to the new numbers. A line whose
// ends become the same point goes, and so does a repeat of an earlier line in either direction.
TEST(WavefrontObjReader, ObjectsOfSmallFiles) {
    struct Case {
        const char* name;
        // A std::string with its own length, so that a case can hold a NUL; that case needs the s
        // suffix, as a plain literal would end at the NUL.
        std::string bytes;
        // In order of first appearance, which fixes the numbers that the lines use.
        Points points;
        // The direction of the first occurrence is kept: "l 2 1" stays 2-1.
        Lines lines;
    };
    // Scaling starts with a fraction or a value beyond 200. The widest axis fills -200..200, the
    // others share its factor, and each box centre moves to 0. For -300..300 in X and 0..150 in Y
    // the factor is 400 / 600, so Y = 0 becomes (0 - 75) * 2 / 3 = -50. For -400..400 it is 1/2,
    // so 1, 3 and 5 become 0.5, 1.5 and 2.5 and round to 1, 2 and 3. With the span 1e-320 the
    // quotient 400 / span is beyond the range of double, yet the ends must still land on -200 and
    // 200.
    const Case cases[] = {
        {"face i", std::string(kTriangle) + "f 1 2 3\n", kTrianglePoints, kTriangleEdges},
        {"face i/t", std::string(kTriangle) + "f 1/1 2/2 3/3\n", kTrianglePoints, kTriangleEdges},
        {"face i//n", std::string(kTriangle) + "f 1//3 2//2 3//1\n", kTrianglePoints,
         kTriangleEdges},
        {"face i/t/n", std::string(kTriangle) + "f 1/4/1 2/5/2 3/6/3\n", kTrianglePoints,
         kTriangleEdges},
        {"quad closes",
         "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3 4\n",
         {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
         {{1, 2}, {2, 3}, {3, 4}, {4, 1}}},
        {"polyline stays open",
         "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nl 1 2 3 4\n",
         {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
         {{1, 2}, {2, 3}, {3, 4}}},
        {"short statements",
         std::string(kTriangle) + "l 1\nf 2\nf 2 3\nl\nf\n",
         kTrianglePoints,
         {{2, 3}}},
        {"negative indices count back from the last point read so far",
         "v 0 0 0\nv 1 0 0\nl -1 -2\nv 2 0 0\nl -1 -2\nf -3 -1 +2\n",
         {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}},
         {{2, 1}, {3, 2}, {1, 3}}},
        {"comments and ignored statements",
         "# made by hand\nmtllib a.mtl\no thing\ng a b\ns 1\nusemtl red\n\n"
         "vt 0.5 0.5\nvn 0 0 1\nvp 0.2\nv 1 2 3 1.0\nv 4 5 6 0.1 0.2 0.3\n"
         "p 1\nvx 9\nl 1 2 # the only line\n#l 2 1\n  \t\n",
         {{1, 2, 3}, {4, 5, 6}},
         {{1, 2}}},
        {"blanks and tabs",
         "v\t1\t2 3\n  v  4   5\t6  \n\tl 1\t 2\n",
         {{1, 2, 3}, {4, 5, 6}},
         {{1, 2}}},
        {"CR LF", "v 0 0 0\r\nv 1 1 1\r\n\r\nl 1 2\r\n", {{0, 0, 0}, {1, 1, 1}}, {{1, 2}}},
        {"CR", "v 0 0 0\rv 1 1 1\r\rl 1 2", {{0, 0, 0}, {1, 1, 1}}, {{1, 2}}},
        {"NUL ends the text",
         "v 0 0 0\nv 1 1 1\nl 1 2\n\0l 1 9\n"s,
         {{0, 0, 0}, {1, 1, 1}},
         {{1, 2}}},
        {"byte order mark",
         "\xEF\xBB\xBFv 1 2 3\nv 4 5 6\nl 2 1\n",
         {{1, 2, 3}, {4, 5, 6}},
         {{2, 1}}},
        {"points no line uses are kept", "v 1 1 1\nv 2 2 2\n", {{1, 1, 1}, {2, 2, 2}}, {}},
        {"equal points merge into the first, lines follow",
         "v 1 2 3\nv 4 5 6\nv 1 2 3\nv 7 8 9\nl 3 4\nl 1 2\nl 3 2\nl 2 1\nl 1 3\nl 4 2\n",
         {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}},
         {{1, 3}, {1, 2}, {3, 2}}},
        {"faces share their edges once",
         "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3\nf 1 3 4\nf 4 3 1\n",
         {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
         {{1, 2}, {2, 3}, {3, 1}, {3, 4}, {4, 1}}},
        {"whole numbers by value stand as they are",
         "v 1e2 -2.0E1 +7\nv -200 200 -0\nv 0.5e1 20e-1 .0\n",
         {{100, -20, 7}, {-200, 200, 0}, {5, 2, 0}},
         {}},
        {"fractions scale the widest axis to -200..200",
         "v 0 0 0\nv 2 1 0.5\nv 1 0.5 0.25\n",
         {{-200, -100, -50}, {200, 100, 50}, {0, 0, 0}},
         {}},
        {"whole numbers beyond 200 scale",
         "v -300 0 0\nv 300 0 0\nv 0 150 0\n",
         {{-200, -50, 0}, {200, -50, 0}, {0, 50, 0}},
         {}},
        {"halves round away from zero",
         "v -400 0 0\nv 400 0 0\nv 1 0 0\nv -1 0 0\nv 3 0 0\nv -3 0 0\nv 5 0 0\n",
         {{-200, 0, 0}, {200, 0, 0}, {1, 0, 0}, {-1, 0, 0}, {2, 0, 0}, {-2, 0, 0}, {3, 0, 0}},
         {}},
        {"points that become equal merge, and their line goes",
         "v 0 0 0\nv 100 0 0\nv 0.001 0 0\nl 1 3 2\n",
         {{-200, 0, 0}, {200, 0, 0}},
         {{1, 2}}},
        {"one point off the grid goes to the centre",
         "v 0.5 1000 -3\nv 0.5 1000 -3\n",
         {{0, 0, 0}},
         {}},
        {"extreme spans",
         "v 1e300 0 -1e300\nv -1e300 0 1e300\nv 1e-320 0 0\n",
         {{200, 0, -200}, {-200, 0, 200}, {0, 0, 0}},
         {}},
        {"a tiny span", "v 1e-320 0 0\nv 0 0 0\nv 1e-999 0 0\n", {{200, 0, 0}, {-200, 0, 0}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<WavefrontObject> object = read(c.bytes);
        // Has to be an ASSERT, since the next lines dereference the optional; it ends the whole
        // test, so later cases do not run after such a failure.
        ASSERT_TRUE(object.has_value());
        EXPECT_EQ(object->points, c.points);
        EXPECT_EQ(object->lines, c.lines);
    }
}

// Four runs for each size must give the same points and lines as the plain merging of small files,
// whichever lookup the thresholds select.
TEST(WavefrontObjReader, ManyPointsMergeAsFewDo) {
    // 70,000 and 140,000 point statements, each point twice (so many merge that the reader
    // finds them among the kept points another way); whole and, with a fraction added, scaled;
    // through a table of the keys and through the lattice's bitmap.
    // Each line joins the second copy of point k to the first of point k + 1, and its repeat
    // the other way round goes.
    for (const int distinct : {35'000, 70'000}) {
        // Writing ".0" alone does not cause scaling, because 5.0 is whole by value; the fraction
        // in the extra point below does.
        for (const bool scaled : {false, true}) {
            // The default threshold, and one so low that both sizes lie far above it.
            for (const std::size_t bitmapFrom :
                 {formats::WavefrontThresholds{}.bitmapFrom, std::size_t{8}}) {
                SCOPED_TRACE(testing::Message()
                             << distinct << " points, " << (scaled ? "scaled" : "whole")
                             << ", bitmap from " << bitmapFrom);
                std::string bytes;
                // The text holds points 0 to distinct - 1 twice over, so point p has the numbers p
                // + 1 and distinct + p + 1.
                for (int i = 0; i < 2 * distinct; ++i) {
                    const int p = i % distinct;
                    // X runs through 401 values before Y moves on: p = 400 gives (200, -200) and p
                    // = 401 gives (-200, -199). Pairs repeat only from p = 401 * 401 = 160,801, so
                    // all points of one copy differ.
                    bytes += "v " + std::to_string(p % 401 - 200) + (scaled ? ".0 " : " ") +
                             std::to_string(p / 401 % 401 - 200) + " 0\n";
                }
                if (scaled) {
                    // The fraction switches scaling on, and Y = 200 stretches the box to the full
                    // height, which the points above do not reach: with 70,000 they end at Y =
                    // -26. That makes the factor exactly 1. No other point has this X and Y, so it
                    // stays a point of its own even when its z of 0.5 becomes 0.25 and rounds to
                    // 0.
                    bytes += "v -200 200 0.5\n";
                }
                for (int k = 0; k + 1 < distinct; ++k) {
                    // For 35,000 points and k = 0 these are "l 35001 2" and "l 2 35001". Point
                    // 35001 merges into 1, so the first becomes 1-2 and the second is its reverse.
                    bytes += "l " + std::to_string(distinct + k + 1) + ' ' + std::to_string(k + 2) +
                             '\n';
                    bytes += "l " + std::to_string(k + 2) + ' ' + std::to_string(distinct + k + 1) +
                             '\n';
                }
                // Only this threshold is replaced; the other members keep their default values.
                const std::optional<WavefrontObject> object =
                    formats::readWavefrontObj(bytes, {.bitmapFrom = bitmapFrom});
                ASSERT_TRUE(object.has_value());
                // The sizes are asserted before the loops, which index both vectors without a
                // check of their own.
                ASSERT_EQ(object->points.size(),
                          static_cast<std::size_t>(distinct) + (scaled ? 1 : 0));
                // Scaled, the box is -200..200 in X and Y, so only z moves: by -0.25, to 0 again.
                for (int p = 0; p < distinct; ++p) {
                    ASSERT_EQ(object->points[static_cast<std::size_t>(p)],
                              (std::array<std::int32_t, 3>{p % 401 - 200, p / 401 % 401 - 200, 0}))
                        << p;
                }
                // Two statements were written for each k, and one line of each pair remains.
                ASSERT_EQ(object->lines.size(), static_cast<std::size_t>(distinct) - 1);
                for (int k = 0; k + 1 < distinct; ++k) {
                    ASSERT_EQ(object->lines[static_cast<std::size_t>(k)],
                              (std::array<std::int32_t, 2>{k + 1, k + 2}))
                        << k;
                }
            }
        }
    }
}

// Messages are compared whole: the line number, the offending token as written, and for an index
// the number of points read up to that statement.
TEST(WavefrontObjReader, EachFaultNamesItsLine) {
    struct Case {
        const char* name;
        std::string bytes;
        // UTF-8 bytes, converted with fromStdString before the comparison.
        std::string message;
    };
    // Longer than the 40 characters that a message quotes before it shortens a token with an
    // ellipsis.
    const std::string longToken(100, 'x');
    const Case cases[] = {
        {"two coordinates", "v 1 2\n", "Zeile 1: Der Punkt hat weniger als drei Koordinaten"},
        {"none", "# a\nv \n", "Zeile 2: Der Punkt hat weniger als drei Koordinaten"},
        {"comment as third", "v 1 2 #3\n", "Zeile 1: Der Punkt hat weniger als drei Koordinaten"},
        {"letters", "# a\n\nv 1 2 x\n", "Zeile 3: 'x' ist keine gültige Koordinate"},
        {"decimal comma", "v 1,5 2 3\n", "Zeile 1: '1,5' ist keine gültige Koordinate"},
        {"inf", "v inf 2 3\n", "Zeile 1: 'inf' ist keine gültige Koordinate"},
        {"nan", "v 1 -nan 3\n", "Zeile 1: '-nan' ist keine gültige Koordinate"},
        {"hex", "v 0x10 2 3\n", "Zeile 1: '0x10' ist keine gültige Koordinate"},
        {"two signs", "v +-1 2 3\n", "Zeile 1: '+-1' ist keine gültige Koordinate"},
        {"trailing letter", "v 1 2 3f\n", "Zeile 1: '3f' ist keine gültige Koordinate"},
        {"beyond double", "v 1e999 2 3\n", "Zeile 1: Die Koordinate '1e999' ist zu groß"},
        {"long token shortened", "v " + longToken + " 1 2\n",
         "Zeile 1: '" + std::string(40, 'x') + "…' ist keine gültige Koordinate"},
        {"index 0", "v 1 2 3\nl 1 0\n", "Zeile 2: Der Punktindex 0 ist ungültig"},
        {"index 0 with texture", "v 1 2 3\nf 0/1 1 1\n", "Zeile 2: Der Punktindex 0 ist ungültig"},
        {"index beyond", "v 1 2 3\nf 1 2 1\n",
         "Zeile 2: Der Punktindex 2 verweist auf keinen Punkt (bisher gelesen: 1)"},
        {"index of a later point", "v 0 0 0\nl 1 2\nv 1 1 1\n",
         "Zeile 2: Der Punktindex 2 verweist auf keinen Punkt (bisher gelesen: 1)"},
        {"negative beyond", "v 1 2 3\nv 1 2 4\nl 1 -3/7\n",
         "Zeile 3: Der Punktindex -3 verweist auf keinen Punkt (bisher gelesen: 2)"},
        {"index beyond 64 bits", "v 1 2 3\nl 1 -99999999999999999999\n",
         "Zeile 2: Der Punktindex -99999999999999999999 verweist auf keinen Punkt (bisher "
         "gelesen: 1)"},
        {"index not whole", "v 1 2 3\nl 1 1.0\n", "Zeile 2: '1.0' ist kein gültiger Punktindex"},
        {"index missing", "v 1 2 3\nf 1 /1/1 1\n", "Zeile 2: '/1/1' ist kein gültiger Punktindex"},
        {"index word", "v 1 2 3\nl 1 a\n", "Zeile 2: 'a' ist kein gültiger Punktindex"},
        {"index sign twice", "v 1 2 3\nl +-1 1\n", "Zeile 2: '+-1' ist kein gültiger Punktindex"},
        {"CR LF counts lines", "v 0 0 0\r\n\r\nl 1 5\r\n",
         "Zeile 3: Der Punktindex 5 verweist auf keinen Punkt (bisher gelesen: 1)"},
        {"CR counts lines", "v 0 0 0\r\rl 1 5",
         "Zeile 3: Der Punktindex 5 verweist auf keinen Punkt (bisher gelesen: 1)"},
        {"fault before the first point line", "# x\nl 1 2\n# y\nv 0 0 0\nl 1 7\n",
         "Zeile 2: Der Punktindex 1 verweist auf keinen Punkt (bisher gelesen: 0)"},
        {"first fault counts", "v 1 2 3\nl 9 1\nv 1\n",
         "Zeile 2: Der Punktindex 9 verweist auf keinen Punkt (bisher gelesen: 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failure(c.bytes), QString::fromStdString(c.message));
    }
}

namespace {

// The object of the text, or its fault's message, read one line at a time.
std::string readingOf(const std::function<std::optional<WavefrontObject>()>& read) {
    // Folds all three outcomes into one text, so that two ways of reading can be compared with a
    // single equality, faults and their line numbers included. Other exception types pass through
    // and fail the test.
    try {
        const std::optional<WavefrontObject> object = read();
        if (!object) {
            return "<no Wavefront>";
        }
        std::string shown = "points";
        for (const auto& p : object->points) {
            shown += ' ' + std::to_string(p[0]) + ',' + std::to_string(p[1]) + ',' +
                     std::to_string(p[2]);
        }
        shown += " lines";
        for (const auto& l : object->lines) {
            shown += ' ' + std::to_string(l[0]) + '-' + std::to_string(l[1]);
        }
        return shown;
    } catch (const platform::Error& e) {
        return e.message().toStdString();
    }
}

}  // namespace

// A buffer of whole lines read in two halves at once, the second half on another thread, cut
// at every line of the text in turn:
// always the object, or the first fault with its line number, of the lines read one by one.
TEST(WavefrontObjReader, ABufferReadInHalvesReadsAsItsLinesOneByOne) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string plain;
    std::string relative;
    // The points of plain differ in X, so none of them merge within one copy. The indices of
    // relative count back from the end, so their meaning depends on how many points came before,
    // which a reader starting in the middle of the text cannot know by itself.
    for (int i = 0; i < 12; ++i) {
        plain += "v " + std::to_string(i) + " -" + std::to_string(i % 5) + " 7\n";
        relative += "v " + std::to_string(i) + " 1 2\r\nl -1 -2\r\nf -1 1/2 -3//4\r\n";
    }
    for (int i = 1; i < 12; ++i) {
        // With 12 points read, the corners stay in range: 13 - i runs from 12 down to 2.
        plain += "l " + std::to_string(i) + ' ' + std::to_string(i + 1) + "\nf 1 " +
                 std::to_string(i) + ' ' + std::to_string(13 - i) + '\n';
    }
    // No line comes of these statements, since both ends are the same point, but their indices
    // still have to be checked.
    std::string loops;  // lines through the first point alone
    for (int i = 0; i < 15; ++i) {
        loops += "l 1 1\nf 1 1/2 1//3\n";
    }
    std::string crlf = plain;
    // The insertion moves the line feed from at to at + 1, so the search goes on at at + 2;
    // starting at at + 1 would find the same line feed again and not end.
    for (std::size_t at = crlf.find('\n'); at != std::string::npos; at = crlf.find('\n', at + 2)) {
        crlf.insert(at, 1, '\r');
    }
    // Several texts hold faults on purpose, as the halves must agree on those too. In "a point
    // named before it is read" the text has 12 + 1 + 12 = 25 points in all, but only 12 stand
    // before "l 1 25", so it remains a fault although point 25 exists by the end. With "faults
    // early and late" the first one has to win, even if the second half meets its own sooner.
    const Case cases[] = {
        {"plain lines", plain},
        {"CR LF", crlf},
        {"CR alone", "v 1 2 3\rv 4 5 6\rv 7 8 9\rl 1 2\rl 2 3\r\rl 3 1\rf 1 2 3\r"},
        {"relative indices", relative},
        {"fault late", plain + "l 1 2\nl 3 40\nl 1 5\n"},
        {"faults early and late", "v 1 2 3\nv 3 4 5\nl 1 3\n" + plain + "l 1 x\n"},
        {"a point named before it is read", plain + "l 1 25\nv 0 0 0\n" + plain},
        {"lines alone, then a point not yet read",
         "v 1 1 1\n" + loops + "l 1 2\nv 2 2 2\n" + loops},
        {"points of other shapes",
         plain + "v 1.5 2 3\nl 1 24\nv\t4 5 6\nl 24 25\nv 7 8 9 1.0\nv 1 1 1 # c\nl -1 27\n" +
             "v 1 2 300\nl 28 -1\n" + plain},
        {"points merged", plain + plain + "v 0 0 7\nl 1 -1\n"},
        {"other statements",
         "v 9 9 9\n# c\nvt 1 2\nv 1 2 3\n\n  v 2 3 4\nvn 0 0 1\ng a\nl 1 2 # x\n" + plain +
             "s off\nf 1/1/1 2/2/2 3/3/3\n"},
    };
    // Makes even these short texts go through the reading in halves; read(), with the default
    // thresholds, supplies the result to compare with.
    const formats::WavefrontThresholds halves{.readAheadFrom = 1, .readAheadAlways = true};
    for (const Case& c : cases) {
        // A comment line after the first line or at the end, of every length: the cut, half
        // way through what follows the first line, goes over every line of the text.
        std::size_t first = c.bytes.find_first_of("\r\n") + 1;
        // Steps over the LF of a CR LF as well; otherwise the comment would be put between the two
        // characters and add a line end.
        first += c.bytes.compare(first - 1, 2, "\r\n") == 0 ? 1 : 0;
        // Say 100 bytes follow the first line and the comment takes 40. At the end it moves the
        // cut from 50 to 70. After the first line the cut is also at 70, but 40 of those bytes are
        // the comment, so it falls at byte 30 of the text. Growing comments thus move the cut both
        // ways from the middle.
        for (std::size_t pad = 0; pad <= 2 * c.bytes.size(); ++pad) {
            // Even and odd values take turns, so each length is tried in both places: 6 and 7 both
            // give three x.
            const bool atEnd = pad % 2 == 1;
            const std::string comment = '#' + std::string(pad / 2, 'x') + '\n';
            SCOPED_TRACE(testing::Message() << c.name << ", a comment of " << pad / 2
                                            << (atEnd ? " at the end" : " after the first line"));
            // Every text above ends with a line end, so a comment added at the end starts a line
            // of its own instead of joining the last statement.
            const std::string bytes =
                atEnd ? c.bytes + comment
                      : c.bytes.substr(0, first) + comment + c.bytes.substr(first);
            // Worked out anew for each comment, because one after the first line raises the line
            // numbers in messages by one.
            const std::string expected = readingOf([&] { return read(bytes); });
            // Stops at the first difference, as thousands of further cuts would likely repeat it.
            ASSERT_EQ(readingOf([&] {
                          formats::WavefrontObjReader reader(halves);
                          reader.addLines(bytes);
                          return reader.finish();
                      }),
                      expected);
        }
    }
}

// Two conditions decide: the first line is not a whole number, and some line starts with v
// followed by a blank or tab. The v must be the line's first character, although an indented point
// statement is read as a point once the file is known.
TEST(WavefrontObjReader, OnlyAFirstLineThatIsNoWholeNumberAndAPointLineMakeAFileWavefront) {
    struct Case {
        const char* name;
        std::string bytes;
        bool wavefront;
    };
    // A whole number may have leading blanks or be hexadecimal with $, but a trailing blank or a
    // value beyond 32 bits makes it ordinary text: 2147483648 is one more than the largest. One
    // byte order mark is skipped before the test, a second one counts as text. The literal is
    // split after the mark because a 7 directly behind \xBF would be read as a further hexadecimal
    // digit.
    const Case cases[] = {
        {"empty", "", false},
        {"our own object file", "4\r\n2\r\n3\r\n2\r\n\r\n\r\n\r\n\r\n\r\n", false},
        {"whole first line", "7\nv 1 2 3\n", false},
        {"first line with leading blanks", "  7\nv 1 2 3\n", false},
        {"hexadecimal first line", "$1F\nv 1 2 3\n", false},
        {"first line with trailing blank", "7 \nv 1 2 3\n", true},
        {"first line beyond 32 bits", "2147483648\nv 1 2 3\n", true},
        {"point line first", "v 1 2 3\n", true},
        {"tab after v", "# c\nv\t1 2 3\n", true},
        {"v alone", "# c\nv\n", false},
        {"v indented", "# c\n  v 1 2 3\n", false},
        {"only other statements", "vt 1 2\nvn 1 2 3\nvp 1\n", false},
        {"a fault but no point line", "# c\nl 1 2\nf 0 0 0\nv1 2 3\n", false},
        {"after a NUL", "# c\n\0v 1 2 3\n"s, false},
        {"the file's mark before a whole first line",
         "\xEF\xBB\xBF"
         "7\nv 1 2 3\n",
         false},
        {"a second mark before a whole first line",
         "\xEF\xBB\xBF\xEF\xBB\xBF"
         "7\nv 1 2 3\n",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<WavefrontObject> object;
        // Faulty statements in a text that is no Wavefront file must not raise anything, so that
        // the caller gets the empty optional; "l 1 2" without a point line is such a case.
        EXPECT_NO_THROW(object = read(c.bytes));
        EXPECT_EQ(object.has_value(), c.wavefront);
    }
    // The same two conditions, asked of single lines without a reader.
    EXPECT_TRUE(formats::firstLineAllowsWavefront("# Blender"));
    EXPECT_FALSE(formats::firstLineAllowsWavefront("-12"));
    EXPECT_TRUE(formats::isPointStatementLine("v 1 2 3"));
    EXPECT_FALSE(formats::isPointStatementLine("vt 1 2"));
}

// A fault is held back while the file may still be of another kind, raised by the first point
// line, and from then on raised at once.
TEST(WavefrontObjReader, StreamedLinesStopAtTheFirstFaultOnceTheFileIsKnown) {
    formats::WavefrontObjReader reader;
    reader.addLine("# x");
    reader.addLine("l 1 2");  // a fault, but so far this may be no Wavefront file at all
    EXPECT_FALSE(reader.isWavefront());
    try {
        reader.addLine("v 1 2 3");
        ADD_FAILURE() << "the point line must raise the earlier fault";
    } catch (const formats::WavefrontError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Zeile 2: Der Punktindex 1 verweist auf keinen Punkt "
                                              "(bisher gelesen: 0)"));
    }

    formats::WavefrontObjReader known;
    known.addLine("v 1 2 3");
    EXPECT_TRUE(known.isWavefront());
    // Only one point has been read, so index 2 is the fault, and addLine itself throws without
    // waiting for finish().
    EXPECT_THROW(known.addLine("f 1 2 3"), formats::WavefrontError);

    formats::WavefrontObjReader reused;
    reused.addLine("v 1 2 3");
    ASSERT_TRUE(reused.finish().has_value());
    // Had the reader kept its state, "5" would be one more ignored statement of a known Wavefront
    // file; as the first line of a new one it rules Wavefront out.
    reused.addLine("5");  // a finished reader starts a new file
    EXPECT_FALSE(reused.finish().has_value());
}

namespace {

// Cells are texts, as the tests need empty and malformed ones. The line cells hold row numbers of
// points, counted from 1 with incomplete rows included.
struct Rows {
    std::vector<std::array<QString, 3>> points;
    std::vector<std::array<QString, 2>> lines;
};

std::string write(const Rows& rows) {
    std::string bytes;
    // The callback refers to bytes, which is declared first and so outlives the writer. Each piece
    // is appended during the call, so the view need not stay valid afterwards.
    formats::WavefrontObjWriter writer([&](std::string_view piece) { bytes += piece; });
    // All points go in before the lines, since a line's row numbers can only be translated once it
    // is known which point rows were left out.
    for (const auto& p : rows.points) {
        writer.addPointRow(p[0], p[1], p[2]);
    }
    for (const auto& l : rows.lines) {
        writer.addLineRow(l[0], l[1]);
    }
    writer.finish();
    return bytes;
}

// Starts with #, so a written file's first line is not a whole number and the reader can accept
// it.
const std::string kHeader = "# 3D Gralon V1.0\n";

}  // namespace

// The writer leaves out rows that are not whole and translates line ends to the numbers of the
// points actually written.
TEST(WavefrontObjWriter, WholeRowsAsWholeNumbersAndLinesRenumbered) {
    struct Case {
        const char* name;
        Rows rows;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty tables", {}, kHeader},
        {"two points and a line",
         {{{"10", "20", "30"}, {"-10", "0", "5"}}, {{"1", "2"}}},
         kHeader + "v 10 20 30\nv -10 0 5\nl 1 2\n"},
        {"incomplete rows left out, later points renumbered",
         {{{"1", "2", "3"}, {"", "5", "6"}, {"7", "8", "9"}, {"-", "1", "1"}, {"4", "4", "4"}},
          {{"1", "3"},
           {"2", "3"},
           {"5", "1"},
           {"3", "5"},
           {"4", "1"},
           {"6", "1"},
           {"0", "1"},
           {"-1", "1"},
           {"1", ""},
           {"a", "1"},
           {"-", "3"}}},
         kHeader + "v 1 2 3\nv 7 8 9\nv 4 4 4\nl 1 2\nl 3 1\nl 2 3\n"},
        {"whole numbers in any form the conversion takes",
         {{{" 5", "+7", "$1F"},
           {"x10", "-0", "0X0a"},
           {"500", "-2147483648", "2147483647"},
           {"5 ", "1", "1"},
           {"1.5", "1", "1"},
           {"2147483648", "1", "1"}},
          {{"$2", " 1"}, {"1", "1"}, {"1", "2"}, {"03", "1"}}},
         kHeader +
             "v 5 7 31\nv 16 0 10\nv 500 -2147483648 2147483647\nl 2 1\nl 1 1\nl 1 2\nl 3 1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(write(c.rows), c.bytes);
    }
}

TEST(WavefrontObjWriter, OpeningTheWrittenFileGivesTheSameRows) {
    // Distinct points reaching both ends of -200..200, and lines in both directions from
    // the first point to the last; the larger object outgrows the reader's first blocks.
    for (const int count : {300, 70'000}) {
        SCOPED_TRACE(count);
        Rows rows;
        for (int i = 0; i < count; ++i) {
            // 401 is prime, so X takes each of its 401 values once before it repeats. The first
            // 401 points therefore differ in X alone, and their z is free to alternate between the
            // ends.
            const int x = (i * 37) % 401 - 200;
            const int y = (i * 91) % 401 - 200;
            // From i = 401 on, z tells one round of X values from the next. It starts at -199 and
            // reaches -26 for 70,000 points, so it does not meet the -200 and 200 of the first
            // round. Equal points would be merged and the rows would no longer match.
            const int z = i < 401 ? (i % 2 == 0 ? 200 : -200) : i / 401 % 401 - 200;
            rows.points.push_back({QString::number(x), QString::number(y), QString::number(z)});
        }
        for (int i = 1; i <= count; ++i) {
            // The remainder turns the last point back to the first: for 300 points the final line
            // is 300-1.
            rows.lines.push_back({QString::number(i), QString::number(i % count + 1)});
            if (i % 7 == 0) {
                // These lines skip one point, such as 7-9, so they repeat none of the lines
                // between neighbours; the reader would drop a repeat.
                rows.lines.push_back({QString::number(i), QString::number((i + 1) % count + 1)});
            }
        }
        const std::optional<WavefrontObject> object = read(write(rows));
        ASSERT_TRUE(object.has_value());
        // Back to text with QString::number, the same function that made the rows, so equal
        // numbers give equal cells.
        Rows again;
        for (const auto& p : object->points) {
            again.points.push_back(
                {QString::number(p[0]), QString::number(p[1]), QString::number(p[2])});
        }
        for (const auto& l : object->lines) {
            again.lines.push_back({QString::number(l[0]), QString::number(l[1])});
        }
        EXPECT_TRUE(again.points == rows.points);
        EXPECT_TRUE(again.lines == rows.lines);
    }

    // An object as the reader gives it, scaled and merged, survives the trip unchanged.
    const std::optional<WavefrontObject> scaled = read(
        "o ring\nv 0.5 0 0\nv 0 0.5 0\nv -0.5 0 0\nv 0 -0.5 0.25\nv 0.5 0 0.001\n"
        "f 1 2 3 4\nf 5/1/1 3/2/2 -1/3/3\n");
    ASSERT_TRUE(scaled.has_value());
    std::string bytes;
    formats::WavefrontObjWriter writer([&](std::string_view piece) { bytes += piece; });
    for (const auto& p : scaled->points) {
        // Here the numbers are handed over directly, not as texts as in write().
        writer.addPointRow(p[0], p[1], p[2]);
    }
    for (const auto& l : scaled->lines) {
        writer.addLineRow(l[0], l[1]);
    }
    writer.finish();
    // The values are now whole and within 200, so the second reading must not scale them again.
    EXPECT_EQ(read(bytes), scaled);
}

TEST(WavefrontObjReader, TheFuzzSeedsOpen) {
    const QDir dir(sourceFolder() + "/fuzz/wavefront-seeds");
    const QStringList files = dir.entryList(QDir::Files);
    // A missing folder gives an empty list, and without this check the loop would pass with
    // nothing read.
    EXPECT_GE(files.size(), 3);
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The view is built from pointer and size, so it covers the whole file even if that
        // contains a NUL; bytes has to live until read() returns.
        const std::optional<WavefrontObject> object =
            read({bytes.constData(), static_cast<std::size_t>(bytes.size())});
        ASSERT_TRUE(object.has_value());
        EXPECT_FALSE(object->lines.empty());
    }
}

// Coordinates read without the floating-point parser come out as the very double it gives:
// fractions of every length up to where the parser takes over, signs, leading and trailing
// zeros, a point first or last; and what is no number stays none.
TEST(WavefrontNumbers, ShortDecimalsReadAsTheFloatingPointParserReadsThem) {
    using formats::wavefront::Coordinate;
    // The reference value. The whole token must be consumed, and as from_chars takes no leading
    // plus sign, the tokens below have none. The check is an EXPECT because ASSERT cannot be used
    // in a function that returns a value.
    const auto parsed = [](const std::string& token) {
        double value = 0;
        const auto [stop, error] = std::from_chars(token.data(), token.data() + token.size(), value,
                                                   std::chars_format::general);
        EXPECT_TRUE(error == std::errc{} && stop == token.data() + token.size()) << token;
        return value;
    };
    // Chosen by hand for the edges: a negative zero, no digits before or after the point, leading
    // zeros, and 15 or 16 digits.
    std::vector<std::string> tokens{"0.1",
                                    "-0.0",
                                    "0.000",
                                    ".5",
                                    "-.5",
                                    "5.",
                                    "-5.",
                                    "007.5",
                                    "1.25",
                                    "0.3",
                                    "-0.3",
                                    "123456789012.345",
                                    "9.99999999999999",
                                    "0.999999999999999",
                                    "1.000000000000001"};
    // A fixed seed, so that a failure can be repeated with the same build.
    std::mt19937 random(5);
    for (int k = 0; k < 20'000; ++k) {
        const int before = std::uniform_int_distribution<int>(0, 9)(random);
        // At most 16 digits in all: nine before the point leave up to seven after it. That goes
        // past 2^53 = 9007199254740992, up to which every whole number has a double of its own.
        const int after = std::uniform_int_distribution<int>(0, 16 - before)(random);
        std::string token = random() % 2 == 0 ? "-" : "";
        for (int i = 0; i < before; ++i) {
            token += static_cast<char>('0' + random() % 10);
        }
        token += '.';
        for (int i = 0; i < after; ++i) {
            token += static_cast<char>('0' + random() % 10);
        }
        // A bare "." or "-." is no number; those two are tested further down.
        if (before + after > 0) {
            tokens.push_back(token);
        }
    }
    for (const std::string& token : tokens) {
        double value = 0;
        ASSERT_EQ(formats::wavefront::readCoordinate(token, value), Coordinate::Read) << token;
        // Compared as bits, since == would take 0.0 and -0.0 as equal.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(parsed(token)))
            << token;
    }
    // Each of these begins like a number or has its characters, so a reader that stops early or
    // skips a character would accept it.
    for (const char* token : {".", "-.", "-", "1.2.3", "1..2", "--1", "1-2", "1.5e", ".e1"}) {
        double value = 0;
        EXPECT_EQ(formats::wavefront::readCoordinate(token, value), Coordinate::NotANumber)
            << token;
    }
}
