#include "base/AsideWork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>

namespace {

using base::AsideWork;

// Piece after piece on the one thread: each runs once, whether the thread or get() does it,
// and a piece that raised leaves the thread serving the next.
TEST(AsideWork, RunsEachPieceOnceAndRaisesWhatItRaised) {
    AsideWork aside;
    int sum = 0;
    for (int i = 1; i <= 300; ++i) {
        aside.start([&sum, i] { sum += i; });
        aside.get();
    }
    EXPECT_EQ(sum, 300 * 301 / 2);
    aside.start([] { throw std::runtime_error("failed"); });
    EXPECT_THROW(aside.get(), std::runtime_error);
    bool ran = false;
    aside.start([&ran] { ran = true; });
    aside.get();
    EXPECT_TRUE(ran);
}

// Taken back, a piece never runs, whenever the thread comes to it; one not taken back runs
// once.
TEST(AsideWork, APieceTakenBackNeverRuns) {
    AsideWork aside;
    std::atomic<int> runs = 0;
    for (int i = 0; i < 2000; ++i) {
        aside.start([&runs] { ++runs; });
        if (aside.takeBack()) {
            continue;
        }
        aside.get();
        --runs;  // it ran, once
    }
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(aside.takeBack());  // nothing is offered after the last
}

// A piece the thread has begun is not taken back: get() waits for it, and so does the end of
// the AsideWork, so that no piece outlives what it reads.
TEST(AsideWork, APieceBegunIsAwaited) {
    std::promise<void> begun;
    std::promise<void> mayEnd;
    std::shared_future<void> ending = mayEnd.get_future().share();
    std::promise<void> begunAgain;
    std::promise<void> mayEndAgain;
    std::shared_future<void> endingAgain = mayEndAgain.get_future().share();
    std::atomic<int> ended = 0;
    {
        AsideWork aside;
        aside.start([&] {
            begun.set_value();
            ending.wait();
            ++ended;
        });
        begun.get_future().wait();
        EXPECT_FALSE(aside.takeBack());
        mayEnd.set_value();
        aside.get();
        EXPECT_EQ(ended, 1);

        aside.start([&] {
            begunAgain.set_value();
            endingAgain.wait();
            ++ended;
        });
        begunAgain.get_future().wait();
        mayEndAgain.set_value();
    }
    EXPECT_EQ(ended, 2);  // its end waited for the piece
}

}  // namespace
