#include "drawing/WireframeDrawingTimings.h"

#include <algorithm>

namespace drawing {

namespace {

// Each new time counts this much in a way's figure: a few drawings outweigh old ones. A
// quicker time counts more: a slow one may be a core taken away for a moment, and the way
// not taken is timed only now and then.
constexpr double kNewWeight = 0.25;
constexpr double kQuickerWeight = 0.5;
// Every this many big drawings, the slower way is timed again.
constexpr std::uint32_t kRetryEvery = 128;

}  // namespace

void WireframeDrawingTimings::add(bool inShares, double nanosecondsPerPixel) {
    double& figure = inShares ? shares_ : oneThread_;
    const double weight = nanosecondsPerPixel < figure ? kQuickerWeight : kNewWeight;
    figure = figure == 0.0 ? nanosecondsPerPixel : figure + weight * (nanosecondsPerPixel - figure);
}

bool WireframeDrawingTimings::sharesQuicker() {
    ++drawings_;
    if (oneThread_ == 0.0) {
        return false;
    }
    if (shares_ == 0.0) {
        return true;
    }
    const bool quicker = shares_ < oneThread_;
    return drawings_ % kRetryEvery == 0 ? !quicker : quicker;
}

double WireframeDrawingTimings::quickest(bool sharesPossible) const {
    if (!sharesPossible) {
        return oneThread_;
    }
    return oneThread_ == 0.0 || shares_ == 0.0 ? 0.0 : std::min(oneThread_, shares_);
}

}  // namespace drawing
