/*
 * Checks how text is split into lines, held and written back, through TextLines, LineReader and
 * FileSaving. Most tests feed bytes from a QBuffer through linesOf and compare the resulting
 * lines; the LineReader tests drive the reader directly and hold its bulk calls against its
 * line-by-line result. FailingFile stands in for a device that breaks off part of the way, and
 * messageOf turns an expected exception into its text. The saving tests work in a QTemporaryDir of
 * their own and look at the bytes and directory entries left behind. Some change state of the
 * whole process, such as the current directory or the file size limit, and put it back.
 */
#include "platform/text/Errors.h"
#include "platform/text/FileSaving.h"
#include "platform/text/LineReader.h"
#include "platform/text/TextLines.h"
#include "tests/support/FileBytes.h"
#include "tests/support/QStringPrinting.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <algorithm>
#include <csignal>
#include <cstring>
#include <memory>
#include <string_view>

using platform::TextLines;

namespace {

// Loads the bytes through a QBuffer and copies the lines out one at a time, so a test can compare
// plain lists. With the default of -1 the whole text is read; a limit of 4 on five lines gives the
// first four.
QStringList linesOf(const QByteArray& bytes, qint64 maxLines = -1) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    TextLines lines;
    lines.loadFromDevice(buffer, maxLines);
    QStringList result;
    for (qsizetype i = 0; i < lines.count(); ++i) {
        result.append(lines.at(i));
    }
    return result;
}

const QString kMark(QChar(0xFEFF));

// Catches E alone: an exception of another type passes through and fails the test. A call that
// throws nothing yields "<no error>", which differs from the messages expected here.
template <class E>
QString messageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const E& e) {
        return e.message();
    }
    return QStringLiteral("<no error>");
}

}  // namespace

TEST(TextLines, SplitsAtCrLfCrOrLfAndEndsAtNul) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList lines;
    };
    // The texts with a NUL give their length, because a QByteArray made from a plain literal would
    // stop at the NUL. Their literals are split after \0, since "\03" would be read as one octal
    // escape. So "1\r\n2\0" and "3\r\n4" make 9 bytes, of which the lines "1" and "2" are
    // expected.
    const Case cases[] = {
        {"empty file", "", {}},
        {"CR LF", "4\r\n2\r\n\r\n", {"4", "2", ""}},
        {"CR alone", "4\r2\r\r", {"4", "2", ""}},
        {"LF alone", "4\n2\n\n", {"4", "2", ""}},
        {"mixed", "a\r\nb\rc\nd\n\re", {"a", "b", "c", "d", "", "e"}},
        {"CR CR LF", "a\r\r\nb", {"a", "", "b"}},
        {"no final end", "4\r\n-17", {"4", "-17"}},
        {"only an end", "\r\n", {""}},
        {"nothing trimmed", " 1 \r\n\t-\r\n", {" 1 ", "\t-"}},
        {"NUL ends the text",
         QByteArray("1\r\n2\0"
                    "3\r\n4",
                    9),
         {"1", "2"}},
        {"NUL after a line end",
         QByteArray("1\r\n\0"
                    "2",
                    5),
         {"1"}},
        {"NUL first",
         QByteArray("\0"
                    "1\r\n",
                    4),
         {}},
        {"UTF-8", "Würfel\r\n€", {QStringLiteral("Würfel"), QStringLiteral("€")}},
        // Only the mark where the file starts goes; any other is text.
        {"byte order marks",
         "\xEF\xBB\xBF\xEF\xBB\xBF"
         "4\r\n\xEF\xBB\xBF"
         "2\r\n\xEF\xBB\xBF",
         {kMark + "4", kMark + "2", kMark}},
        {"a byte order mark alone", "\xEF\xBB\xBF", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(linesOf(c.bytes), c.lines);
    }
}

TEST(TextLines, StopsWhereAsked) {
    EXPECT_EQ(linesOf("1\n2\n3\n4\n5\n", 4), (QStringList{"1", "2", "3", "4"}));
    // A limit above the number of lines is no error: two lines come back for a limit of 4.
    EXPECT_EQ(linesOf("1\n2\n", 4), (QStringList{"1", "2"}));

    QBuffer buffer;
    buffer.setData("1\r\n2\r\n3");
    buffer.open(QIODevice::ReadOnly);
    // The last "3" has no line end and still counts as a line.
    EXPECT_EQ(TextLines::countLines(buffer, 100), 3);
    // Counting has moved the device's position, so the second count must start from the front
    // again.
    buffer.seek(0);
    EXPECT_EQ(TextLines::countLines(buffer, 2), 2);
}

TEST(TextLines, LinesEndTheSameWhereverTheReadersChunksEnd) {
    // Lines around the end of the reader's first chunk: a line end split there, lines longer
    // than a chunk, a NUL as the next chunk's first byte.
    const qsizetype chunk = platform::LineReader::kChunkSize;
    // With chunk - 1 filler bytes the CR is the chunk's last byte and its LF the first of the
    // next; taking that LF for a line end of its own would add a 0 to the lengths. "a\n", 2 *
    // chunk + 5 bytes and "\r\nb" make 2 * chunk + 10 bytes, so the middle line reaches into a
    // third chunk.
    const struct {
        const char* name;
        QByteArray bytes;
        QList<qsizetype> lengths;
    } cases[] = {
        {"CR LF split", QByteArray(chunk - 1, 'x') + "\r\nlast", {chunk - 1, 4}},
        {"CR then CR", QByteArray(chunk - 1, 'x') + "\r\r\nlast", {chunk - 1, 0, 4}},
        {"LF at the end", QByteArray(chunk - 1, 'x') + "\n", {chunk - 1}},
        {"NUL next", QByteArray(chunk, 'x') + QByteArray(1, '\0') + "rest", {chunk}},
        {"over three chunks",
         "a\n" + QByteArray(2 * chunk + 5, 'y') + "\r\nb",
         {1, 2 * chunk + 5, 1}},
        {"a last long line without an end", QByteArray(chunk + 1, 'z'), {chunk + 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QList<qsizetype> lengths;
        for (const QString& line : linesOf(c.bytes)) {
            lengths.append(line.size());
        }
        EXPECT_EQ(lengths, c.lengths);
    }
}

// Reading whole buffers of lines where it can, as the Wavefront reader does, gives the lines
// that reading them one by one gives, wherever the chunks end; so does reading ahead after
// each buffer, as Open does, and after every other one.
TEST(TextLines, LinesReadABufferAtATimeAreTheLinesReadOneByOne) {
    const qsizetype chunk = platform::LineReader::kChunkSize;
    QByteArray shortLines;
    const char* const ends[] = {"\n", "\r\n", "\r", "\r\r\n"};
    // The numbers vary in length so that line ends fall at shifting places in the chunks. i % 11 %
    // 4 picks the ends in the order 0 1 2 3 0 1 2 3 0 1 2 and then starts over. The text begins
    // "0\n", "7919\r\n", "15838\r", "23757\r\r\n", the last of which adds an empty line. The
    // product is taken in qint64 so that it can't overflow an int.
    for (int i = 0; shortLines.size() < 2 * chunk + 100; ++i) {
        shortLines += QByteArray::number(qint64{i} * 7919 % 100'000) + ends[i % 11 % 4];
    }
    const QByteArray cases[] = {
        "",
        "a\r\nb\rc\nd\n\re",
        "a\r\r\nb\n",
        QByteArray("1\r\n2\0"
                   "3\r\n4",
                   9),
        QByteArray("1\r\n\0"
                   "2",
                   5),
        QByteArray(chunk - 1, 'x') + "\r\nlast",
        QByteArray(chunk - 2, 'x') + "\nx\r\nlast\n",
        QByteArray(chunk - 2, 'x') + "\nx\rlast",
        QByteArray(chunk - 1, 'x') + "\r\r\nlast",
        QByteArray(chunk, 'x') + QByteArray(1, '\0') + "rest",
        "a\n" + QByteArray(2 * chunk + 5, 'y') + "\r\nb",
        shortLines,
        shortLines + QByteArray(1, '\0') + "after",
        "\xEF\xBB\xBF\xEF\xBB\xBF"
        "a\n\xEF\xBB\xBF"
        "b\n",
        "\xEF\xBB\xBF" + QByteArray(chunk, 'x') + "\n",
    };
    // 0 never reads ahead, 1 does so before each round, and 2 before rounds 2, 4 and so on, which
    // mixes buffers read ahead with buffers read on demand.
    for (const int readAheadEvery : {0, 1, 2})
        for (const QByteArray& bytes : cases) {
            SCOPED_TRACE(bytes.left(20).toStdString());
            SCOPED_TRACE(readAheadEvery);
            QBuffer buffer;
            buffer.setData(bytes);
            buffer.open(QIODevice::ReadOnly);
            platform::LineReader reader(buffer);
            QList<QByteArray> read;
            std::string_view lines;
            std::string_view line;
            // Each round first asks for a run of whole lines, then for a single line, and the loop
            // ends when neither is to be had. The single line is what carries the reader over a
            // line that the buffer doesn't hold whole.
            for (int buffers = 1;; ++buffers) {
                if (readAheadEvery > 0 && buffers % readAheadEvery == 0) {
                    const qint64 left = reader.bytesLeft();
                    reader.readAhead();
                    EXPECT_EQ(reader.bytesLeft(), left);  // the progress counts on it
                }
                if (reader.nextLines(lines)) {
                    // nextLines hands out the line ends with the lines, so the last byte must be
                    // one. A run cut inside a line would lose its tail in the splitting below,
                    // which appends at line ends alone.
                    ASSERT_TRUE(lines.back() == '\n' || lines.back() == '\r');
                    std::size_t start = 0;
                    for (std::size_t i = 0; i < lines.size(); ++i) {
                        if (lines[i] == '\n' || lines[i] == '\r') {
                            read.append(QByteArray(lines.data() + start,
                                                   static_cast<qsizetype>(i - start)));
                            // CR LF is skipped as one end: in "a\r\nb\r" the CR at 1 appends "a",
                            // i moves on to the LF at 2 and the next line starts at 3. A CR as the
                            // last byte of the run ends its line at once; if an LF follows in the
                            // next buffer, the reader has to swallow it, or an extra empty line
                            // would show up here.
                            if (lines[i] == '\r' && i + 1 < lines.size() && lines[i + 1] == '\n') {
                                ++i;
                            }
                            start = i + 1;
                        }
                    }
                } else if (reader.next(line)) {
                    read.append(QByteArray(line.data(), static_cast<qsizetype>(line.size())));
                } else {
                    break;
                }
            }
            // The reference comes from TextLines as text and is turned back into UTF-8, which
            // restores the same bytes because the cases are valid UTF-8.
            QList<QByteArray> oneByOne;
            for (const QString& text : linesOf(bytes)) {
                oneByOne.append(text.toUtf8());
            }
            EXPECT_EQ(read, oneByOne);
        }
}

// Lines given back after nextLines are read again as they were, also after a CR that ended
// the buffer (its LF might have followed).
TEST(TextLines, LinesGivenBackAreReadAgain) {
    // The chunk sizes make the whole text fit into one buffer. In the first case the 7 bytes are
    // read at once, next takes "0" and nextLines gives "1\n\n2\r"; the last 3 bytes, "\n2\r", go
    // back and are read as "" and "2".
    const struct {
        const char* name;
        QByteArray bytes;
        std::size_t chunk;
        std::size_t givenBack;
        QList<QByteArray> lines;
    } cases[] = {
        {"after a CR that ends the buffer", "0\n1\n\n2\r", 7, 3, {"", "2"}},
        {"a CR LF given back whole", "0\n1\n2\r\n3", 8, 3, {"2", "3"}},
        {"all of them", "0\n1\r\n2\r\n", 9, 6, {"1", "2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QBuffer buffer;
        buffer.setData(c.bytes);
        buffer.open(QIODevice::ReadOnly);
        platform::LineReader reader(buffer, c.chunk);
        std::string_view lines;
        ASSERT_TRUE(reader.next(lines));  // the first line fills the buffer
        ASSERT_TRUE(reader.nextLines(lines));
        // putBack counts bytes from the end of the run, line ends included, not lines. Each count
        // here reaches back to the start of a line.
        reader.putBack(c.givenBack);
        QList<QByteArray> read;
        for (std::string_view line; reader.next(line);) {
            read.append(QByteArray(line.data(), static_cast<qsizetype>(line.size())));
        }
        EXPECT_EQ(read, c.lines);
    }
}

TEST(TextLines, AReaderMadeInsideTheFileKeepsAByteOrderMark) {
    QBuffer buffer;
    buffer.setData(
        "4\n\xEF\xBB\xBF"
        "5\n");
    buffer.open(QIODevice::ReadOnly);
    // Position 2 is just after "4\n", so the mark is the first thing this reader sees. It must be
    // kept all the same, since it isn't at the start of the file.
    buffer.seek(2);
    platform::LineReader reader(buffer);
    std::string_view line;
    ASSERT_TRUE(reader.next(line));
    EXPECT_EQ(line,
              "\xEF\xBB\xBF"
              "5");
}

TEST(TextLines, ABlockAppendedWholeIsSharedAndASliceOfOthersCopied) {
    auto block = std::make_shared<platform::PackedTexts>();
    block->append(QStringLiteral("b"));
    block->append(QStringLiteral("c"));
    TextLines lines;
    lines.append(QStringLiteral("a"));
    lines.appendBlock(block);
    lines.append(QStringLiteral("d"));
    EXPECT_EQ(lines.count(), 4);
    EXPECT_EQ(lines.at(3), QStringLiteral("d"));
    EXPECT_EQ(lines.slice(1, 2), block);
    // The range takes in "a" and "d" from outside the block, so it needs a new object holding all
    // four texts.
    const auto across = lines.slice(0, 4);
    EXPECT_NE(across, block);
    ASSERT_EQ(across->size(), 4);
    EXPECT_EQ(across->text(0) + across->text(1) + across->text(3), QStringLiteral("abd"));
    // An empty slice starting just past the last line is allowed.
    EXPECT_EQ(lines.slice(4, 0)->size(), 0);
    // The range starts inside the list but runs past its end; the message names 4, the number of
    // lines held.
    EXPECT_EQ(messageOf<platform::ListIndexError>([&] { lines.slice(2, 5); }),
              QStringLiteral("Der Index der Liste überschreitet das Maximum (4)"));
    EXPECT_EQ(lines.toBytes(), QByteArray("a\r\nb\r\nc\r\nd\r\n"));
}

TEST(TextLines, ReadingPastTheEndNamesTheIndex) {
    TextLines lines;
    lines.append(QStringLiteral("a"));
    EXPECT_EQ(lines.at(0), QStringLiteral("a"));
    // Index 1 with one line, and index 0 after clear, are both the first position past the end,
    // where the check must already catch.
    EXPECT_EQ(messageOf<platform::ListIndexError>([&] { lines.at(1); }),
              QStringLiteral("Der Index der Liste überschreitet das Maximum (1)"));
    lines.clear();
    EXPECT_EQ(messageOf<platform::ListIndexError>([&] { lines.at(0); }),
              QStringLiteral("Der Index der Liste überschreitet das Maximum (0)"));
}

namespace {

// A file whose reading fails after its first `good` bytes, as a disk or memory may fail.
class FailingFile : public QIODevice {
public:
    // Opens itself, so a test can pass it on at once. good must not exceed the number of bytes,
    // because readData copies up to that position.
    FailingFile(QByteArray bytes, qint64 good) : bytes_(std::move(bytes)), good_(good) {
        open(QIODevice::ReadOnly);
    }
    // Gives the full length, beyond good_, so that the size gives no hint of the failure to come.
    qint64 size() const override { return bytes_.size(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        // Bytes before good_ are delivered, if need be as a short read; once they are used up, -1
        // reports an error rather than the end of the data. With good_ at 4000 and the position at
        // 3000, a request for 2000 bytes gets 1000, and the next one fails.
        if (pos() >= good_) {
            return -1;
        }
        const qint64 n = std::min(maxSize, good_ - pos());
        std::memcpy(data, bytes_.constData() + pos(), static_cast<std::size_t>(n));
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray bytes_;
    qint64 good_;
};

}  // namespace

// Half a file is of no use: what was read is given back, and the list stays as it was.
TEST(TextLines, AReadThatFailsHalfWayLeavesTheListAsItWas) {
    // 500,000 bytes of which 200,000 can be read: 40,000 whole lines arrive before the failure,
    // and none of them may end up in the list.
    FailingFile file(QByteArray("123\r\n").repeated(100'000), 200'000);
    TextLines lines;
    lines.append(QStringLiteral("old"));
    EXPECT_THROW(lines.loadFromDevice(file), platform::FileOpenError);
    ASSERT_EQ(lines.count(), 1);
    EXPECT_EQ(lines.at(0), QStringLiteral("old"));
}

// A read ahead that fails fails where the bytes are needed, as reading them then would.
TEST(TextLines, AReadAheadThatFailsFailsWhereItsBytesAreNeeded) {
    // The file has 5000 bytes, 4000 of them good, and the reader takes 2000 at a time. The good
    // part thus fills exactly two buffers, and the second read ahead starts where reading fails.
    FailingFile file(QByteArray("123\r\n").repeated(1000), 4000);
    platform::LineReader reader(file, 2000);
    std::string_view lines;
    qsizetype read = 0;
    for (int buffer = 0; buffer < 2; ++buffer) {
        ASSERT_TRUE(reader.next(lines));  // the buffer's first line, read or taken from ahead
        reader.readAhead();               // the second time past the good bytes
        ASSERT_TRUE(reader.nextLines(lines));
        // next took one line of 5 bytes, so nextLines returns the other 1995 bytes of the buffer:
        // 1 + 399 = 400 lines a round.
        read += 1 + static_cast<qsizetype>(lines.size()) / 5;
    }
    EXPECT_EQ(read, 800);  // every line of the good bytes
    EXPECT_THROW(reader.next(lines), platform::FileOpenError);
}

TEST(TextLines, WritesEveryLineWithCrLfInUtf8) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("a.obj"));
    // The old content is longer than the new, so a save that overwrote without shortening the file
    // would leave a tail behind.
    support::writeFile(name, "old text, longer than the new one\r\n");
    TextLines lines;
    for (const char* text : {"4", "", "Würfel"}) {
        lines.append(QString::fromUtf8(text));
    }
    lines.saveToFile(name);
    EXPECT_EQ(support::readFile(name), QByteArray("4\r\n\r\nW\xC3\xBCrfel\r\n"));
    TextLines back;
    back.loadFromFile(name);
    EXPECT_EQ(back.count(), 3);
    EXPECT_EQ(back.at(2), QStringLiteral("Würfel"));

    lines.clear();
    // An empty list gives an empty file, not a single CR LF.
    lines.saveToFile(name);
    EXPECT_EQ(support::readFile(name), QByteArray());
}

TEST(TextLines, FileErrorsNameTheFullFileAndKeepTheOldFile) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("nowhere/a.obj"));
    const QString native = QDir::toNativeSeparators(missing);
    TextLines lines;
    EXPECT_EQ(messageOf<platform::FileOpenError>([&] { lines.loadFromFile(missing); }),
              QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(native));
    EXPECT_EQ(messageOf<platform::FileOpenError>([&] { lines.loadFromFile(dir.path()); }),
              QStringLiteral("Datei %1 kann nicht geöffnet werden")
                  .arg(QDir::toNativeSeparators(dir.path())));
    EXPECT_EQ(messageOf<platform::FileCreateError>([&] { lines.saveToFile(missing); }),
              QStringLiteral("Datei %1 kann nicht erstellt werden").arg(native));
    // A relative name is shown as the full name.
    const QString cwd = QDir::currentPath();
    // The current directory belongs to the whole process, so it is put back below before other
    // tests run. The checks in between are EXPECTs, which carry on after a failure and so reach
    // that line.
    QDir::setCurrent(dir.path());
    EXPECT_EQ(messageOf<platform::FileOpenError>([&] { lines.loadFromFile("b.obj"); }),
              QStringLiteral("Datei %1 kann nicht geöffnet werden")
                  .arg(QDir::toNativeSeparators(dir.filePath("b.obj"))));
    QDir::setCurrent(cwd);
}

namespace {

// What lstat says a node is: 'p' pipe, 's' socket, 'l' symlink, 'f' regular file.
char nodeKind(const QString& name) {
    // lstat describes a symlink itself, where stat would follow it and report its target. A folder
    // gives '?', as a failed lstat does, so the test checks the folder separately with isDir.
    struct stat info {};
    if (lstat(QFile::encodeName(name).constData(), &info) != 0) {
        return '?';
    }
    if (S_ISFIFO(info.st_mode)) {
        return 'p';
    }
    if (S_ISSOCK(info.st_mode)) {
        return 's';
    }
    return S_ISLNK(info.st_mode) ? 'l' : S_ISREG(info.st_mode) ? 'f' : '?';
}

}  // namespace

TEST(TextLines, SavingOntoSomethingOtherThanARegularFileLeavesItAsItIs) {
    QTemporaryDir dir;
    const auto path = [&](const char* name) { return dir.filePath(QLatin1String(name)); };
    // An ordinary blocking open of a pipe for writing waits for a reader, and this test has none:
    // a save that simply opened the pipe would hang.
    ASSERT_EQ(mkfifo(QFile::encodeName(path("pipe.obj")).constData(), 0600), 0);
    const int server = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketName = QFile::encodeName(path("socket.obj"));
    // Strictly less leaves room for a closing NUL, which the zeroed address already holds.
    ASSERT_LT(static_cast<std::size_t>(socketName.size()), sizeof(address.sun_path));
    std::memcpy(address.sun_path, socketName.constData(),
                static_cast<std::size_t>(socketName.size()));
    // bind is what creates the socket's node in the folder; socket alone makes just a descriptor.
    ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    // The target is a relative name and is resolved from the folder of the link, not from the
    // current directory.
    ASSERT_TRUE(QFile::link(QStringLiteral("pipe.obj"), path("to pipe.obj")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.obj")));
    support::writeFile(path("plain.obj"), "old");
    ASSERT_TRUE(QFile::link(QStringLiteral("plain.obj"), path("to plain.obj")));

    TextLines lines;
    lines.append(QStringLiteral("4"));
    const struct {
        const char* name;
        char kind;
    } refused[] = {
        {"pipe.obj", 'p'}, {"socket.obj", 's'}, {"to pipe.obj", 'l'}, {"folder.obj", '?'}};
    for (const auto& node : refused) {
        SCOPED_TRACE(node.name);
        EXPECT_EQ(messageOf<platform::FileCreateError>([&] { lines.saveToFile(path(node.name)); }),
                  QStringLiteral("Datei %1 kann nicht erstellt werden")
                      .arg(QDir::toNativeSeparators(path(node.name))));
        EXPECT_EQ(nodeKind(path(node.name)), node.kind);
    }
    // The save through the link must have spared the pipe it points to as well as the link.
    EXPECT_EQ(nodeKind(path("pipe.obj")), 'p');
    EXPECT_TRUE(QFileInfo(path("folder.obj")).isDir());

    // A symlink to a regular file is written through and stays a symlink.
    lines.saveToFile(path("to plain.obj"));
    EXPECT_EQ(nodeKind(path("to plain.obj")), 'l');
    EXPECT_EQ(support::readFile(path("plain.obj")), QByteArray("4\r\n"));
    close(server);
}

TEST(TextLines, AWriteThatFailsLeavesTheOldFileAsItWas) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("a.obj"));
    support::writeFile(name, "4\r\n2\r\n3\r\n2\r\n");
    TextLines lines;
    for (int i = 0; i < 10000; ++i) {
        lines.append(QStringLiteral("123"));
    }
    // Files may grow to 1 KiB only: the write runs out of room.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that saveToFile can report. The list needs 10,000 * 5 = 50,000
    // bytes, far above 1024.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // The hard limit stays as it was, since a process without privileges can't raise it again; the
    // soft one can go back up to it.
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString message = messageOf<platform::WriteError>([&] { lines.saveToFile(name); });
    // The limit goes before the signal handling, so that no write meets the limit with the default
    // action in force. The checks wait until after both, because the limit holds for every file
    // this process writes.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(message, QStringLiteral("Stream-Write-Fehler"));
    EXPECT_EQ(support::readFile(name), QByteArray("4\r\n2\r\n3\r\n2\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.obj"});
}

// A save in steps reports how far the writing is; called off, it leaves the old file as it
// was and nothing beside it.
TEST(TextLines, AWriteCalledOffLeavesTheOldFileAsItWas) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("a.obj"));
    TextLines lines;
    for (int i = 0; i < 300'000; ++i) {
        lines.append(QStringLiteral("1234567"));  // 2.7 MB in all: more than one piece
    }
    for (const bool calledOff : {true, false}) {
        SCOPED_TRACE(calledOff ? "called off" : "to its end");
        support::writeFile(name, "old");
        platform::WorkProgress progress;
        if (calledOff) {
            // Cancelled before the writing starts, so the writing must stop at a check of its own
            // and throw.
            progress.cancel();
        }
        {
            // The inner scope ends the FileSaving before the folder is looked at, so whatever it
            // clears away on destruction is gone by then. When called off, the exception is caught
            // inside the scope and commit isn't reached.
            platform::FileSaving saving(name);
            const auto write = [&] {
                saving.write(
                    [&](const platform::ByteSink& sink) { lines.writeTo(sink, &progress); });
            };
            if (calledOff) {
                EXPECT_THROW(write(), platform::WorkProgress::Cancelled);
            } else {
                write();
                saving.commit();
            }
        }
        EXPECT_EQ(support::readFile(name), calledOff ? QByteArray("old") : lines.toBytes());
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.obj"});
        // The fraction has to pass one half when the writing runs to its end and stay at or below
        // it when called off.
        EXPECT_EQ(progress.fraction() > 0.5, !calledOff);
    }
}
