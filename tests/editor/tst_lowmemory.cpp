// Open and Save when memory runs out. The address space is limited (setrlimit) to a little
// more than the program uses, and a file is opened whose lines need more than that room.

#include "editor/Editor.h"
#include "platform/grid/StringGrid.h"
#include "tests/support/EditorFormProbe.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>

using platform::StringGridModel;
using support::EditorFormProbe;
using support::ScriptedDialogs;

namespace {

constexpr rlim_t kMiB = 1024 * 1024;

const QString kOutOfMemory =
    QStringLiteral("Nicht genügend Arbeitsspeicher; der Vorgang wurde abgebrochen.");

StringGridModel& points(TEditorForm& f) {
    return *EditorFormProbe(f).StringGrid1()->model();
}
StringGridModel& lines(TEditorForm& f) {
    return *EditorFormProbe(f).StringGrid2()->model();
}

QStringList snapshot(const StringGridModel& t) {
    QStringList s{QString::number(t.colCount()), QString::number(t.rowCount()),
                  QString::number(t.col()), QString::number(t.row())};
    for (int c = 0; c < 5; ++c) {
        for (int r = 0; r < 6; ++r) {
            s.append(t.cell(c, r));
        }
    }
    return s;
}

// Open and Save read and write on a thread of their own. A thread's own heap reserves
// 64 MiB of address space at once and then grows inside it unseen by the limit: every
// thread shares the one heap instead, whose every growth the limit sees. Set before the
// application starts its threads.
const int oneHeap = mallopt(M_ARENA_MAX, 1);

// The address space the process uses now. Read without taking memory: it is read with no
// room left.
rlim_t addressSpaceInUse() {
    const int fd = ::open("/proc/self/statm", O_RDONLY);
    char text[64] = {};
    const ssize_t got = fd >= 0 ? ::read(fd, text, sizeof text - 1) : -1;
    if (fd >= 0) {
        ::close(fd);
    }
    if (got <= 0) {
        qFatal("no /proc/self/statm");
    }
    const rlim_t pages = std::strtoull(text, nullptr, 10);
    return pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

// Lets the process take only `room` more address space; the old limit comes back at the end.
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(rlim_t room) {
        if (getrlimit(RLIMIT_AS, &old_) != 0) {
            qFatal("getrlimit failed");
        }
        setRoom(room);
    }
    ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &old_); }
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

    void setRoom(rlim_t room) {
        rlimit limit = old_;
        limit.rlim_cur = std::min(addressSpaceInUse() + room, old_.rlim_max);
        if (setrlimit(RLIMIT_AS, &limit) != 0) {
            qFatal("setrlimit failed");
        }
    }

private:
    rlimit old_{};
};

// A valid object file of `rows` - 2 points with `text` in X, Y and Z, and no line.
void writeObjectFile(const QString& name, int rows, const QByteArray& text) {
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("4\r\n%1\r\n3\r\n2\r\n").arg(rows).toLatin1());
    const QByteArray column = (text + "\r\n").repeated(rows - 2) + "\r\n";
    for (int col = 1; col <= 3; ++col) {
        file.write(column);
    }
    file.write("\r\n\r\n");
}

}  // namespace

class TestLowMemory : public QObject {
    Q_OBJECT
private slots:
    void openAndSaveGoOnWhenMemoryRunsOut();
};

void TestLowMemory::openAndSaveGoOnWhenMemoryRunsOut() {
    // Big blocks come from the system and go back to it when freed, so that the room below
    // is what the process can really get; by default freed big blocks would stay on hand.
    QVERIFY(oneHeap == 1);
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
    ScriptedDialogs dialogs;
    TEditorForm f;
    QTemporaryDir dir;
    const QString fitting = dir.filePath(QStringLiteral("fitting.obj"));
    const QString big = dir.filePath(QStringLiteral("big.obj"));
    const QString saved = dir.filePath(QStringLiteral("saved.obj"));
    // Long texts in few cells: writing the file takes far more than the table's lines do.
    writeObjectFile(fitting, 8'000, QByteArray(1000, '7'));
    writeObjectFile(big, 2'000'000, "123");  // six million cells: beyond the room below
    AddressSpaceLimit limit(128 * kMiB);

    dialogs.fileAnswers = {fitting};
    QTest::mouseClick(EditorFormProbe(f).Open(), Qt::LeftButton);
    QCOMPARE(dialogs.texts(), QStringList());
    QCOMPARE(points(f).rowCount(), 8'000);
    points(f).setCol(2);
    points(f).setRow(5);

    // Save streams the tables, so it may well get by with no room at all; if it does not,
    // it stops with the one message and leaves no file behind, never half a file...
    limit.setRoom(0);
    dialogs.fileAnswers = {saved};
    QTest::mouseClick(EditorFormProbe(f).Save(), Qt::LeftButton);
    limit.setRoom(128 * kMiB);
    if (dialogs.texts().isEmpty()) {
        QCOMPARE(support::readFile(saved), support::readFile(fitting));
        QVERIFY(QFile::remove(saved));
    } else {
        QCOMPARE(dialogs.texts(), QStringList{kOutOfMemory});
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
             (QStringList{QStringLiteral("big.obj"), QStringLiteral("fitting.obj")}));

    // ...an Open beyond the room stops and leaves the tables as they were...
    const QStringList pointsBefore = snapshot(points(f));
    const QStringList linesBefore = snapshot(lines(f));
    dialogs.clear();
    dialogs.fileAnswers = {big};
    limit.setRoom(16 * kMiB);
    QTest::mouseClick(EditorFormProbe(f).Open(), Qt::LeftButton);
    limit.setRoom(128 * kMiB);
    QCOMPARE(dialogs.texts(),
             QStringList{QStringLiteral("Datei %1 ist zu groß für den freien Arbeitsspeicher.")
                             .arg(QDir::toNativeSeparators(big))});
    QCOMPARE(snapshot(points(f)), pointsBefore);
    QCOMPARE(snapshot(lines(f)), linesBefore);

    // ...and both gave back what they took: most of the room can be had again, and is
    // enough to save the tables.
    {
        const std::unique_ptr<char[]> block(new (std::nothrow) char[96 * kMiB]);
        QVERIFY(block != nullptr);
    }
    dialogs.clear();
    dialogs.fileAnswers = {saved};
    QTest::mouseClick(EditorFormProbe(f).Save(), Qt::LeftButton);
    QCOMPARE(dialogs.texts(), QStringList());
    QCOMPARE(support::readFile(saved), support::readFile(fitting));
}

QTEST_MAIN(TestLowMemory)
#include "tst_lowmemory.moc"
