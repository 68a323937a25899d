// Open when memory runs out. While a test sets a budget, every allocation by operator new
// in this program draws on it and every release gives back to it: an allocation beyond what
// is left throws std::bad_alloc, wherever in the reader it happens, on whichever thread.

#include "formats/OpenedFile.h"
#include "platform/text/Errors.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>

namespace {

constexpr std::size_t kUnlimited = std::numeric_limits<std::size_t>::max();
std::atomic<std::size_t> budget = kUnlimited;

// Takes `taken` from the budget; false when less is left.
bool draw(std::size_t taken) {
    std::size_t left = budget.load();
    do {
        if (left == kUnlimited) {
            return true;
        }
        if (taken > left) {
            return false;
        }
    } while (!budget.compare_exchange_weak(left, left - taken));
    return true;
}

void* allocate(std::size_t size, std::size_t alignment = 0) {
    void* p = alignment == 0
                  ? std::malloc(size == 0 ? 1 : size)
                  : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    if (!draw(malloc_usable_size(p))) {
        std::free(p);
        throw std::bad_alloc();
    }
    return p;
}

void release(void* p) {
    if (p != nullptr) {
        const std::size_t given = malloc_usable_size(p);
        std::size_t left = budget.load();
        while (left != kUnlimited && !budget.compare_exchange_weak(left, left + given)) {
        }
    }
    std::free(p);
}

}  // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void operator delete(void* p) noexcept {
    release(p);
}
void operator delete[](void* p) noexcept {
    release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    release(p);
}
// Big arrays come on large-page boundaries.
void* operator new(std::size_t size, std::align_val_t alignment) {
    return allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return allocate(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* p, std::align_val_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    release(p);
}

namespace {

using platform::StringGridModel;

struct Tables {
    StringGridModel points{4, 2};
    StringGridModel lines{3, 2};
};

QStringList snapshot(const StringGridModel& t) {
    QStringList s{QString::number(t.colCount()), QString::number(t.rowCount())};
    for (int c = 0; c < 5; ++c) {
        for (int r = 0; r < 6; ++r) {
            s.append(t.cell(c, r));
        }
    }
    return s;
}

// Opens as the editor's handler does, the reader and the filler on `limit` bytes.
void open(const QString& name, Tables& t, std::size_t limit = kUnlimited) {
    QFile file(name);
    platform::TextLines::openForReading(file);
    struct Budget {
        explicit Budget(std::size_t bytes) { budget = bytes; }
        ~Budget() { budget = kUnlimited; }
    } spending(limit);
    formats::installOpenedFile(formats::readFileToOpen(file), t.points, t.lines);
}

// Each budget fails the Open with the message, leaving the tables as they were; the Open
// without a budget then works.
void expectEveryBudgetFailsAndChangesNothing(const QString& name,
                                             std::initializer_list<std::size_t> limits) {
    const QString message = QStringLiteral("Datei %1 ist zu groß für den freien Arbeitsspeicher")
                                .arg(QDir::toNativeSeparators(name));
    Tables t;
    t.points.setCell(2, 3, QStringLiteral("7"));
    const QStringList points = snapshot(t.points);
    const QStringList lineTable = snapshot(t.lines);
    for (const std::size_t limit : limits) {
        SCOPED_TRACE(limit);
        try {
            open(name, t, limit);
            ADD_FAILURE() << "opened within the budget";
        } catch (const platform::FileTooLargeError& e) {
            EXPECT_EQ(e.message(), message);
        }
        EXPECT_EQ(snapshot(t.points), points);
        EXPECT_EQ(snapshot(t.lines), lineTable);
    }
}

}  // namespace

TEST(ObjectFileMemory, AFileTooLargeForTheMemoryLeftChangesNothingAndTheNextOpenWorks) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("big.obj"));
    {
        // 20,000 points and lines, some cells long enough for the byte buffer, one over
        // several of the reader's chunks.
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray bytes = "4\r\n20002\r\n3\r\n20002\r\n";
        for (int col = 0; col < 5; ++col) {
            for (int row = 1; row <= 20000; ++row) {
                bytes += row % 1000 == 0 ? QByteArray("a longer text ") + QByteArray::number(row)
                                         : QByteArray::number(row % 401 - 200);
                bytes += "\r\n";
            }
            bytes += col == 2 ? QByteArray(3'000'000, '7') + "\r\n" : QByteArray("\r\n");
        }
        file.write(bytes);
    }
    // Room for the reader's buffer or not, for the first block, for the long line.
    expectEveryBudgetFailsAndChangesNothing(
        name, {std::size_t{16} << 10, std::size_t{1200} << 10, std::size_t{2} << 20,
               std::size_t{4} << 20, std::size_t{6} << 20});

    Tables t;
    open(name, t);
    EXPECT_EQ(t.points.rowCount(), 20002);
    EXPECT_EQ(t.points.cell(3, 20001).size(), 3'000'000);
    EXPECT_EQ(t.lines.cell(2, 1000), QStringLiteral("a longer text 1000"));
}

TEST(ObjectFileMemory, AWavefrontFileTooLargeForTheMemoryLeftChangesNothingAndTheNextOpenWorks) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("big wavefront.obj"));
    {
        // 100,000 points, each twice, and the faces between them: the bitmap of the points
        // met, the tables of the lines, the object and its cells all need room.
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray bytes = "# many points\n";
        for (int i = 0; i < 200'000; ++i) {
            const int p = i % 100'000;
            bytes += "v " + QByteArray::number(p % 401 - 200) + ' ' +
                     QByteArray::number(p / 401 - 200) + (i % 7 == 0 ? " 0.5\n" : " 0\n");
        }
        for (int i = 1; i + 2 <= 100'000; ++i) {
            bytes += "f " + QByteArray::number(i) + ' ' + QByteArray::number(i + 1) + ' ' +
                     QByteArray::number(i + 2) + '\n';
        }
        file.write(bytes);
    }
    expectEveryBudgetFailsAndChangesNothing(
        name, {std::size_t{16} << 10, std::size_t{1200} << 10, std::size_t{4} << 20,
               std::size_t{8} << 20, std::size_t{12} << 20});
    Tables t;
    open(name, t);
    EXPECT_GT(t.points.rowCount(), 2);
    EXPECT_GT(t.lines.rowCount(), 2);
}

// Point numbers of eight digits, as the lines of a file of ten million points and more hold
// them, take no more than the cell's slot: 300,000 of them open in a budget of the reader's
// buffer, the slots and a little, where the texts' bytes beside the slots would not fit.
TEST(ObjectFileMemory, EightDigitPointNumbersOpenInTheRoomOfTheirSlots) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("eight digits.obj"));
    constexpr int kLines = 150'000;
    {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray bytes = "2\r\n2\r\n3\r\n" + QByteArray::number(kLines + 1) + "\r\n1\r\n";
        for (int end = 0; end < 2; ++end) {
            for (int row = 0; row < kLines; ++row) {
                bytes += QByteArray::number(10'000'000 + row * 7 + end) + "\r\n";
            }
        }
        file.write(bytes);
    }
    Tables t;
    open(name, t, std::size_t{2600} << 10);
    EXPECT_EQ(t.lines.rowCount(), kLines + 1);
    EXPECT_EQ(t.lines.cell(1, kLines), QStringLiteral("11049993"));
    EXPECT_EQ(t.lines.cell(2, 1), QStringLiteral("10000001"));
}
