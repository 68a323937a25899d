#include "base/BlockList.h"
#include "formats/FirstEdges.h"
#include "formats/MergedPointNumbers.h"
#include "formats/WorkShares.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

using Edge = std::array<std::uint32_t, 2>;

// Random edges between point statements, few enough statements that pairs come again in
// both directions and edges from a point to itself are common; every fifth statement merged
// into an earlier point. The edges kept are those of the plain rule, from a list that fits
// one part of the sifting to lists of more than a hundred; one share after another, and in
// shares on two threads with parts of a few pairs, so that stretches and groups of parts meet
// everywhere.
TEST(FirstEdges, TheFirstOfEachPairStaysInOrderWithoutEdgesFromAPointToItself) {
    struct Case {
        std::uint32_t statements;
        std::size_t edges;
        bool merged;
    };
    for (const Case c : {Case{4, 12, false}, Case{60, 5'000, true}, Case{3'000, 200'000, false},
                         Case{3'000, 200'000, true}, Case{400'000, 1'000'000, true}}) {
        SCOPED_TRACE(testing::Message() << c.statements << " statements, " << c.edges << " edges"
                                        << (c.merged ? ", merged" : ""));
        // The merged statements, and the number of each statement by counting.
        std::vector<std::uint32_t> merged;
        std::vector<std::uint32_t> mergedInto;
        std::vector<std::uint32_t> numbers;
        std::uint32_t kept = 0;
        for (std::uint32_t i = 0; i < c.statements; ++i) {
            if (c.merged && i % 5 == 2) {
                merged.push_back(i);
                mergedInto.push_back(1 + i % kept);
                numbers.push_back(mergedInto.back());
            } else {
                numbers.push_back(++kept);
            }
        }
        const formats::MergedPointNumbers numberOf(c.statements, merged, mergedInto);

        std::mt19937 random(c.statements);
        std::uniform_int_distribution<std::uint32_t> statement(0, c.statements - 1);
        base::BlockList<Edge> edges;
        std::set<std::pair<std::uint32_t, std::uint32_t>> pairs;
        std::vector<Edge> expected;
        for (std::size_t k = 0; k < c.edges; ++k) {
            const Edge edge{statement(random), statement(random)};
            edges.push_back(edge);
            const std::uint32_t a = numbers[edge[0]];
            const std::uint32_t b = numbers[edge[1]];
            if (a != b && pairs.insert(std::minmax(a, b)).second) {
                expected.push_back({a, b});
            }
        }
        std::vector<Edge> statementEdges;
        for (std::size_t k = 0; k < edges.size(); ++k) {
            statementEdges.push_back(edges[k]);
        }
        for (const std::size_t partSize : {std::size_t{1} << 13, std::size_t{3}}) {
            SCOPED_TRACE(testing::Message() << "parts of " << partSize);
            for (const bool onTwoThreads : {false, true}) {
                SCOPED_TRACE(onTwoThreads ? "on two threads" : "one after another");
                base::BlockList<Edge> sifted;
                for (const Edge& edge : statementEdges) {
                    sifted.push_back(edge);
                }
                formats::WorkShares shares(onTwoThreads);
                ASSERT_EQ(formats::keepFirstEdges(sifted, numberOf, std::ref(shares), partSize),
                          expected.size());
                for (std::size_t k = 0; k < expected.size(); ++k) {
                    ASSERT_EQ(sifted[k], expected[k]) << k;
                }
            }
        }
    }
}

}  // namespace
