#pragma once

// Threads that help a caller with the parts of a job while it works on them too. Each part
// runs once, on whichever thread takes it first, and run() returns only when every part is
// done, so no helper touches a job after its call. A helper that is slow to wake (the cores
// busy elsewhere) costs no waiting: the caller takes the parts it has not taken.
// Standard library only.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace base {

class HelperThreads {
public:
    // Starts `count` threads, as many as the system gives (perhaps none). After a job each
    // looks for the next one for `lookBeforeSleeping` before it sleeps: for a caller whose
    // jobs follow closely, a wake-up can cost more than a part.
    explicit HelperThreads(int count,
                           std::chrono::microseconds lookBeforeSleeping = std::chrono::microseconds{
                               0});
    ~HelperThreads();
    HelperThreads(const HelperThreads&) = delete;
    HelperThreads& operator=(const HelperThreads&) = delete;

    int count() const { return static_cast<int>(threads_.size()); }
    // part(0, thread) ... part(parts - 1, thread), each once, here (thread 0) and on the
    // helpers (threads 1 to count()).
    void run(std::size_t parts, const std::function<void(std::size_t, int)>& part);

private:
    void serve(int thread);
    // The number of an untaken part of job `job`, or `parts` when none is left or another
    // job has begun.
    std::size_t take(std::uint64_t job, std::size_t parts);

    std::mutex mutex_;
    std::condition_variable wake_;
    // Under mutex_: the latest job's number, its size and its parts.
    bool stopping_ = false;
    std::uint64_t job_ = 0;
    std::size_t parts_ = 0;
    const std::function<void(std::size_t, int)>* part_ = nullptr;
    // The latest job's number and its next untaken part, one word so that a helper still on
    // an earlier job cannot take a part of this one.
    std::atomic<std::uint64_t> next_{0};
    std::atomic<std::uint64_t> done_{0};
    std::chrono::microseconds lookBeforeSleeping_;
    std::vector<std::thread> threads_;
};

}  // namespace base
