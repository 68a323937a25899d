#include "base/Cores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include <sched.h>

namespace {

// The affinity mask of the calling thread, set back when the test ends.
class KeptMask {
public:
    KeptMask() { sched_getaffinity(0, sizeof saved_, &saved_); }
    ~KeptMask() { sched_setaffinity(0, sizeof saved_, &saved_); }
    KeptMask(const KeptMask&) = delete;
    KeptMask& operator=(const KeptMask&) = delete;

    const cpu_set_t& saved() const { return saved_; }

private:
    cpu_set_t saved_;
};

}  // namespace

// With one core allowed, or the first two, the count follows the mask, not the machine.
TEST(Cores, CountTheCoresOfTheAffinityMask) {
    const KeptMask mask;
    const int all = CPU_COUNT(&mask.saved());
    EXPECT_EQ(base::usableCores(), all);
    for (const int wanted : {1, 2}) {
        SCOPED_TRACE(testing::Message() << wanted << " of " << all << " cores");
        ASSERT_TRUE(base::keepToCores(wanted));
        EXPECT_EQ(base::usableCores(), std::min(wanted, all));
        ASSERT_EQ(sched_setaffinity(0, sizeof mask.saved(), &mask.saved()), 0);
    }
    EXPECT_EQ(base::usableCores(), all);
}

// A thread started under a narrowed mask counts the cores of that mask too.
TEST(Cores, AThreadStartedUnderANarrowedMaskSeesIt) {
    const KeptMask mask;
    ASSERT_TRUE(base::keepToCores(1));
    int seen = 0;
    std::thread([&seen] { seen = base::usableCores(); }).join();
    EXPECT_EQ(seen, 1);
}

TEST(Cores, NoCoreIsNoMask) {
    const KeptMask mask;
    EXPECT_FALSE(base::keepToCores(0));
    EXPECT_EQ(base::usableCores(), CPU_COUNT(&mask.saved()));
}
