/*
 * Answers number queries on the point and line tables by choosing one of two grids and passing the
 * call on. The grids are held by reference, so both must outlive this object.
 */
#include "editor/GridTables.h"

#include "platform/text/IntegerText.h"

#include <QString>

namespace editor {

const platform::StringGridModel& GridTables::grid(formats::Table table) const {
    return table == formats::Table::Points ? points_ : lines_;
}

int GridTables::rowCount(formats::Table table) const {
    return grid(table).rowCount();
}

// A position outside the grid goes through StrToInt as a null QString, so the grid is asked only
// for cells it contains.
std::int32_t GridTables::cellNumber(formats::Table table, int col, int row) const {
    const platform::StringGridModel& g = grid(table);
    return g.contains(col, row) ? g.cellNumber(col, row) : platform::StrToInt(QString());
}

std::optional<std::int32_t> GridTables::tryCellNumber(formats::Table table, int col,
                                                      int row) const {
    const platform::StringGridModel& g = grid(table);
    return g.contains(col, row) ? g.tryCellNumber(col, row) : std::nullopt;
}

std::int64_t GridTables::textCountBound(formats::Table table) const {
    return grid(table).storedCellCount();
}

}  // namespace editor
