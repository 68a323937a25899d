#pragma once

// What the main window reads of the editor's tables to build the object: each table's row
// count and the whole number in a cell, read only. A cell is asked for its number, never for
// a text, so the tables may keep their cells in whatever form suits big objects.

#include "formats/Table.h"

#include <cstdint>
#include <optional>

namespace formats {

class ObjectTables {
public:
    virtual ~ObjectTables() = default;

    // Header row, entered rows and input row.
    virtual int rowCount(Table table) const = 0;

    // The cell's text as a strict whole number; raises platform::ConvertError with the cell's
    // text when it is none. A cell outside the table's current size reads as empty, so a text
    // that a shrunken table hides never counts.
    virtual std::int32_t cellNumber(Table table, int col, int row) const = 0;
    // The same without raising: none where cellNumber would raise.
    virtual std::optional<std::int32_t> tryCellNumber(Table table, int col, int row) const = 0;

    // An upper bound of the cells that hold a text; rows beyond it cannot all hold numbers,
    // however many rows the table claims.
    virtual std::int64_t textCountBound(Table table) const = 0;
};

}  // namespace formats
