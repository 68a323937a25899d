/*
 * Forwards each write to the sink and holds back the first exception it throws. Qt sees only a
 * failed write, so the caller must call raiseSinkError after writing to learn the cause.
 */
#include "platform/text/ByteSinkDevice.h"

#include <string_view>

namespace platform {

ByteSinkDevice::ByteSinkDevice(const ByteSink& sink) : sink_(sink) {
    // Unbuffered, so no data waits in QIODevice for a later flush.
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

void ByteSinkDevice::raiseSinkError() const {
    if (error_) {
        std::rethrow_exception(error_);
    }
}

qint64 ByteSinkDevice::readData(char* /*data*/, qint64 /*maxSize*/) {
    return -1;
}

qint64 ByteSinkDevice::writeData(const char* data, qint64 size) {
    if (error_) {
        return -1;  // the first failure stands; nothing after it is written
    }
    try {
        sink_(std::string_view(data, static_cast<std::size_t>(size)));
    } catch (...) {
        error_ = std::current_exception();
        return -1;
    }
    return size;
}

}  // namespace platform
