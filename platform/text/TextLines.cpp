/*
 * Keeps lines as a row of packed blocks beside a parallel list of running line counts, so the last
 * count is the total and an index is found by binary search. Single lines go into one open block
 * that still changes, while whole blocks are taken in by pointer and close it. Loading packs
 * everything read into one block, and slicing can then hand that block out without copying. The
 * writing methods share one loop that gathers lines into large pieces and passes each to a
 * callback.
 */
#include "platform/text/TextLines.h"

#include "platform/text/Errors.h"
#include "platform/text/FileNames.h"
#include "platform/text/FileSaving.h"
#include "platform/text/LineReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <string>

namespace platform {

namespace {

// Bytes gathered before each write to the file.
constexpr std::size_t kWritePiece = 1 << 20;

}  // namespace

void TextLines::clear() {
    blocks_.clear();
    ends_.clear();
    // Must go together with the two lists: a block left open here would be in neither, and the
    // next append would raise the last count of an empty list.
    open_.reset();
}

PackedTexts& TextLines::openBlock() {
    if (!open_) {
        // Space in both lists and the block itself are obtained first, so running out of memory
        // cannot leave one list longer than the other.
        blocks_.reserve(blocks_.size() + 1);
        ends_.reserve(ends_.size() + 1);
        auto block = std::make_shared<PackedTexts>();
        // The new block starts with no lines, so its end equals the previous total; the caller
        // raises it after each text is added.
        ends_.push_back(count());
        blocks_.push_back(block);
        open_ = std::move(block);
    }
    return *open_;
}

void TextLines::append(const QString& line) {
    openBlock().append(line);
    ++ends_.back();
}

void TextLines::appendFileLine(std::string_view bytes) {
    openBlock().appendFileLine(bytes);
    ++ends_.back();
}

void TextLines::appendBlock(std::shared_ptr<const PackedTexts> block) {
    // Later single lines must start a new block behind this one, or they would land ahead of it.
    open_.reset();
    if (block->size() == 0) {
        return;
    }
    blocks_.reserve(blocks_.size() + 1);
    ends_.push_back(count() + block->size());
    blocks_.push_back(std::move(block));
}

std::size_t TextLines::blockOf(qsizetype index, qsizetype& first) const {
    // The first end greater than the index marks the block, which also passes over empty blocks.
    // With ends 3 and 8, index 2 gives block 0 and index 3 gives block 1 with first = 3.
    const auto k = static_cast<std::size_t>(std::upper_bound(ends_.begin(), ends_.end(), index) -
                                            ends_.begin());
    first = k == 0 ? 0 : ends_[k - 1];
    return k;
}

QString TextLines::at(qsizetype index) const {
    if (index < 0 || index >= count()) {
        throw ListIndexError(listIndexErrorMessage(index));
    }
    qsizetype first = 0;
    const std::size_t k = blockOf(index, first);
    return blocks_[k]->text(index - first);
}

std::shared_ptr<const PackedTexts> TextLines::slice(qsizetype first, qsizetype count) const {
    // Subtracting instead of adding first and count keeps a huge count from overflowing.
    if (first < 0 || count < 0 || count > this->count() - first) {
        throw ListIndexError(listIndexErrorMessage(std::max(first, this->count())));
    }
    if (count == 0) {
        return std::make_shared<PackedTexts>();
    }
    qsizetype blockFirst = 0;
    std::size_t k = blockOf(first, blockFirst);
    // The open block is never handed out, since later appends would change it under its holder.
    if (blockFirst == first && ends_[k] == first + count && blocks_[k] != open_) {
        return blocks_[k];
    }
    auto copy = std::make_shared<PackedTexts>();
    copy->reserve(count);
    for (qsizetype next = first; next < first + count; ++k) {
        // With ends 3 and 8, slice(2, 4) takes one line at offset 2 of block 0, then three from
        // the start of block 1.
        const qsizetype take = std::min(ends_[k], first + count) - next;
        copy->appendRange(*blocks_[k], next - blockFirst, take);
        next += take;
        blockFirst = ends_[k];
    }
    return copy;
}

void TextLines::loadFromDevice(QIODevice& device, qint64 maxLines) {
    TextLines read;
    if (maxLines != 0) {
        LineReader reader(device);
        auto block = std::make_shared<PackedTexts>();
        std::string_view line;
        // The limit is tested before reading, so no line beyond it is fetched.
        while ((maxLines < 0 || block->size() < maxLines) && reader.next(line)) {
            block->appendFileLine(line);
        }
        read.appendBlock(std::move(block));
    }
    *this = std::move(read);
}

void TextLines::loadFromFile(const QString& fileName, qint64 maxLines) {
    QFile file(fileName);
    openForReading(file);
    loadFromDevice(file, maxLines);
}

qint64 TextLines::countLines(QIODevice& device, qint64 limit) {
    qint64 count = 0;
    LineReader reader(device);
    std::string_view line;
    while (count < limit && reader.next(line)) {
        ++count;
    }
    return count;
}

void TextLines::openForReading(QFile& file) {
    // Only a regular file: a device or a pipe could deliver text without end.
    const QString name = file.fileName();
    if (!openRegularFileForReading(file)) {
        throw FileOpenError(fileOpenErrorMessage(name));
    }
}

template <class Write>
void TextLines::writeBytes(Write&& write, WorkProgress* progress) const {
    std::string piece;
    piece.reserve(kWritePiece + 64);
    qsizetype written = 0;
    for (const auto& block : blocks_) {
        for (qsizetype i = 0; i < block->size(); ++i) {
            block->appendUtf8To(i, piece);
            piece.append("\r\n", 2);
            if (piece.size() >= kWritePiece) {
                write(std::string_view(piece));
                piece.clear();
                if (progress != nullptr) {
                    // Counts the lines of finished blocks plus those done in this one.
                    progress->step(written + i + 1, count());
                }
            }
        }
        written += block->size();
    }
    if (!piece.empty()) {
        write(std::string_view(piece));
    }
}

QByteArray TextLines::toBytes() const {
    QByteArray bytes;
    writeBytes([&](std::string_view piece) {
        bytes.append(piece.data(), static_cast<qsizetype>(piece.size()));
    });
    return bytes;
}

void TextLines::writeTo(const ByteSink& sink, WorkProgress* progress) const {
    writeBytes(sink, progress);
}

void TextLines::saveToFile(const QString& fileName) const {
    saveFileInPieces(fileName, [this](const ByteSink& sink) { writeBytes(sink); });
}

}  // namespace platform
