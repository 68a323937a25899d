/*
 * Spreads the numbered parts of a job over the caller and a fixed set of threads. run() publishes
 * the job under the mutex, then it and the serve() loops claim part numbers from one atomic word
 * through take(), and run() waits until the finished counts reach the total. Calls to run() must
 * not overlap, since each overwrites the previous job's fields.
 */
#include "base/HelperThreads.h"

#include <algorithm>
#include <new>
#include <system_error>

namespace base {

namespace {

// The low bits of next_ hold the next part, the upper 40 the job: job 3 with part 5 next is 3 *
// 2^24 + 5. A job needs fewer than 2^24 parts.
constexpr int kPartBits = 24;
constexpr std::uint64_t kPartMask = (std::uint64_t{1} << kPartBits) - 1;

}  // namespace

HelperThreads::HelperThreads(int count, std::chrono::microseconds lookBeforeSleeping)
    : lookBeforeSleeping_(lookBeforeSleeping) {
    // Room first: a list growing after a thread has started could throw past a running thread.
    threads_.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        try {
            const int thread = i + 1;
            threads_.emplace_back([this, thread] { serve(thread); });
        } catch (const std::system_error&) {
            break;  // fewer helpers, or none: the caller does the rest
        } catch (const std::bad_alloc&) {
            break;
        }
    }
}

HelperThreads::~HelperThreads() {
    {
        // Set under the lock, so a helper between testing the condition and sleeping cannot miss
        // the wake-up.
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) {
        thread.join();
    }
}

std::size_t HelperThreads::take(std::uint64_t job, std::size_t parts) {
    std::uint64_t next = next_.load(std::memory_order_acquire);
    for (;;) {
        if ((next >> kPartBits) != (job & (~std::uint64_t{0} >> kPartBits)) ||
            (next & kPartMask) >= parts) {
            return parts;
        }
        // A failed exchange reloads `next`, so job and bound are checked again.
        if (next_.compare_exchange_weak(next, next + 1, std::memory_order_acq_rel)) {
            return static_cast<std::size_t>(next & kPartMask);
        }
    }
}

void HelperThreads::run(std::size_t parts, const std::function<void(std::size_t, int)>& part) {
    std::uint64_t job = 0;
    {
        const std::lock_guard lock(mutex_);
        job = ++job_;
        parts_ = parts;
        part_ = &part;
        // No addition from the previous job can follow this reset: its run() returned only once
        // every part was counted, and a helper that took none adds nothing.
        done_.store(0, std::memory_order_relaxed);
        next_.store(job << kPartBits, std::memory_order_release);
    }
    wake_.notify_all();
    std::uint64_t mine = 0;
    for (std::size_t i = take(job, parts); i < parts; i = take(job, parts)) {
        part(i, 0);
        ++mine;
    }
    // Only parts a helper has taken remain, and it is working on them.
    std::uint64_t done = done_.fetch_add(mine, std::memory_order_acq_rel) + mine;
    while (done < parts) {
        done_.wait(done, std::memory_order_acquire);
        done = done_.load(std::memory_order_acquire);
    }
}

void HelperThreads::serve(int thread) {
    std::uint64_t seen = 0;
    for (;;) {
        std::uint64_t job = 0;
        std::size_t parts = 0;
        const std::function<void(std::size_t, int)>* part = nullptr;
        const auto until = std::chrono::steady_clock::now() + lookBeforeSleeping_;
        while ((next_.load(std::memory_order_acquire) >> kPartBits) ==
                   (seen & (~std::uint64_t{0} >> kPartBits)) &&
               std::chrono::steady_clock::now() < until) {
        }
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || job_ != seen; });
            if (stopping_) {
                return;
            }
            seen = job = job_;
            parts = parts_;
            // May point to a finished job's function, so it is called only after take() gives a
            // part, which keeps that run() from returning.
            part = part_;
        }
        std::uint64_t mine = 0;
        for (std::size_t i = take(job, parts); i < parts; i = take(job, parts)) {
            (*part)(i, thread);
            ++mine;
        }
        if (mine > 0) {
            done_.fetch_add(mine, std::memory_order_acq_rel);
            done_.notify_all();
        }
    }
}

}  // namespace base
