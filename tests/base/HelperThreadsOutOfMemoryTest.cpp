// The helpers when memory runs out while they start. This program replaces the global
// allocation functions so that one allocation of the test's choice fails.

#include "base/HelperThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

using base::HelperThreads;

namespace {

// Allocations that succeed before the next one fails; negative: none fails.
std::atomic<int> allocationsBeforeFailure{-1};

}  // namespace

void* operator new(std::size_t size) {
    if (allocationsBeforeFailure.load() == 0) {
        allocationsBeforeFailure = -1;
        throw std::bad_alloc();
    }
    if (allocationsBeforeFailure.load() > 0) {
        --allocationsBeforeFailure;
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

// What operator new above took from malloc goes back to free.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

// Wherever the allocation fails, the helpers either fail whole, before any thread runs, or
// start fewer threads that do their parts and stop: never a running thread left behind,
// which ends the program.
TEST(HelperThreadsOutOfMemory, AFailedAllocationLeavesFewerHelpersOrNone) {
    for (int before = 0; before < 12; ++before) {
        SCOPED_TRACE(testing::Message() << before << " allocations before the failure");
        std::vector<std::atomic<int>> runs(40);
        try {
            allocationsBeforeFailure = before;
            HelperThreads helpers(4);
            allocationsBeforeFailure = -1;
            EXPECT_LE(helpers.count(), 4);
            helpers.run(runs.size(), [&](std::size_t part, int) { ++runs[part]; });
        } catch (const std::bad_alloc&) {
            allocationsBeforeFailure = -1;
            continue;
        }
        for (const std::atomic<int>& count : runs) {
            EXPECT_EQ(count.load(), 1);
        }
    }
}
