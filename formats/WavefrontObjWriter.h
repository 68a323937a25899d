#pragma once

// The tables as a Wavefront OBJ file for other programs: a comment line naming this
// program, "v x y z" for each point row and "l a b" for each line row, LF line ends.
// A row whose texts are not all whole numbers is left out, and so is a line naming a point
// row that was left out or does not exist; the lines name the points by their numbers in
// the file, so the file shows the same object as the tables.
//
// Opening the file again gives the same tables when every row is complete with texts as
// IntToStr writes them, the coordinates lie in -200..200, no two points are equal, and no
// line joins a point to itself or repeats another: anything else the reader scales,
// merges or drops.
//
// The bytes go out a piece at a time as the rows come in, so no copy of the whole file is
// made; the writer keeps 4 bytes a point row.

#include "formats/ObjectTables.h"
#include "platform/text/FileSaving.h"
#include "platform/text/WorkProgress.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace formats {

class WavefrontObjWriter {
public:
    // Hands the bytes to `sink`, the comment line among the first.
    explicit WavefrontObjWriter(platform::ByteSink sink);

    // Every point row first, in table order, then the line rows, in table order. Texts
    // convert as StrToInt converts them; none stands for a text that does not. The editor
    // passes the entered rows.
    void addPointRow(std::optional<std::int32_t> x, std::optional<std::int32_t> y,
                     std::optional<std::int32_t> z);
    void addLineRow(std::optional<std::int32_t> a, std::optional<std::int32_t> b);
    void addPointRow(QStringView x, QStringView y, QStringView z);
    void addLineRow(QStringView a, QStringView b);

    // Hands over the bytes not yet handed over; call once, after the last row.
    void finish();

private:
    void appendNumber(std::int64_t value);
    void handOverFullPiece();

    platform::ByteSink sink_;
    std::string piece_;
    // For each point row, its point number in the file; 0 when it was left out.
    std::vector<std::int32_t> numbers_;
    std::int32_t written_ = 0;
};

// The entered rows of both tables to `sink`, a piece at a time. Reports the rows written to
// `progress` and stops with WorkProgress::Cancelled once it is called off.
void writeTablesAsWavefront(const ObjectTables& tables, const platform::ByteSink& sink,
                            platform::WorkProgress* progress = nullptr);

// Writes the entered rows of both tables to the file as Save writes: replacing an existing
// file only once every byte is written, with Save's errors (platform::saveFileInPieces).
void saveTablesAsWavefront(const ObjectTables& tables, const QString& fileName);

}  // namespace formats
