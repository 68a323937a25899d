#pragma once

// The rules that run on the current cell of a table after every key release: a cell keeps
// only a whole number in -200..200 (typing it may pass through "-"), a line names an
// entered point, and Enter in the complete input row adds the next row.

#include "formats/Table.h"
#include "platform/text/StringGridModel.h"

#include <QChar>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace editor {

// The address in the last line of the message shown at the point limit.
inline constexpr char kContactAddress[] = "gralon@example.org";

// At most this many entered points; the point table then has header, points and input row.
inline constexpr int kMaxPoints = 999;

// The message at the point limit; its last line is the contact address.
QString pointLimitMessage();

// Whether a typed character may reach a cell: Backspace (8), '-' or a digit. The rules
// after the key release deal with a '-' in the wrong place.
bool isCellKey(QChar typed);

// The lenient value of a cell text: the digits after an optional '-' up to the first
// other character, negative only when the whole text is '-' and digits. Texts that give
// no digit are 0; values beyond 32 bits stay beyond 32 bits.
std::int64_t cellValue(QStringView text);

// The first line of pointLimitMessage, for a message that names the cell as well.
QString pointLimitRule();

// A whole text put into a cell at once (pasted) judged as typing it would be: none when the
// cell keeps it, else the message of the rule that refuses it. A text that typing could not
// leave in a cell as it stands (other characters, a leading zero, "-" alone, "-0") is no
// whole number; the rest is range, no points entered, missing point and point 0, as after a
// key release. `pointRowCount` is the point table's row count.
std::optional<QString> cellRefusal(QStringView text, formats::Table kind, int pointRowCount);

// Runs the rules on the current cell of `table` after a key release; `enterReleased`
// says whether the key was Enter. `pointRowCount` is the point table's row count (the
// same as table's for the point table). Messages go to platform::dialogs() in order.
void applyEntryRules(platform::StringGridModel& table, formats::Table kind, int pointRowCount,
                     bool enterReleased);

}  // namespace editor
