#pragma once

// Work handed to a thread of its own, which the thread that needs its result takes back and
// does itself when that thread has not begun it yet: on a busy machine the other thread may
// wait long for a core, and waiting for it would leave this one idle.

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>

namespace base {

template <class Result>
class AsideWork {
public:
    // Starts the work on a thread of its own, when one is to be had; else it waits for get().
    explicit AsideWork(std::function<Result()> work)
        : state_(std::make_shared<State>(std::move(work))) {
        try {
            std::thread([state = state_] {
                if (state->claim(true)) {
                    state->run();
                }
            }).detach();
        } catch (const std::system_error&) {
            // no thread to be had: done by get()
        }
    }
    AsideWork(const AsideWork&) = delete;
    AsideWork& operator=(const AsideWork&) = delete;
    // Waits for work begun on its thread; work not begun never runs.
    ~AsideWork() {
        if (!state_->claim() && state_->aside) {
            state_->wait();
        }
    }

    // Whether the work had not begun, which it now never will.
    bool takeBack() { return state_->claim(); }

    // The work's result, done here when it had not begun; raises what it raised. Once only,
    // and not after takeBack().
    Result get() {
        if (state_->claim()) {
            state_->run();
        } else {
            state_->wait();
        }
        if (state_->error) {
            std::rethrow_exception(state_->error);
        }
        if constexpr (!std::is_void_v<Result>) {
            return std::move(*state_->result);
        }
    }

private:
    struct State {
        explicit State(std::function<Result()> w) : work(std::move(w)) {}

        // Whether the caller is the first to claim the work, which is then its to do.
        bool claim(bool onItsThread = false) {
            const std::lock_guard lock(mutex);
            if (claimed) {
                return false;
            }
            claimed = true;
            aside = onItsThread;
            return true;
        }
        void run() {
            try {
                if constexpr (std::is_void_v<Result>) {
                    work();
                } else {
                    result.emplace(work());
                }
            } catch (...) {
                error = std::current_exception();
            }
            const std::lock_guard lock(mutex);
            done = true;
            doneChanged.notify_all();
        }
        void wait() {
            std::unique_lock lock(mutex);
            doneChanged.wait(lock, [this] { return done; });
        }

        std::function<Result()> work;
        std::mutex mutex;
        std::condition_variable doneChanged;
        bool claimed = false;
        bool aside = false;  // claimed by its own thread, set before any other claim returns
        bool done = false;
        std::conditional_t<std::is_void_v<Result>, bool, std::optional<Result>> result{};
        std::exception_ptr error;
    };

    std::shared_ptr<State> state_;
};

}  // namespace base
