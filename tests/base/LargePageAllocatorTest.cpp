#include "base/LargePageAllocator.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

namespace {

using base::FirstTouch;

// Every way of backing gives memory of the whole size, around the large pages' 2 MiB and
// beyond several of them (where a dear first large page turns the rest to small pages), and
// takes it back; under the sanitizer a way that gave and took back differently fails.
TEST(LargePageAllocator, EveryWayGivesTheWholeSize) {
    constexpr std::size_t kLarge = std::size_t{2} << 20;
    for (const FirstTouch touch : {FirstTouch::OnWrite, FirstTouch::AtOnce, FirstTouch::InOrder}) {
        for (const std::size_t bytes : {std::size_t{1}, std::size_t{4095}, kLarge - 1, kLarge,
                                        kLarge + 1, 5 * kLarge + 4096}) {
            SCOPED_TRACE(testing::Message()
                         << static_cast<int>(touch) << ", " << bytes << " bytes");
            auto* data = static_cast<unsigned char*>(base::allocateLargePages(bytes, touch));
            std::memset(data, 0xA5, bytes);
            EXPECT_EQ(data[0], 0xA5);
            EXPECT_EQ(data[bytes / 2], 0xA5);
            EXPECT_EQ(data[bytes - 1], 0xA5);
            base::deallocateLargePages(data, bytes);
        }
    }
}

}  // namespace
