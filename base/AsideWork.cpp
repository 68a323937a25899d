#include "base/AsideWork.h"

#include <chrono>
#include <new>
#include <system_error>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif
#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#endif

namespace base {

namespace {

// How long a thread looks for a change before it sleeps: about the time between two pieces
// when the caller only reads on in between. Waking from sleep costs tens of microseconds,
// more in a virtual machine.
constexpr auto kAwake = std::chrono::milliseconds(10);

inline void pause() {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#else
    std::this_thread::yield();
#endif
}

// Waits until `state` is no longer `value`, looking for a while before sleeping; the state
// it then holds.
int waitWhile(std::atomic<int>& state, int value) {
    const auto until = std::chrono::steady_clock::now() + kAwake;
    int now = state.load(std::memory_order_acquire);
    for (unsigned looks = 1; now == value; ++looks) {
        if (looks % 64 == 0 && std::chrono::steady_clock::now() > until) {
            state.wait(value, std::memory_order_acquire);
        } else {
            pause();
        }
        now = state.load(std::memory_order_acquire);
    }
    return now;
}

// Keeps the calling thread off `cpu`, when the process may run elsewhere. A thread that looks
// for work without sleeping never passes through the placement a waking thread gets: started
// on its starter's core, it may share that core with it for tens of milliseconds while
// another stays idle.
void keepOff(int cpu) {
#if defined(__linux__)
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (cpu < 0 || cpu >= CPU_SETSIZE ||
        pthread_getaffinity_np(pthread_self(), sizeof allowed, &allowed) != 0 ||
        !CPU_ISSET(cpu, &allowed) || CPU_COUNT(&allowed) < 2) {
        return;
    }
    CPU_CLR(cpu, &allowed);
    pthread_setaffinity_np(pthread_self(), sizeof allowed, &allowed);  // only advice
#else
    (void)cpu;
#endif
}

int currentCpu() {
#if defined(__linux__)
    return sched_getcpu();
#else
    return -1;
#endif
}

}  // namespace

AsideWork::AsideWork() {
    try {
        thread_ = std::thread([this, starter = currentCpu()] {
            keepOff(starter);
            serve();
        });
    } catch (const std::system_error&) {
        // no thread to be had: every piece is done by get()
    } catch (const std::bad_alloc&) {
    }
}

AsideWork::~AsideWork() {
    if (!thread_.joinable()) {
        return;
    }
    claim();
    waitWhile(state_, Running);
    state_.store(Stopping, std::memory_order_release);
    state_.notify_all();
    thread_.join();
}

void AsideWork::start(std::function<void()> work) {
    work_ = std::move(work);
    error_ = nullptr;
    state_.store(Offered, std::memory_order_release);
    state_.notify_all();
}

bool AsideWork::takeBack() {
    return claim();
}

void AsideWork::get() {
    if (claim()) {
        work_();
        return;
    }
    waitWhile(state_, Running);
    state_.store(Idle, std::memory_order_relaxed);
    if (error_) {
        std::rethrow_exception(std::exchange(error_, nullptr));
    }
}

void AsideWork::serve() {
    for (;;) {
        int state = state_.load(std::memory_order_acquire);
        while (state != Offered && state != Stopping) {
            state = waitWhile(state_, state);
        }
        if (state == Stopping) {
            return;
        }
        if (!state_.compare_exchange_strong(state, Running, std::memory_order_acq_rel)) {
            continue;  // taken back
        }
        try {
            work_();
        } catch (...) {
            error_ = std::current_exception();
        }
        state_.store(Done, std::memory_order_release);
        state_.notify_all();
    }
}

}  // namespace base
