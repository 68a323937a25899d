#pragma once

// A block of cells pasted from a spreadsheet's clipboard text: rows are lines, cells are
// separated by tabs, or by semicolons as a German spreadsheet's CSV has them. Every cell
// must pass the rules that typing it would pass; one refused cell refuses the whole block,
// so the table changes completely or not at all. No line break ever enters a cell.

#include "formats/Table.h"
#include "platform/text/StringGridModel.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace editor {

// The rows of the text and their cells. A line ends at CR LF, CR or LF; the line break after
// the last row is not a row of its own. Cells are split at tabs, or at semicolons when the
// text holds no tab; each is taken without the blanks around it and without the double
// quotes that CSV may put around it.
QList<QStringList> pastedRows(QStringView text);

// Pastes `rows` into `table` from its cursor cell rightwards and downwards. A block that
// reaches the input row or beyond grows the table, as Enter in each of its rows would, so
// that an empty input row follows it. Refused, with nothing changed, when a cell fails the
// entry rules (cellRefusal), lies beyond the table's last column (unless empty) or beyond the
// 999th point: the message names the first such cell, row by row, and its rule. `pointRowCount`
// is the point table's row count.
std::optional<QString> pasteIntoTable(platform::StringGridModel& table, formats::Table kind,
                                      int pointRowCount, const QList<QStringList>& rows);

}  // namespace editor
