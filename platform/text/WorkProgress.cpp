#include "platform/text/WorkProgress.h"

#include <algorithm>

namespace platform {

void WorkProgress::report(qint64 done, qint64 total) noexcept {
    total_.store(total, std::memory_order_relaxed);
    done_.store(done, std::memory_order_relaxed);
}

void WorkProgress::checkCancelled() const {
    if (cancelled()) {
        throw Cancelled{};
    }
}

void WorkProgress::cancel() noexcept {
    cancelled_.store(true);
}

bool WorkProgress::cancelled() const noexcept {
    return cancelled_.load();
}

double WorkProgress::fraction() const noexcept {
    const qint64 total = total_.load(std::memory_order_relaxed);
    const qint64 done = done_.load(std::memory_order_relaxed);
    // The two are read apart: a report between them may leave done beyond total for a moment.
    return total <= 0
               ? 0.0
               : std::clamp(static_cast<double>(done) / static_cast<double>(total), 0.0, 1.0);
}

}  // namespace platform
