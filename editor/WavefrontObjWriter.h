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

#include <QStringView>

#include <cstdint>
#include <string>
#include <vector>

namespace editor {

class WavefrontObjWriter {
public:
    WavefrontObjWriter();

    // Every point row first, in table order, then the line rows, in table order. Texts
    // convert as StrToInt converts them. The editor passes the entered rows.
    void addPointRow(QStringView x, QStringView y, QStringView z);
    void addLineRow(QStringView a, QStringView b);

    const std::string& bytes() const { return bytes_; }

private:
    void appendNumber(std::int64_t value);

    std::string bytes_;
    // For each point row, its point number in the file; 0 when it was left out.
    std::vector<std::int32_t> numbers_;
    std::int32_t written_ = 0;
};

}  // namespace editor
