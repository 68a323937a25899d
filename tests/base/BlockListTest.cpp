#include "base/BlockList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <utility>
#include <vector>

namespace {

// Blocks of 4, 8, 16, ...: a few values already span several blocks.
using SmallBlocks = base::BlockList<int, 4>;

std::vector<int> contents(const SmallBlocks& list) {
    std::vector<int> values;
    for (std::size_t i = 0; i < list.size(); ++i) {
        values.push_back(list[i]);
    }
    return values;
}

TEST(BlockList, KeepsAFrontOverwrittenInPlaceAndGrowsOnFromItsNewEnd) {
    // Cut inside the first block, at a block's end, at a block's start and inside a later one.
    for (const std::size_t keep : {0, 1, 4, 5, 12, 13, 20, 29, 30}) {
        SCOPED_TRACE(keep);
        SmallBlocks list;
        for (int value = 0; value < 30; ++value) {
            list.push_back(value);
        }
        // Every third value goes, as a filtering pass keeps the rest.
        std::vector<int> expected;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i] % 3 != 0) {
                expected.push_back(list[i]);
                list[kept++] = list[i];
            }
        }
        expected.resize(std::min(keep, expected.size()));
        list.shrinkTo(expected.size());
        EXPECT_EQ(contents(list), expected);

        for (int value = 100; value < 120; ++value) {
            list.push_back(value);
            expected.push_back(value);
        }
        EXPECT_EQ(contents(list), expected);
    }
}

TEST(BlockList, AppendsARunAcrossItsBlocksAsOneValueAtATime) {
    // Runs that fit the room left, fill it exactly or go over one or several block ends.
    for (const std::size_t before : {0, 1, 4, 11}) {
        for (const std::size_t run : {0, 1, 3, 5, 12, 41}) {
            SCOPED_TRACE(testing::Message() << before << " values, then a run of " << run);
            SmallBlocks list;
            std::vector<int> expected;
            for (std::size_t i = 0; i < before; ++i) {
                list.push_back(static_cast<int>(i));
                expected.push_back(static_cast<int>(i));
            }
            std::vector<int> values(run);
            for (std::size_t i = 0; i < run; ++i) {
                values[i] = static_cast<int>(1000 + i);
            }
            list.append(values.data(), values.size());
            expected.insert(expected.end(), values.begin(), values.end());
            list.push_back(-1);  // and grows on after the run
            expected.push_back(-1);
            EXPECT_EQ(contents(list), expected);
        }
    }
}

TEST(BlockList, GivesARangeAsTheRunsOfItsBlocksInOrder) {
    SmallBlocks list;
    for (int value = 0; value < 60; ++value) {
        list.push_back(value);
    }
    // Empty, within a block, from or to a block's end, over several blocks, the whole list.
    const std::pair<std::size_t, std::size_t> ranges[] = {{7, 7},  {5, 9},  {4, 12},
                                                          {3, 13}, {0, 60}, {27, 59}};
    for (const auto& [first, last] : ranges) {
        SCOPED_TRACE(testing::Message() << first << " to " << last);
        std::vector<int> seen;
        list.forEachRun(first, last, [&](int* from, int* to) {
            EXPECT_LT(from, to);
            seen.insert(seen.end(), from, to);
        });
        std::vector<int> expected(last - first);
        std::iota(expected.begin(), expected.end(), static_cast<int>(first));
        EXPECT_EQ(seen, expected);
    }
}

}  // namespace
