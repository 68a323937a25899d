#include "editor/GridTables.h"

#include "platform/text/IntegerText.h"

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
    return g.contains(col, row) ? g.cellNumber(col, row) : platform::StrToInt(QString());
}

std::optional<std::int32_t> GridTables::tryCellNumber(Table table, int col, int row) const {
    const platform::StringGridModel& g = grid(table);
    return g.contains(col, row) ? g.tryCellNumber(col, row) : std::nullopt;
}

std::int64_t GridTables::textCountBound(Table table) const {
    return grid(table).storedCellCount();
}

}  // namespace editor
