/*
 * Tests StringGridModel, a table of texts with a header row and column, row labels made from a
 * prefix, and data cells that may be one shared block of packed texts. The first tests each fix a
 * single rule, such as hidden cells, smallest sizes, labels or clearing. The random test runs the
 * same operations on the model and on ReferenceGrid, a plain map, and compares cells, queries and
 * change signals after each step. The last ones check that blocks are shared until written and
 * that restore brings back a state taken earlier. Cells are addressed by column, then row.
 */
#include "platform/text/Errors.h"
#include "platform/text/IntegerText.h"
#include "platform/text/StringGridModel.h"
#include "tests/support/QStringPrinting.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QSize>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <stdexcept>
#include <vector>

using platform::StringGridModel;

TEST(StringGridModel, TextsOutsideTheSizeStayHiddenAndShowAgain) {
    StringGridModel m(4, 5);
    m.setCell(2, 4, QStringLiteral("17"));
    // Row 4 is the last of five and lies outside three, yet cell still reads its text: the size
    // does not limit what is stored.
    m.setRowCount(3);
    EXPECT_EQ(m.cell(2, 4), QStringLiteral("17"));
    EXPECT_FALSE(m.anyText(1, 1, 3, 2));
    m.setRowCount(5);
    EXPECT_EQ(m.cell(2, 4), QStringLiteral("17"));
    EXPECT_TRUE(m.anyText(1, 4, 3, 4));
}

TEST(StringGridModel, CountsOfZeroOrLessBecomeOneAndTheCursorFollows) {
    StringGridModel m(4, 5);
    m.setCol(3);
    m.setRow(4);
    // One row and one column leave no room for fixed ones, so both fixed counts drop to 0, and the
    // cursor goes from column 3, row 4 to 0, 0.
    m.setRowCount(-7);
    m.setColCount(0);
    EXPECT_EQ(m.rowCount(), 1);
    EXPECT_EQ(m.colCount(), 1);
    EXPECT_EQ(m.fixedRows(), 0);
    EXPECT_EQ(m.fixedCols(), 0);
    EXPECT_EQ(m.col(), 0);
    EXPECT_EQ(m.row(), 0);
    m.setRowCount(3);
    m.setRow(0);  // a header row again: the cursor cannot go there
    EXPECT_EQ(m.row(), 1);
}

TEST(StringGridModel, RowLabelsCostNothingAndCanBeOverwrittenAndReset) {
    StringGridModel m(4, 2);
    m.setRowLabelPrefix(QStringLiteral("P"));
    m.setRowCount(INT_MAX);
    EXPECT_EQ(m.cell(0, 1), QStringLiteral("P1"));
    EXPECT_EQ(m.cell(0, INT_MAX - 1), QStringLiteral("P2147483646"));
    EXPECT_EQ(m.cell(0, 0), QString());  // the header corner has no label
    EXPECT_EQ(m.storedCellCount(), 0);

    m.setCell(0, 5, QString());  // an emptied label stays empty
    m.setCell(0, 6, QStringLiteral("x"));
    EXPECT_EQ(m.cell(0, 5), QString());
    EXPECT_EQ(m.cell(0, 6), QStringLiteral("x"));
    m.setCell(0, 6, QStringLiteral("P6"));  // writing the label itself stores nothing
    EXPECT_EQ(m.storedCellCount(), 1);
    m.resetRowLabels(1, 4);
    EXPECT_EQ(m.cell(0, 5), QString());
    m.resetRowLabels(1, 5);
    EXPECT_EQ(m.cell(0, 5), QStringLiteral("P5"));
    EXPECT_EQ(m.storedCellCount(), 0);
}

TEST(StringGridModel, BlockQueriesOnHugeTablesCostOnlyTheStoredCells) {
    StringGridModel m(INT_MAX, INT_MAX);
    m.setRowLabelPrefix(QStringLiteral("L"));
    EXPECT_FALSE(m.anyText(1, 1, INT_MAX - 1, INT_MAX - 1));
    EXPECT_TRUE(m.anyText(0, 1, INT_MAX - 1, INT_MAX - 1));  // the labels
    EXPECT_FALSE(m.allText(3, 1, INT_MAX - 1));
    m.setCell(INT_MAX - 1, INT_MAX - 1, QStringLiteral("-"));
    EXPECT_TRUE(m.anyText(1, 1, INT_MAX - 1, INT_MAX - 1));
    // The block leaves out column 0, so only the one stored text has to go; the labels are not
    // part of it.
    m.clearBlock(1, 1, INT_MAX - 1, INT_MAX - 1);
    EXPECT_EQ(m.storedCellCount(), 0);

    // A label column that is empty in every row of the block holds no text.
    StringGridModel small(1, 4);
    small.setRowLabelPrefix(QStringLiteral("L"));
    for (int r = 1; r < 4; ++r) {
        small.setCell(0, r, QString());
    }
    // The seven hidden texts and three emptied labels outnumber the three cells asked about. The
    // hidden ones lie in row 9, outside the block, and must not count.
    for (int c = 1; c < 8; ++c) {
        small.setCell(c, 9, QStringLiteral("hidden"));
    }
    EXPECT_FALSE(small.anyText(0, 1, 0, 3));
    // Row 4 is beyond the four rows, but its label L4 counts: the query goes by the block given,
    // not by the table's size.
    EXPECT_TRUE(small.anyText(0, 1, 0, 4));
}

TEST(StringGridModel, AllTextNeedsEveryCellOfTheRange) {
    StringGridModel m(4, 3);
    m.setCell(1, 1, QStringLiteral("1"));
    m.setCell(2, 1, QStringLiteral("-"));
    EXPECT_FALSE(m.allText(1, 1, 3));
    m.setCell(3, 1, QStringLiteral("0"));
    EXPECT_TRUE(m.allText(1, 1, 3));
    m.clearBlock(2, 1, 2, 1);
    EXPECT_FALSE(m.allText(1, 1, 3));
    EXPECT_EQ(m.cell(1, 1), QStringLiteral("1"));
}

TEST(StringGridModel, ClearTextsEmptiesEveryCellHiddenOrNot) {
    StringGridModel m(4, 3);
    m.setRowLabelPrefix(QStringLiteral("P"));
    m.setCell(1, 0, QStringLiteral("X"));
    m.setCell(2, 1, QStringLiteral("20"));
    m.setCell(3, 7, QStringLiteral("hidden"));
    m.setCell(9, 1, QStringLiteral("hidden"));
    m.setCell(0, 2, QString());  // an emptied label
    int cleared = 0;
    QObject::connect(&m, &StringGridModel::textsCleared, [&] { ++cleared; });
    m.clearTexts();
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(m.storedCellCount(), 0);
    EXPECT_EQ(m.cell(1, 0), QString());
    EXPECT_EQ(m.cell(2, 1), QString());
    EXPECT_EQ(m.cell(3, 7), QString());
    // The emptied label was a stored cell too, so clearing it brings the label P2 back, while the
    // other cells become empty.
    EXPECT_EQ(m.cell(0, 2), QStringLiteral("P2"));
    EXPECT_EQ(QSize(m.colCount(), m.rowCount()), QSize(4, 3));
}

namespace {

// The plain semantics, as the grid had them when every cell was a string in a map: the
// reference the packed blocks are measured against.
class ReferenceGrid {
public:
    int cols = 4;
    int rows = 2;
    QString prefix;
    // Keyed by column, then row, and holding only cells that differ from what they would read
    // without an entry: the label in a label cell, an empty text elsewhere. An empty text is
    // therefore stored only for an emptied label.
    std::map<std::pair<int, int>, QString> stored;

    // Row 0 is the header corner and has no label. The table's size plays no part, so hidden rows
    // have labels too.
    bool isLabel(int c, int r) const { return c == 0 && r >= 1 && !prefix.isEmpty(); }
    QString label(int r) const { return prefix + QString::number(r); }

    QString cell(int c, int r) const {
        // A stored text goes first, even an empty one: with the prefix P and an empty text stored
        // for row 5, column 0 reads empty there and not P5.
        const auto it = stored.find({c, r});
        if (it != stored.end()) {
            return it->second;
        }
        return isLabel(c, r) ? label(r) : QString();
    }
    void setCell(int c, int r, const QString& text) {
        // Writing what the cell would read anyway removes the entry: P6 into the label cell of row
        // 6, or an empty text into a data cell.
        if (isLabel(c, r) ? text == label(r) : text.isEmpty()) {
            stored.erase({c, r});
        } else {
            stored[{c, r}] = text;
        }
    }
    bool anyText(int c0, int r0, int c1, int r1) const {
        // Both ends are included and negative starts are raised to 0. If an end lies before its
        // start, no cell is visited and the answer is false.
        for (int c = std::max(c0, 0); c <= c1; ++c) {
            for (int r = std::max(r0, 0); r <= r1; ++r) {
                if (!cell(c, r).isEmpty()) {
                    return true;
                }
            }
        }
        return false;
    }
    bool allText(int r, int c0, int c1) const {
        // With no column in the range the loop does not run and the answer is true, the opposite
        // of anyText for such a range.
        for (int c = std::max(c0, 0); c <= c1; ++c) {
            if (cell(c, r).isEmpty()) {
                return false;
            }
        }
        return true;
    }
    void clearBlock(int c0, int r0, int c1, int r1) {
        std::erase_if(stored, [&](const auto& entry) {
            const auto [c, r] = entry.first;
            // Label cells are left alone, whether overwritten or emptied. Without a prefix column
            // 0 has no labels and is cleared like the rest.
            return c >= c0 && c <= c1 && r >= r0 && r <= r1 && !isLabel(c, r);
        });
    }
    void resetRowLabels(int first, int last) {
        if (prefix.isEmpty()) {
            return;
        }
        std::erase_if(stored, [&](const auto& entry) {
            const auto [c, r] = entry.first;
            // Erasing the entry is the whole reset, as cell then falls back to the label. Row 0
            // stays out even when first is 0 or less.
            return c == 0 && r >= std::max(first, 1) && r <= last;
        });
    }
    // Open wrote every data cell, column by column.
    void setDataCells(const QStringList& texts) {
        // The text for column c and row r is at (c - 1) * (rows - 1) + r - 1, so with five rows
        // column 2, row 1 takes index 4. The list has to hold (cols - 1) * (rows - 1) texts.
        qsizetype i = 0;
        for (int c = 1; c < cols; ++c) {
            for (int r = 1; r < rows; ++r) {
                setCell(c, r, texts[i++]);
            }
        }
    }
    QStringList dataCells() const {
        QStringList texts;
        for (int c = 1; c < cols; ++c) {
            for (int r = 1; r < rows; ++r) {
                texts.append(cell(c, r));
            }
        }
        return texts;
    }
};

const QStringList kTexts = {
    "",   "-",         "0",   "7",       "-12", "200",  "-200", "1234567",   "-123456", "12345678",
    "--", "abc",       " 5",  "$1F",     "+3",  "007",  "-0",   "P3",        "L2",      "Würfel",
    "€",  "x\r\ny z ", "999", "-999999", "5-",  "0x10", "P",    "2147483648"};

QStringList textsOf(const platform::PackedTexts& texts) {
    QStringList list;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        list.append(texts.text(i));
    }
    return list;
}

}  // namespace

// Random sequences of every operation on small tables, where hidden cells, labels, blocks
// over blocks and blocks shared with a file's lines all meet; after each step every cell of
// a window beyond the sizes reads as the plain reference says, and so do the queries.
TEST(StringGridModel, EveryOperationMatchesThePlainSemantics) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        const auto pick = [&](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        const auto anyText = [&] { return kTexts[pick(0, static_cast<int>(kTexts.size()) - 1)]; };

        StringGridModel model(4, 2);
        ReferenceGrid ref;
        if (seed % 2 == 0) {
            model.setRowLabelPrefix(QStringLiteral("P"));
            ref.prefix = QStringLiteral("P");
        }
        // Each block handed in or out, beside its texts as they were then. Holding the pointers
        // keeps the blocks alive to the end, where they are compared.
        std::vector<std::pair<std::shared_ptr<const platform::PackedTexts>, QStringList>> shared;
        std::set<std::pair<int, int>> changed;
        QObject::connect(&model, &StringGridModel::cellChanged, [&](int c, int r) {
            changed.insert({c, r});
        });

        for (int step = 0; step < 250; ++step) {
            // Taken from the reference before the step, to tell afterwards which cells changed.
            // Columns 0 to 7 and rows 0 to 9 take in every cell that the steps can write.
            const QMap<std::pair<int, int>, QString> before = [&] {
                QMap<std::pair<int, int>, QString> texts;
                for (int c = 0; c <= 7; ++c) {
                    for (int r = 0; r <= 9; ++r) {
                        texts[{c, r}] = ref.cell(c, r);
                    }
                }
                return texts;
            }();
            changed.clear();
            bool reportsEachCell = true;
            const int op = pick(0, 99);
            if (op < 40) {
                const int c = pick(0, 7);
                const int r = pick(0, 9);
                // One time in six a label cell gets its own label, the write that must leave
                // nothing stored. Of the random texts only P3 could do that, and only in row 3.
                const QString text =
                    pick(0, 5) == 0 && ref.isLabel(c, r) ? ref.label(r) : anyText();
                model.setCell(c, r, text);
                ref.setCell(c, r, text);
            } else if (op < 52) {
                const int rows = pick(-1, 9);
                model.setRowCount(rows);
                ref.rows = std::max(rows, 1);
            } else if (op < 58) {
                const int cols = pick(0, 7);
                model.setColCount(cols);
                ref.cols = std::max(cols, 1);
            } else if (op < 72) {
                auto texts = std::make_shared<platform::PackedTexts>();
                QStringList list;
                // One text for each data cell. With a single row or column there are none, and the
                // model is given an empty block.
                for (int i = 0; i < std::max(ref.cols - 1, 0) * std::max(ref.rows - 1, 0); ++i) {
                    list.append(anyText());
                    texts->append(list.back());
                }
                shared.emplace_back(texts, list);
                model.setDataCells(texts);
                ref.setDataCells(list);
                // A step that replaces all data cells is not held to a signal for each one, so the
                // checks of reported cells are left out, as they are after clearTexts.
                reportsEachCell = false;
            } else if (op < 80) {
                const int c0 = pick(0, 7);
                const int r0 = pick(0, 9);
                const int c1 = pick(c0, 8);
                const int r1 = pick(r0, 10);
                model.clearBlock(c0, r0, c1, r1);
                ref.clearBlock(c0, r0, c1, r1);
            } else if (op < 87) {
                const int first = pick(-1, 8);
                const int last = pick(first, 10);
                model.resetRowLabels(first, last);
                ref.resetRowLabels(first, last);
            } else if (op < 89) {
                model.clearTexts();
                ref.stored.clear();
                reportsEachCell = false;
            } else {
                // Save hands the data cells to a file's lines, which may share them.
                const auto cells = model.dataCells();
                ASSERT_EQ(textsOf(*cells), ref.dataCells());
                shared.emplace_back(cells, textsOf(*cells));
            }

            ASSERT_EQ(model.colCount(), ref.cols);
            ASSERT_EQ(model.rowCount(), ref.rows);
            for (int c = 0; c <= 7; ++c) {
                for (int r = 0; r <= 9; ++r) {
                    const QString text = ref.cell(c, r);
                    ASSERT_EQ(model.cell(c, r), text) << c << "," << r;
                    ASSERT_EQ(model.cellIsEmpty(c, r), text.isEmpty()) << c << "," << r;
                    ASSERT_TRUE(model.cellEquals(c, r, text)) << c << "," << r;
                    ASSERT_EQ(model.cellEquals(c, r, u"-"), text == u"-") << c << "," << r;
                    ASSERT_EQ(model.tryCellNumber(c, r), platform::tryStrToInt(text));
                    ASSERT_EQ(model.cellStart(c, r, 2), text.left(2)) << c << "," << r;
                    const QString old = before[{c, r}];
                    // Every cell whose text differs from before must have been reported. The loop
                    // over the reported cells below checks the other direction: a step that
                    // changes no text, such as a new row count, must report none.
                    if (reportsEachCell && text != old) {
                        ASSERT_TRUE(changed.count({c, r})) << "not reported: " << c << "," << r;
                    }
                }
            }
            if (reportsEachCell) {
                for (const auto& [c, r] : changed) {
                    const QString old = before[{c, r}];
                    ASSERT_NE(ref.cell(c, r), old) << "reported unchanged " << c << "," << r;
                }
            }
            // Starts may be -1 and ends may lie one before their start, so negative and empty
            // ranges are asked for too: columns 3 to 2 must give false from anyText and true from
            // allText.
            for (int q = 0; q < 4; ++q) {
                const int c0 = pick(-1, 7);
                const int r0 = pick(-1, 9);
                const int c1 = pick(c0 - 1, 8);
                const int r1 = pick(r0 - 1, 10);
                ASSERT_EQ(model.anyText(c0, r0, c1, r1), ref.anyText(c0, r0, c1, r1))
                    << c0 << "," << r0 << " " << c1 << "," << r1;
                ASSERT_EQ(model.allText(r0, c0, c1), ref.allText(r0, c0, c1));
            }
        }
        // Writing into the table never reached a block it shares.
        for (const auto& [texts, list] : shared) {
            EXPECT_EQ(textsOf(*texts), list);
        }
    }
}

TEST(StringGridModel, AnOpenedTableIsReadWithoutStringsAndSharedUntilWritten) {
    // Three columns and four rows leave two by three data cells, filled by column: 12, - and an
    // empty text in column 1, then 1234567, abc and -7 in column 2.
    StringGridModel m(3, 4);
    auto texts = std::make_shared<platform::PackedTexts>();
    for (const char* t : {"12", "-", "", "1234567", "abc", "-7"}) {
        texts->append(QString::fromUtf8(t));
    }
    m.setDataCells(texts);
    EXPECT_EQ(m.cellNumber(1, 1), 12);
    EXPECT_EQ(m.cellNumber(2, 1), 1234567);
    EXPECT_EQ(m.cellNumber(2, 3), -7);
    EXPECT_THROW(m.cellNumber(2, 2), platform::ConvertError);
    try {
        m.cellNumber(1, 2);
    } catch (const platform::ConvertError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("'-' ist kein gültiger Integerwert"));
    }
    EXPECT_EQ(m.storedCellCount(), 5);
    EXPECT_EQ(m.dataCells(), texts);  // Save shares it

    // The cell is index (1 - 1) * 3 + 3 - 1 = 2 of the block that texts still points to. The write
    // must not reach that block, so afterwards dataCells has to give a different one.
    m.setCell(1, 3, QStringLiteral("5"));
    EXPECT_EQ(texts->text(2), QString());  // the shared block stayed as it was
    EXPECT_NE(m.dataCells(), texts);
    EXPECT_EQ(m.cell(1, 3), QStringLiteral("5"));
    EXPECT_EQ(m.storedCellCount(), 6);

    // Data cells of a table without them.
    StringGridModel narrow(1, 9);
    EXPECT_EQ(narrow.dataCells()->size(), 0);
    // The table has six data cells, so a block with no texts does not fit and is refused.
    EXPECT_THROW(m.setDataCells(std::make_shared<platform::PackedTexts>()), std::invalid_argument);
}

TEST(StringGridModel, RestorePutsSizesCursorAndTextsBack) {
    StringGridModel m(4, 5);
    m.setRowLabelPrefix(QStringLiteral("P"));
    m.setCell(1, 2, QStringLiteral("10"));
    m.setCell(3, 7, QStringLiteral("hidden"));
    m.setCell(0, 3, QStringLiteral("own label"));
    m.setCol(2);
    m.setRow(4);
    StringGridModel::State before = m.state();

    m.setColCount(2);
    m.setRowCount(1000);
    m.setRow(900);
    m.setCell(1, 2, QStringLiteral("99"));
    m.setCell(1, 500, QStringLiteral("new"));
    m.resetRowLabels(1, 10);
    // Connected after the changes above, so it counts the signals of restore alone. Columns go
    // from 2 to 4 and rows from 1000 to 5, yet a single signal is expected.
    int sizeChanges = 0;
    QObject::connect(&m, &StringGridModel::sizeChanged, [&] { ++sizeChanges; });
    m.restore(std::move(before));

    EXPECT_EQ(QSize(m.colCount(), m.rowCount()), QSize(4, 5));
    EXPECT_EQ(QSize(m.col(), m.row()), QSize(2, 4));
    EXPECT_EQ(m.cell(1, 2), QStringLiteral("10"));
    // This text has to be gone and not just hidden, since cell reads hidden texts too.
    EXPECT_EQ(m.cell(1, 500), QString());
    EXPECT_EQ(m.cell(3, 7), QStringLiteral("hidden"));
    EXPECT_EQ(m.cell(0, 3), QStringLiteral("own label"));
    EXPECT_EQ(m.cell(0, 4), QStringLiteral("P4"));
    EXPECT_EQ(sizeChanges, 1);
}

// An opened file's cells are a shared block: a later Open over it, or an edit of it, does not
// reach the state taken before.
TEST(StringGridModel, RestorePutsTheCellsOfAnOpenedFileBack) {
    const auto block = [](const QString& first) {
        auto texts = std::make_shared<platform::PackedTexts>();
        texts->append(first);
        for (int i = 1; i < 3 * 4; ++i) {
            texts->append(QString::number(i));
        }
        return texts;
    };
    StringGridModel m(4, 5);
    m.setDataCells(block(QStringLiteral("opened")));
    StringGridModel::State before = m.state();

    m.setCell(2, 1, QStringLiteral("edited"));
    m.setDataCells(block(QStringLiteral("opened later")));
    m.restore(std::move(before));

    EXPECT_EQ(m.cell(1, 1), QStringLiteral("opened"));
    // Index (2 - 1) * 4 + 0 = 4 of the first block, which holds its own index as text, so neither
    // the edit nor the later block shows.
    EXPECT_EQ(m.cell(2, 1), QStringLiteral("4"));
}
