#pragma once

namespace formats {

// The editor's two tables: the points with their coordinates and the lines with their ends.
enum class Table { Points, Lines };

}  // namespace formats
