#pragma once

// What Open reads from a file and puts into the tables, whatever the file's format: the
// counts and lines of our own object file. A Wavefront file (WavefrontObjReader.h tells how
// a file shows itself as one) comes out as the object file of its points and lines would:
// R1 = points + 2, R2 = lines + 2, every cell a whole number as IntToStr writes it and the
// input rows empty, so that saving the tables in our format writes exactly that file.

#include "formats/ObjectFile.h"
#include "formats/WavefrontObjReader.h"
#include "platform/text/StringGridModel.h"
#include "platform/text/TextLines.h"
#include "platform/text/WorkProgress.h"

class QIODevice;

namespace formats {

struct OpenedFile {
    ObjectFileCounts counts;
    // The four counts, then the data cells of each table as one block.
    platform::TextLines lines;
};

// Reads the file from the device's current position in one pass. It touches nothing but the
// device and what it returns, so it may run on any thread. Raises what reading meets first:
// readObjectFileAfterFirstLine's errors for our own format, WavefrontError with the line for a
// Wavefront file, FileOpenError when the device fails, FileTooLargeError when memory runs out.
// Reports the bytes read to `progress` and stops with WorkProgress::Cancelled once it is
// called off. A Wavefront file is read with `thresholds`.
OpenedFile readFileToOpen(QIODevice& device, platform::WorkProgress* progress = nullptr,
                          const WavefrontThresholds& thresholds = {});

// Puts what readFileToOpen gave into the tables, as Open does: sizes, row labels, data cells;
// cells outside the new sizes keep their texts, hidden. When it fails (memory running out)
// both tables are as they were.
void installOpenedFile(const OpenedFile& file, platform::StringGridModel& points,
                       platform::StringGridModel& lineTable);

}  // namespace formats
