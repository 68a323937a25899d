/*
 * Cuts clipboard text into rows of cells and writes them into a table from its cursor on.
 * pastedRows only splits and trims; pasteIntoTable first holds every cell against the table's
 * limits and the entry rules, and changes the table only after the last one has passed, so a
 * refusal leaves nothing to take back.
 */
#include "editor/CellPaste.h"

#include "editor/EntryRules.h"

#include <algorithm>
#include <limits>

namespace editor {

namespace {

QString withoutQuotes(QString cell) {
    cell = cell.trimmed();
    // At least two characters, or a lone quote would count as both the opening and the closing
    // one.
    if (cell.size() >= 2 && cell.startsWith(u'"') && cell.endsWith(u'"')) {
        cell = cell.mid(1, cell.size() - 2).trimmed();
    }
    return cell;
}

// "In Zeile P12, Spalte X: <rule>", and that nothing was pasted.
QString refusal(const platform::StringGridModel& table, int col, int row, const QString& rule) {
    QString header = col < table.colCount() ? table.cell(col, 0) : QString();
    if (header.isEmpty()) {
        header = QString::number(col);
    }
    return QStringLiteral("In Zeile %1, Spalte %2: %3\rEs wurde nichts eingefügt.")
        .arg(table.rowLabel(row), header, rule);
}

}  // namespace

QList<QStringList> pastedRows(QStringView text) {
    QString all = text.toString();
    // CR LF goes first: replacing CR alone before it would make two line breaks of each.
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    all.replace(u'\r', u'\n');
    // Only one break is dropped, so blank lines at the end stay rows: "a\n\n" gives "a" and a row
    // with one empty cell.
    if (all.endsWith(u'\n')) {
        all.chop(1);
    }
    if (all.isEmpty()) {
        return {};
    }
    const QChar separator = all.contains(u'\t') ? QChar(u'\t') : QChar(u';');
    QList<QStringList> rows;
    for (const QString& line : all.split(u'\n')) {
        QStringList cells;
        for (const QString& cell : line.split(separator)) {
            cells.append(withoutQuotes(cell));
        }
        rows.append(cells);
    }
    return rows;
}

std::optional<QString> pasteIntoTable(platform::StringGridModel& table, formats::Table kind,
                                      int pointRowCount, const QList<QStringList>& rows) {
    const int firstCol = table.col();
    const int firstRow = table.row();
    // Nothing to paste, or a cursor in the header row or label column, returns the same as a
    // finished paste.
    if (rows.isEmpty() || firstCol < 1 || firstRow < 1) {
        return std::nullopt;
    }
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const qint64 row = qint64{firstRow} + i;
        for (qsizetype j = 0; j < rows[i].size(); ++j) {
            const QString& text = rows[i][j];
            const qint64 col = qint64{firstCol} + j;
            if (col >= table.colCount()) {
                if (!text.isEmpty()) {
                    return refusal(table, static_cast<int>(col), static_cast<int>(row),
                                   QStringLiteral("Die Tabelle hat hier keine Spalte mehr"));
                }
                continue;
            }
            if (kind == formats::Table::Points && row > kMaxPoints) {
                return refusal(table, static_cast<int>(col), static_cast<int>(row),
                               pointLimitRule());
            }
            // The input row below must fit as well: the row count becomes the last row + 2, which
            // must not exceed the largest int.
            if (row >= std::numeric_limits<int>::max() - 1) {
                return refusal(table, static_cast<int>(col), static_cast<int>(row - 1),
                               QStringLiteral("Die Tabelle hat keine Zeile mehr"));
            }
            if (const std::optional<QString> rule = cellRefusal(text, kind, pointRowCount)) {
                return refusal(table, static_cast<int>(col), static_cast<int>(row), *rule);
            }
        }
    }
    const int lastRow = firstRow + static_cast<int>(rows.size()) - 1;
    const int rowsBefore = table.rowCount();
    // Row rowsBefore - 1 is the input row. With 5 rows, pasting 4 from row 3 ends at row 6: the
    // table grows to 8 rows, labels 5 to 7 are set anew and row 7 is the input row.
    if (lastRow >= rowsBefore - 1) {
        table.setRowCount(lastRow + 2);
        // New rows read as their labels, as Enter writes them.
        table.resetRowLabels(rowsBefore, lastRow + 1);
    }
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const int row = firstRow + static_cast<int>(i);
        // Cuts off the empty cells beyond the last column that the first pass let through. Rows
        // may differ in length; a short one leaves the cells to its right as they were.
        const qsizetype cols = std::min<qsizetype>(rows[i].size(), table.colCount() - firstCol);
        for (qsizetype j = 0; j < cols; ++j) {
            table.setCell(firstCol + static_cast<int>(j), row, rows[i][j]);
        }
    }
    return std::nullopt;
}

}  // namespace editor
