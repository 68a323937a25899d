#pragma once

// A write-only device that hands everything written to it to a ByteSink, so that Qt's writers
// (pictures, PDF pages) can write a file through FileSaving.

#include "platform/text/FileSaving.h"

#include <QIODevice>

#include <exception>

namespace platform {

class ByteSinkDevice : public QIODevice {
public:
    // Open for writing from the start; `sink` must outlive the device.
    explicit ByteSinkDevice(const ByteSink& sink);

    // Raises what the sink raised, if it raised: a writer that called it sees only a failed
    // write, since no exception may pass through Qt's own code.
    void raiseSinkError() const;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    const ByteSink& sink_;
    std::exception_ptr error_;
};

}  // namespace platform
