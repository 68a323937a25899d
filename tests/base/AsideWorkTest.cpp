#include "base/AsideWork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <string>

namespace {

using base::AsideWork;

TEST(AsideWork, GivesTheResultOrRaisesWhatTheWorkRaised) {
    AsideWork<std::string> result([] { return std::string("done"); });
    EXPECT_EQ(result.get(), "done");
    AsideWork<int> failing([]() -> int { throw std::runtime_error("failed"); });
    EXPECT_THROW(failing.get(), std::runtime_error);
}

// Work its thread has begun is not taken back: get() waits for it, and so does the end of the
// AsideWork, so that the work never outlives what it reads.
TEST(AsideWork, WorkBegunOnItsThreadIsAwaited) {
    std::promise<void> begun;
    std::promise<void> mayEnd;
    std::shared_future<void> ending = mayEnd.get_future().share();
    std::atomic<int> ended = 0;
    {
        AsideWork<int> work([&] {
            begun.set_value();
            ending.wait();
            ++ended;
            return 7;
        });
        begun.get_future().wait();
        EXPECT_FALSE(work.takeBack());
        mayEnd.set_value();
        EXPECT_EQ(work.get(), 7);
    }
    EXPECT_EQ(ended, 1);

    std::promise<void> begunAgain;
    std::promise<void> mayEndAgain;
    {
        AsideWork<void> work([&] {
            begunAgain.set_value();
            mayEndAgain.get_future().wait();
            ++ended;
        });
        begunAgain.get_future().wait();
        mayEndAgain.set_value();
    }
    EXPECT_EQ(ended, 2);  // its end waited for the work
}

// Taken back, the work never runs, whenever its thread comes.
TEST(AsideWork, WorkTakenBackNeverRuns) {
    std::atomic<int> runs = 0;
    for (int i = 0; i < 200; ++i) {
        AsideWork<void> work([&runs] { ++runs; });
        if (work.takeBack()) {
            continue;
        }
        work.get();
        --runs;  // it ran, once
    }
    EXPECT_EQ(runs, 0);
}

}  // namespace
