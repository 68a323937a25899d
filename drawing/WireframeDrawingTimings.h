#pragma once

// How long big drawings took, per pixel of work, on one thread and in shares between threads: which
// is quicker on this machine now. Each way's figure follows its recent drawings; the slower way is
// tried again now and then, since the load of the machine changes. Standard library only.

#include <cstdint>

namespace drawing {

class WireframeDrawingTimings {
public:
    // One drawing's time in nanoseconds per pixel of work.
    void add(bool inShares, double nanosecondsPerPixel);
    // Whether the next big drawing goes in shares: the quicker way, or now and then the
    // other, and either until both have been timed.
    bool sharesQuicker();
    // The figure of the quicker way, once each way that may be taken has been timed; 0
    // before. For comparing this with another way of drawing.
    double quickest(bool sharesPossible) const;

private:
    double oneThread_ = 0.0;  // 0: not timed yet
    double shares_ = 0.0;
    std::uint32_t drawings_ = 0;
};

}  // namespace drawing
