#include "platform/JpegDecoder.h"

#include "platform/text/Errors.h"

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first

#include <jpeglib.h>

namespace platform {

namespace {

// Pictures larger than this are refused before any memory is taken for them.
constexpr long long kMaxPixels = 64LL * 1024 * 1024;

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg calls this on a fatal error and expects it not to return.
extern "C" void leaveOnError(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

// Warnings (such as a premature end of data, filled with grey) are not shown on stderr.
extern "C" void ignoreMessage(j_common_ptr /*info*/, int /*level*/) {}

struct Decoding {
    jpeg_decompress_struct info;
    ErrorManager errors;
    const unsigned char* data;
    unsigned long size;
    unsigned char* pixels;
    long long bytesPerLine;
};

// The steps that call libjpeg. Their frames hold only trivially destructible objects, so
// the longjmp of an error may leave them; no C++ object is skipped over.
void readHeader(Decoding& d) {
    jpeg_mem_src(&d.info, d.data, d.size);
    jpeg_read_header(&d.info, TRUE);
    d.info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&d.info);
}

void readLines(Decoding& d) {
    while (d.info.output_scanline < d.info.output_height) {
        JSAMPROW row = d.pixels + static_cast<long long>(d.info.output_scanline) * d.bytesPerLine;
        jpeg_read_scanlines(&d.info, &row, 1);
    }
    jpeg_finish_decompress(&d.info);
}

// Runs one step; false when libjpeg reported a fatal error during it.
bool guardedStep(Decoding& d, void (*stepFunction)(Decoding&)) {
    if (setjmp(d.errors.jump) != 0) {
        return false;
    }
    stepFunction(d);
    return true;
}

[[noreturn]] void fail(Decoding& d) {
    const QString reason = QString::fromUtf8(d.errors.message);
    jpeg_destroy_decompress(&d.info);
    throw Error(QStringLiteral("Das JPEG-Bild kann nicht gelesen werden: %1").arg(reason));
}

}  // namespace

QImage JpegDecoder::decode(const QByteArray& data) {
    Decoding d{};
    d.info.err = jpeg_std_error(&d.errors.base);
    d.errors.base.error_exit = leaveOnError;
    d.errors.base.emit_message = ignoreMessage;
    d.data = reinterpret_cast<const unsigned char*>(data.constData());
    d.size = static_cast<unsigned long>(data.size());
    // Even setting up may fail (a library mismatch, no memory): that too must land here.
    if (!guardedStep(d, [](Decoding& step) { jpeg_create_decompress(&step.info); })) {
        fail(d);
    }

    if (data.isEmpty()) {
        qstrncpy(d.errors.message, "keine Daten", sizeof d.errors.message);
        fail(d);
    }
    if (!guardedStep(d, readHeader)) {
        fail(d);
    }
    const long long width = d.info.output_width;
    const long long height = d.info.output_height;
    if (d.info.output_components != 3 || width * height > kMaxPixels) {
        qstrncpy(d.errors.message, "Bildgröße oder Format nicht unterstützt",
                 sizeof d.errors.message);
        fail(d);
    }
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB888);
    if (image.isNull()) {
        qstrncpy(d.errors.message, "zu wenig Speicher", sizeof d.errors.message);
        fail(d);
    }
    d.pixels = image.bits();
    d.bytesPerLine = image.bytesPerLine();
    if (!guardedStep(d, readLines)) {
        fail(d);
    }
    jpeg_destroy_decompress(&d.info);
    return image;
}

}  // namespace platform
