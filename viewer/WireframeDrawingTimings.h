#pragma once

// How long big drawings took, per pixel of work, on one thread and in bands: which is
// quicker on this machine now. Each way's figure follows its recent drawings; the slower way
// is tried again now and then, since the load of the machine changes. Standard library only.

#include <cstdint>

namespace viewer {

class WireframeDrawingTimings {
public:
    // One drawing's time in nanoseconds per pixel of work.
    void add(bool inBands, double nanosecondsPerPixel);
    // Whether the next big drawing goes in bands: the quicker way, or now and then the other,
    // and either until both have been timed.
    bool bandsQuicker();

private:
    double oneThread_ = 0.0;  // 0: not timed yet
    double bands_ = 0.0;
    std::uint32_t drawings_ = 0;
};

}  // namespace viewer
