/*
 * Holds table cells to whole numbers from -200 to 200 and lets Enter add a row. isCellKey filters
 * single characters, applyEntryRules then corrects the current cell after each key release, and
 * cellRefusal judges a whole text with the same limits and messages but changes no table. Both
 * take the number from cellValue. If the cell still holds text when Enter is released, growByEnter
 * moves the cursor or adds the row.
 */
#include "editor/EntryRules.h"

#include "platform/Dialogs.h"

#include <algorithm>
#include <limits>

namespace editor {

namespace {

const QString kRangeMessage = QStringLiteral("Nur Werte von -200 bis 200 möglich");
const QString kNoPointsMessage = QStringLiteral("Es wurden noch keine Punkte eingegeben");
const QString kMissingPointMessage = QStringLiteral(
    "Der Punkt den Sie für die Linienverbindung eingegeben haben\r"
    "wurde in der Tabelle Punkt Koordinaten noch nicht eingegeben!");
const QString kPointZeroMessage = QStringLiteral(
    "Einen Punkt 0 oder - gibt es nicht.\r"
    "Es können nur Punkte von 1-999 definiert worden sein");

const QString kNoWholeNumberMessage =
    QStringLiteral("Nur ganze Zahlen wie 12 oder -5 können eingefügt werden");

constexpr std::int64_t kLowest = -200;
constexpr std::int64_t kHighest = 200;

bool isDigit(QChar c) {
    // Only ASCII digits count. QChar::isDigit would also accept digits of other scripts, which the
    // subtraction of '0' in cellValue cannot convert.
    return c >= u'0' && c <= u'9';
}

bool isEnteredRowComplete(const platform::StringGridModel& table, int row) {
    return table.allText(row, table.fixedCols(), table.colCount() - 1);
}

void growByEnter(platform::StringGridModel& table, formats::Table kind) {
    const int row = table.row();
    const int rows = table.rowCount();
    // In an incomplete row Enter only steps one column to the right and stops at the last.
    if (!isEnteredRowComplete(table, row)) {
        if (table.col() < table.colCount() - 1) {
            table.setCol(table.col() + 1);
        }
        return;
    }
    if (row != rows - 1) {
        return;
    }
    // 999 + 2 = 1001 rows are the header, 999 points and the input row. Completing that input row
    // would make point 1000, so its cells are cleared instead.
    if (kind == formats::Table::Points && rows >= kMaxPoints + 2) {
        platform::dialogs().warningBox(pointLimitMessage());
        table.clearBlock(1, row, table.colCount() - 1, row);
        if (table.fixedCols() == 0) {
            table.setCell(0, row, QString());
        }
        table.setCol(1);
        return;
    }
    if (rows == std::numeric_limits<int>::max()) {
        return;  // a table read from a file can have no room left for one more row
    }
    // The row must exist before the cursor goes there: with 2 rows the count becomes 3 and the new
    // row has index 2, the old count.
    table.setRowCount(rows + 1);
    table.setCol(1);
    table.setRow(rows);
    table.setCell(0, rows, table.rowLabel(rows));
}

}  // namespace

QString pointLimitMessage() {
    return pointLimitRule() +
           QStringLiteral(
               "\r"
               "Wenn die Geschwindigkeit der Grafikdarstellung bei Ihnen\r"
               "mit 999 Punkten noch zufriedenstellend ist und Sie noch mehr\r"
               "Punkte eingeben wollen - schicken Sie mir ein email:\r") +
           QString::fromLatin1(kContactAddress);
}

QString pointLimitRule() {
    return QStringLiteral("Es können nur maximal 999 Punkte eingegeben werden!");
}

std::optional<QString> cellRefusal(QStringView text, formats::Table kind, int pointRowCount) {
    if (text.isEmpty()) {
        return std::nullopt;
    }
    const QStringView digits = text.startsWith(u'-') ? text.mid(1) : text;
    // "0", "12" and "-5" pass; "05", "-05" and "1a" do not. A lone "-" needs the isEmpty test, as
    // all_of is true for no characters, and "-0" has a single digit and needs its own test.
    const bool wholeNumber = !digits.isEmpty() &&
                             std::all_of(digits.begin(), digits.end(), isDigit) &&
                             !(digits.size() > 1 && digits.startsWith(u'0')) && text != u"-0";
    if (!wholeNumber) {
        return kNoWholeNumberMessage;
    }
    const std::int64_t value = cellValue(text);
    if (value > kHighest || value < kLowest) {
        return kRangeMessage;
    }
    if (kind == formats::Table::Lines) {
        if (pointRowCount == 2) {
            return kNoPointsMessage;
        }
        // With 5 rows the points are 1 to 3, so 3 passes and 4 is refused.
        if (value > std::int64_t{pointRowCount} - 2) {
            return kMissingPointMessage;
        }
        if (value == 0) {
            return kPointZeroMessage;
        }
    }
    return std::nullopt;
}

bool isCellKey(QChar typed) {
    return typed == QChar(8) || typed == u'-' || isDigit(typed);
}

std::int64_t cellValue(QStringView text) {
    const bool minus = text.startsWith(u'-');
    qsizetype i = minus ? 1 : 0;
    const qsizetype firstDigit = i;
    // Past 2^32 the exact value no longer matters, only that it stays out of range.
    constexpr std::int64_t kCap = std::int64_t{1} << 32;
    std::int64_t value = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        // Further digits are skipped but still counted by i, so a long number cannot overflow and
        // keeps its sign.
        if (value < kCap) {
            value = value * 10 + (text[i].unicode() - u'0');
        }
    }
    // "-12" gives -12, but "-12a" gives 12.
    const bool wholeNumber = i == text.size() && i > firstDigit;
    return minus && wholeNumber ? -value : value;
}

void applyEntryRules(platform::StringGridModel& table, formats::Table kind, int pointRowCount,
                     bool enterReleased) {
    const int col = table.col();
    const int row = table.row();
    const auto clear = [&] { table.setCell(col, row, QString()); };

    QString text = table.cell(col, row);
    if (text.size() == 2 && text.startsWith(u'0')) {
        clear();
    }
    // "12-" becomes "12", while a lone "-" may stand as the start of a number. Runs before the
    // "-0" test, so "-0-" is cleared too.
    if (text.size() >= 2 && text.endsWith(u'-')) {
        text.chop(1);
        table.setCell(col, row, text);
    }
    if (text == u"-0") {
        clear();
    }
    const std::int64_t value = cellValue(text);
    if (value > kHighest || value < kLowest) {
        platform::dialogs().warningBox(kRangeMessage);
        clear();
    }
    if (kind == formats::Table::Lines) {
        if (pointRowCount == 2 && table.anyText(1, 1, 2, 1)) {
            platform::dialogs().warningBox(kNoPointsMessage);
            clear();
        } else if (value > std::int64_t{pointRowCount} - 2) {
            platform::dialogs().warningBox(kMissingPointMessage);
            clear();
        }
        // An empty cell also has the value 0, so the cell is read again; one just cleared gets no
        // second message.
        if (value == 0 && !table.cell(col, row).isEmpty()) {
            platform::dialogs().warningBox(kPointZeroMessage);
            clear();
        }
    }
    // Reads the cell, not text, because a rule may have cleared it; Enter then adds no row.
    if (table.cell(col, row).isEmpty() || !enterReleased) {
        return;
    }
    growByEnter(table, kind);
}

}  // namespace editor
