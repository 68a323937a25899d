/*
 * Writes point and line rows as Wavefront text, gathered in one string that goes to the sink about
 * 1 MiB at a time. Point rows must all come before line rows, because each point row records the
 * number it got in the file and line rows look their ends up there. The table and file functions
 * at the end drive the writer row by row and then hand over the last, partial piece.
 */
#include "formats/WavefrontObjWriter.h"

#include "platform/text/IntegerText.h"

#include <array>
#include <charconv>
#include <utility>

namespace formats {

namespace {

// Rows written between two looks at the progress.
constexpr qint64 kRowsBetweenLooks = 1 << 16;

// Bytes gathered before each hand-over.
constexpr std::size_t kPiece = 1 << 20;

}  // namespace

WavefrontObjWriter::WavefrontObjWriter(platform::ByteSink sink)
    : sink_(std::move(sink)), piece_("# 3D Gralon V1.0\n") {
    // A piece is below kPiece when a row starts, and the longest row, a point of three
    // 11-character numbers, adds 38 bytes, so the string does not outgrow this room.
    piece_.reserve(kPiece + 64);
}

void WavefrontObjWriter::addPointRow(std::optional<std::int32_t> x, std::optional<std::int32_t> y,
                                     std::optional<std::int32_t> z) {
    // The 0 keeps one entry per point row: if the second of three rows is incomplete, numbers_
    // becomes 1, 0, 2 and a line row 1, 3 is written as "l 1 2".
    if (!x || !y || !z) {
        numbers_.push_back(0);
        return;
    }
    numbers_.push_back(++written_);
    piece_ += 'v';
    for (const std::int32_t value : {*x, *y, *z}) {
        piece_ += ' ';
        appendNumber(value);
    }
    piece_ += '\n';
    handOverFullPiece();
}

void WavefrontObjWriter::addLineRow(std::optional<std::int32_t> a, std::optional<std::int32_t> b) {
    // Both ends are looked up before a byte is appended, so a row with a bad second end leaves no
    // half statement.
    std::array<std::int32_t, 2> ends{};
    std::size_t end = 0;
    for (const std::optional<std::int32_t> row : {a, b}) {
        if (!row || *row < 1 || static_cast<std::size_t>(*row) > numbers_.size() ||
            numbers_[static_cast<std::size_t>(*row) - 1] == 0) {
            return;
        }
        ends[end++] = numbers_[static_cast<std::size_t>(*row) - 1];
    }
    piece_ += 'l';
    for (const std::int32_t number : ends) {
        piece_ += ' ';
        appendNumber(number);
    }
    piece_ += '\n';
    handOverFullPiece();
}

void WavefrontObjWriter::addPointRow(QStringView x, QStringView y, QStringView z) {
    addPointRow(platform::tryStrToInt(x), platform::tryStrToInt(y), platform::tryStrToInt(z));
}

void WavefrontObjWriter::addLineRow(QStringView a, QStringView b) {
    addLineRow(platform::tryStrToInt(a), platform::tryStrToInt(b));
}

void WavefrontObjWriter::finish() {
    if (!piece_.empty()) {
        sink_(piece_);
        piece_.clear();
    }
}

void WavefrontObjWriter::handOverFullPiece() {
    if (piece_.size() >= kPiece) {
        finish();
    }
}

void WavefrontObjWriter::appendNumber(std::int64_t value) {
    // A 64-bit value takes at most 20 characters, so to_chars cannot run out of room here.
    std::array<char, 24> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    piece_.append(digits.data(), result.ptr);
}

void writeTablesAsWavefront(const ObjectTables& tables, const platform::ByteSink& sink,
                            platform::WorkProgress* progress) {
    const int pointRows = tables.rowCount(Table::Points);
    const int lineRows = tables.rowCount(Table::Lines);
    const qint64 allRows = qint64{pointRows} + lineRows;
    const auto rowDone = [&](qint64 done) {
        if (progress != nullptr && done % kRowsBetweenLooks == 0) {
            progress->step(done, allRows);
        }
    };
    WavefrontObjWriter writer(sink);
    // The entered rows: neither the header row nor the input row.
    for (int row = 1; row < pointRows - 1; ++row) {
        writer.addPointRow(tables.tryCellNumber(Table::Points, 1, row),
                           tables.tryCellNumber(Table::Points, 2, row),
                           tables.tryCellNumber(Table::Points, 3, row));
        rowDone(row);
    }
    for (int row = 1; row < lineRows - 1; ++row) {
        writer.addLineRow(tables.tryCellNumber(Table::Lines, 1, row),
                          tables.tryCellNumber(Table::Lines, 2, row));
        // Line rows count on from the point rows, so the progress does not fall back.
        rowDone(qint64{pointRows} + row);
    }
    writer.finish();
}

void saveTablesAsWavefront(const ObjectTables& tables, const QString& fileName) {
    platform::saveFileInPieces(
        fileName, [&](const platform::ByteSink& sink) { writeTablesAsWavefront(tables, sink); });
}

}  // namespace formats
