#pragma once

#include <QByteArray>
#include <QImage>

namespace platform {

// Decodes a JPEG held in memory with libjpeg into a 24-bit RGB image. Data that libjpeg
// cannot decode (not a JPEG, corrupt, an unsupported colour space, absurd dimensions)
// raises platform::Error; it never aborts the program.
class JpegDecoder {
public:
    static QImage decode(const QByteArray& data);
};

}  // namespace platform
