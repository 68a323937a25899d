#include "editor/GridTables.h"

#include "platform/IntegerText.h"

#include <QString>

namespace editor {

const platform::StringGridModel& GridTables::grid(Table table) const {
    return table == Table::Points ? points_ : lines_;
}

int GridTables::rowCount(Table table) const {
    return grid(table).rowCount();
}

std::int32_t GridTables::cellNumber(Table table, int col, int row) const {
    const platform::StringGridModel& g = grid(table);
    return platform::StrToInt(g.contains(col, row) ? g.cell(col, row) : QString());
}

}  // namespace editor
