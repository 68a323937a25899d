#pragma once

// What long work learns of the user while it runs on a thread of its own (ProgressRunner):
// it tells how far it is, and sees whether the user called it off. Every member may be
// called from any thread.

#include <QtGlobal>

#include <atomic>

namespace platform {

class WorkProgress {
public:
    // Raised inside the work by checkCancelled; the runner catches it.
    struct Cancelled {};

    // Steps done of all the work's steps, in whatever unit suits the work.
    void report(qint64 done, qint64 total) noexcept;
    // Raises Cancelled once the user has called the work off.
    void checkCancelled() const;
    // The call a work's loop makes every so many steps.
    void step(qint64 done, qint64 total) {
        report(done, total);
        checkCancelled();
    }

    void cancel() noexcept;
    bool cancelled() const noexcept;
    // The share done, 0 to 1; 0 until the first report.
    double fraction() const noexcept;

private:
    std::atomic<qint64> done_{0};
    std::atomic<qint64> total_{0};
    std::atomic<bool> cancelled_{false};
};

}  // namespace platform
