#pragma once

// The shares of one piece of work, run on the caller's thread and, for big work, on one
// helper thread beside it: the reading of a big file uses two cores, no more.

#include "base/Cores.h"
#include "base/HelperThreads.h"

#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>

namespace formats {

class WorkShares {
public:
    // With a helper thread when `big` and the process may run on more than one core.
    explicit WorkShares(bool big = false) {
        if (big && base::usableCores() > 1) {
            helper_.emplace(1);
        }
    }

    // share(0) .. share(count - 1), each once, some perhaps on the helper; returns when all
    // are done, and then raises the first error a share raised.
    void operator()(std::size_t count, const std::function<void(std::size_t)>& share) {
        if (!helper_ || helper_->count() == 0 || count < 2) {
            for (std::size_t i = 0; i < count; ++i) {
                share(i);
            }
            return;
        }
        std::mutex mutex;
        std::exception_ptr error;
        helper_->run(count, [&](std::size_t i, int) {
            try {
                share(i);
            } catch (...) {
                const std::lock_guard lock(mutex);
                if (!error) {
                    error = std::current_exception();
                }
            }
        });
        if (error) {
            std::rethrow_exception(error);
        }
    }

private:
    std::optional<base::HelperThreads> helper_;
};

}  // namespace formats
