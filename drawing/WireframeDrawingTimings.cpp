#include "drawing/WireframeDrawingTimings.h"

#include <algorithm>

namespace drawing {

namespace {

// Each new time counts this much in a way's figure: a few drawings outweigh old ones.
constexpr double kNewWeight = 0.25;
// Every this many big drawings, the slower way is timed again.
constexpr std::uint32_t kRetryEvery = 32;

}  // namespace

void WireframeDrawingTimings::add(bool inShares, double nanosecondsPerPixel) {
    double& figure = inShares ? shares_ : oneThread_;
    figure =
        figure == 0.0 ? nanosecondsPerPixel : figure + kNewWeight * (nanosecondsPerPixel - figure);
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
