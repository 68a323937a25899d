#pragma once

// Work handed to a thread beside the caller, piece after piece, each of which the caller takes
// back and does itself when the thread has not begun it: on a busy machine the thread may
// wait long for a core, and waiting for it would leave the caller idle. The thread is kept
// for all the pieces: one started for each may not be running yet when the caller is done
// with its own part (starting one costs a millisecond on some systems); this one stays awake
// a little after each piece, so that the next is begun at once. Standard library and, on
// Linux, the C library.

#include <atomic>
#include <exception>
#include <functional>
#include <thread>

namespace base {

class AsideWork {
public:
    // Starts the thread, when one is to be had; else every piece is the caller's.
    AsideWork();
    ~AsideWork();
    AsideWork(const AsideWork&) = delete;
    AsideWork& operator=(const AsideWork&) = delete;

    // Hands the thread `work`, which it begins when it is free. One piece at a time: the next
    // only after takeBack() gave true or get() returned or raised.
    void start(std::function<void()> work);

    // Whether the piece had not begun, which it now never will.
    bool takeBack();

    // Done here when it had not begun, else waited for; raises what it raised.
    void get();

private:
    enum State : int { Idle, Offered, Running, Done, Stopping };

    void serve();
    // Whether the caller took the offered piece away from the thread.
    bool claim() {
        int offered = Offered;
        return state_.compare_exchange_strong(offered, Idle, std::memory_order_acq_rel);
    }

    std::atomic<int> state_{Idle};
    std::function<void()> work_;
    std::exception_ptr error_;
    std::thread thread_;
};

}  // namespace base
