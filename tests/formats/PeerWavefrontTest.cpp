// Our Wavefront reader beside tinyobjloader on a corpus of files: the examples that are
// Wavefront, the fuzz seeds and a few written here. Before points merge, both must count the
// same points and the same distinct edges; where the two read a statement differently, the
// file is listed with why (kReadDifferently).

#include "formats/FirstEdges.h"
#include "formats/WavefrontObjReader.h"
#include "tests/SourceFolder.h"
#include "tests/support/PeerWavefrontCounts.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <optional>
#include <random>
#include <string>

namespace {

// Points are counted as stated, before any merging, while edges are counted once each however
// often they are repeated.
struct Counts {
    std::size_t points = 0;
    std::size_t edges = 0;
};

// Our counts, or nothing when the file is no Wavefront file to us.
std::optional<Counts> ourCounts(const QByteArray& bytes) {
    formats::WavefrontObjReader reader;
    // Pointer and length are passed together, so a NUL byte inside the file does not end the text
    // early.
    reader.addText({bytes.constData(), static_cast<std::size_t>(bytes.size())});
    std::optional<formats::WavefrontObjReader::Statements> read = reader.finishAsStatements();
    if (!read) {
        return std::nullopt;
    }
    // The return value of keepFirstEdges serves as the number of distinct edges. The lambda gives
    // it each index plus one, so 0 becomes 1 and 1 becomes 2.
    const std::size_t edges =
        formats::keepFirstEdges(read->edges, [](std::uint32_t i) { return i + 1; });
    return Counts{read->points, edges};
}

// Files as other programs write them: whole and fractional points, lines, faces with texture
// and normal indices, negative indices, repeats in both directions, CR LF line ends.
std::map<QString, std::string> writtenFiles() {
    std::map<QString, std::string> files;
    // The fixed seed repeats the same file on each run of one build. Another standard library may
    // draw other numbers, which does no harm because no expected count is written down: the two
    // readers are only held against each other.
    std::mt19937 random(5);
    const auto number = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    std::string whole = "# points and lines\n";
    for (int i = 0; i < 3'000; ++i) {
        whole += "v " + std::to_string(number(-200, 200)) + ' ' + std::to_string(number(-9, 9)) +
                 ' ' + std::to_string(number(-200, 200)) + '\n';
    }
    // Both ends are drawn from 1 to 3'000, the number of points written above, so the two limits
    // must change together. The ends can come out equal, which gives a line from a point to
    // itself.
    for (int i = 0; i < 4'000; ++i) {
        whole +=
            "l " + std::to_string(number(1, 3'000)) + ' ' + std::to_string(number(1, 3'000)) + '\n';
    }
    files[QStringLiteral("random-points-and-lines.obj")] = whole;

    // No a.mtl is written beside this file, so a reader has to manage without the material
    // library.
    std::string mesh = "mtllib a.mtl\r\no grid\r\n";
    constexpr int kSide = 30;
    for (int i = 0; i < kSide; ++i) {
        for (int j = 0; j < kSide; ++j) {
            mesh += "v " + std::to_string(i * 0.25) + ' ' + std::to_string(j * 0.5) + " 0.125\r\n";
            mesh += "vt 0.5 0.5\r\nvn 0 0 1\r\n";
        }
    }
    mesh += "usemtl m\r\ns 1\r\ng quads\r\n";
    for (int i = 0; i + 1 < kSide; ++i) {
        for (int j = 0; j + 1 < kSide; ++j) {
            // Indices count from 1, row by row. For i = 0 and j = 0 the corners are 1, 2, 32, 31,
            // which goes round the cell; the last cell, i = j = 28, reaches 900, exactly the last
            // point.
            const int a = i * kSide + j + 1;
            const std::string corners[] = {std::to_string(a), std::to_string(a + 1),
                                           std::to_string(a + kSide + 1),
                                           std::to_string(a + kSide)};
            if ((i + j) % 3 == 0) {
                mesh += "f " + corners[0] + "/1/1 " + corners[1] + "/1/1 " + corners[2] + "/1/1 " +
                        corners[3] + "/1/1\r\n";
            } else if ((i + j) % 3 == 1) {
                mesh += "f " + corners[0] + "//1 " + corners[1] + "//1 " + corners[2] + "//1\r\n";
            } else {
                mesh += "l " + corners[0] + ' ' + corners[3] + ' ' + corners[2] + "\r\n";
            }
        }
    }
    files[QStringLiteral("grid-of-faces-crlf.obj")] = mesh;

    // A negative index counts back from the latest point at that statement. In the face -3 -2 -1
    // means 1 2 3, but after the fourth point the line -1 -4 -2 means 4 1 3. With the repeats
    // removed, six edges join the four points.
    files[QStringLiteral("negative-indices.obj")] =
        "v 0 0 0\nv 1 0 0\nv 0 1 0\nf -3 -2 -1\nv 0 0 1\nl -1 -4 -2\nl 2 1\nf 1 2 4 3\n";
    files[QStringLiteral("small-tab.obj")] = "v\t0 0 0\nv 1\t0 0\nv 0 1 0\nl\t1 2 3\n";
    files[QStringLiteral("small-indent.obj")] = "  v 0 0 0\nv 1 0 0\nv 0 1 0\n  l 1 2 3\n";
    // One index alone makes no edge, and 2 1 2 goes along the same edge and back, so the file has
    // a single distinct edge.
    files[QStringLiteral("small-one-index.obj")] = "v 0 0 0\nv 1 0 0\nl 1\nl 2 1 2\n";
    files[QStringLiteral("small-cr.obj")] = "v 0 0 0\rv 1 0 0\rv 0 1 0\rf 1 2 3\r";
    files[QStringLiteral("small-w.obj")] = "v 0 0 0 1\nv 1 0 0 1\nv 0 1 0\nf 1 2 3\n";
    files[QStringLiteral("small-plus.obj")] = "v +1 0 0\nv 1e2 0 0\nv 0 1 0\nl +1 2\n";
    // The length is given because a plain literal would end at the NUL: 24 bytes of points, 6 for
    // the first line, the NUL, and 6 for the second line make 37.
    files[QStringLiteral("small-nul.obj")] =
        std::string("v 0 0 0\nv 1 0 0\nv 0 1 0\nl 1 2\n\0l 2 3\n", 37);
    return files;
}

// Where the two read a statement differently: the file, what each counts, and why.
struct Difference {
    const char* name;
    std::string bytes;
    Counts ours;
    peer::WavefrontCounts theirs;
    const char* why;
};

// Entries are filled by position, so the order of the members in Difference matters. Both sides
// are pinned, so the test also fails when a difference goes away, and the entry can then be
// removed.
const Difference kReadDifferently[] = {
    {"two-corner-face.obj",
     "v 0 0 0\nv 1 0 0\nf 1 2\n",
     {2, 1},
     {true, 2, 0},
     "a face of two corners is one edge to us; tinyobjloader drops faces of fewer than three"},
    {"comment-after-indices.obj",
     "v 0 0 0\nv 1 0 0\nv 0 1 0\nl 1 2 # 3\n",
     {3, 1},
     {false, 0, 0},
     "a token from '#' on is a comment to us; tinyobjloader takes it for an index and fails"},
};

}  // namespace

TEST(PeerWavefront, BothReadersCountTheSamePointsAndDistinctEdges) {
    // The full path is the key, so files of the same name in different folders stay apart, and
    // tinyobjloader can later open the file by it.
    std::map<QString, QByteArray> corpus;
    for (const char* folder : {"/examples", "/fuzz/wavefront-seeds"}) {
        const QDir dir(sourceFolder() + QString::fromLatin1(folder));
        for (const QString& name : dir.entryList({QStringLiteral("*.obj")}, QDir::Files)) {
            QFile file(dir.filePath(name));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
            corpus[dir.filePath(name)] = file.readAll();
        }
    }
    // The folder is deleted when this object goes out of scope, so it has to outlive the
    // comparison below, which reads the files again by path.
    QTemporaryDir written;
    ASSERT_TRUE(written.isValid());
    for (const auto& [name, bytes] : writtenFiles()) {
        const QString path = written.filePath(name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        file.close();
        corpus[path] = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }

    int compared = 0;
    for (const auto& [path, bytes] : corpus) {
        SCOPED_TRACE(path.toStdString());
        const std::optional<Counts> ours = ourCounts(bytes);
        if (!ours) {
            continue;  // our own object format
        }
        const peer::WavefrontCounts theirs = peer::tinyObjCounts(path.toStdString());
        EXPECT_TRUE(theirs.read);
        EXPECT_EQ(ours->points, theirs.points);
        EXPECT_EQ(ours->edges, theirs.edges);
        ++compared;
    }
    // A skipped file fails nothing by itself, and a missing folder simply lists no files. This
    // floor catches both: writtenFiles gives ten, so at least five must come from the two folders.
    EXPECT_GE(compared, 15);
}

TEST(PeerWavefront, WhereTheReadersDifferEachCountsAsListed) {
    QTemporaryDir written;
    ASSERT_TRUE(written.isValid());
    for (const Difference& d : kReadDifferently) {
        SCOPED_TRACE(d.why);
        const QString path = written.filePath(QString::fromLatin1(d.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(d.bytes.data(), static_cast<qint64>(d.bytes.size()));
        // Closing flushes the bytes to disk before tinyobjloader opens the file by its path.
        file.close();
        const std::optional<Counts> ours =
            ourCounts(QByteArray(d.bytes.data(), static_cast<qsizetype>(d.bytes.size())));
        // This has to stop the test, since the lines below dereference the optional.
        ASSERT_TRUE(ours.has_value());
        EXPECT_EQ(ours->points, d.ours.points);
        EXPECT_EQ(ours->edges, d.ours.edges);
        const peer::WavefrontCounts theirs = peer::tinyObjCounts(path.toStdString());
        EXPECT_EQ(theirs.read, d.theirs.read);
        EXPECT_EQ(theirs.points, d.theirs.points);
        EXPECT_EQ(theirs.edges, d.theirs.edges);
    }
}
