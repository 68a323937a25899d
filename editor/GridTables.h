#pragma once

#include "formats/ObjectTables.h"
#include "platform/text/StringGridModel.h"

namespace editor {

// The point table and the line table as the editor keeps them, in two text grids.
class GridTables final : public formats::ObjectTables {
public:
    GridTables(const platform::StringGridModel& points, const platform::StringGridModel& lines)
        : points_(points), lines_(lines) {}

    int rowCount(formats::Table table) const override;
    std::int32_t cellNumber(formats::Table table, int col, int row) const override;
    std::optional<std::int32_t> tryCellNumber(formats::Table table, int col,
                                              int row) const override;
    std::int64_t textCountBound(formats::Table table) const override;

private:
    const platform::StringGridModel& grid(formats::Table table) const;

    const platform::StringGridModel& points_;
    const platform::StringGridModel& lines_;
};

}  // namespace editor
