#include "base/HelperThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <thread>
#include <vector>

using base::HelperThreads;

// Every part of every job runs exactly once, on a thread numbered from 0 (the caller) to the
// number of helpers, and all of a job's parts have run when run() returns: with no helper,
// one, or more than the cores, for jobs of no part to many, some of whose parts take long
// enough for the others to be taken meanwhile.
TEST(HelperThreads, EveryPartRunsOnceBeforeRunReturns) {
    for (const int helperCount : {0, 1, 3}) {
        SCOPED_TRACE(testing::Message() << helperCount << " helpers");
        HelperThreads helpers(helperCount);
        EXPECT_EQ(helpers.count(), helperCount);
        for (std::size_t job = 0; job < 300; ++job) {
            const std::size_t parts = job % 7 == 0 ? 0 : job % 13;
            std::vector<std::atomic<int>> runs(parts);
            std::atomic<bool> threadsKnown{true};
            helpers.run(parts, [&](std::size_t part, int thread) {
                if (thread < 0 || thread > helperCount) {
                    threadsKnown = false;
                }
                if (part == job % 5) {
                    std::this_thread::sleep_for(std::chrono::microseconds(50));
                }
                runs[part].fetch_add(1, std::memory_order_relaxed);
            });
            ASSERT_TRUE(threadsKnown) << "job " << job;
            for (std::size_t part = 0; part < parts; ++part) {
                ASSERT_EQ(runs[part].load(), 1) << "job " << job << ", part " << part;
            }
        }
    }
}
