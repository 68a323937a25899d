#pragma once

// The number each point statement of a Wavefront file became once equal points merged: a
// statement whose point is met for the first time takes the next number (1, 2, ... in file
// order), any other the number of the first statement with its point. Only the statements
// that merged are kept, with a count of them before every 64 statements: a number costs a
// look into a few hundred kilobytes where a number a statement would miss the cache.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace formats {

class MergedPointNumbers {
public:
    // No statement merged: statement i is point i + 1.
    MergedPointNumbers() = default;

    // Of `statements` point statements, `merged` (ascending) merged into earlier ones, the
    // k-th of them into the point numbered numbers[k].
    MergedPointNumbers(std::size_t statements, const std::vector<std::uint32_t>& merged,
                       std::vector<std::uint32_t> numbers)
        : numbers_(std::move(numbers)) {
        if (merged.empty()) {
            return;
        }
        const std::size_t words = (statements + 63) / 64;
        words_.assign(words, {});
        for (const std::uint32_t statement : merged) {
            words_[statement / 64].bits |= std::uint64_t{1} << (statement % 64);
        }
        std::uint32_t count = 0;
        for (Word& word : words_) {
            word.before = count;
            count += static_cast<std::uint32_t>(std::popcount(word.bits));
        }
    }

    bool anyMerged() const { return !numbers_.empty(); }

    // Asks the memory ahead for what operator() reads for the statement: read at random, the
    // words miss the cache.
    void prefetch(std::uint32_t statement) const {
        if (!words_.empty()) {
            __builtin_prefetch(&words_[statement / 64]);
        }
    }

    // The 1-based number of the point that the 0-based point statement became.
    std::uint32_t operator()(std::uint32_t statement) const {
        if (numbers_.empty()) {
            return statement + 1;
        }
        const Word& word = words_[statement / 64];
        const std::uint64_t bit = std::uint64_t{1} << (statement % 64);
        const std::uint32_t mergedBefore = word.before + ones(word.bits & (bit - 1));
        return (word.bits & bit) != 0 ? numbers_[mergedBefore] : statement + 1 - mergedBefore;
    }

private:
    // std::popcount without a popcount instruction in the baseline instruction set is a call.
    static std::uint32_t ones(std::uint64_t x) {
        x -= (x >> 1) & 0x5555555555555555u;
        x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
        x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
        return static_cast<std::uint32_t>((x * 0x0101010101010101u) >> 56);
    }

    // For every 64 statements, one bit each: merged into an earlier one; and the merged
    // statements before them. Side by side, so that a number costs one cache line.
    struct Word {
        std::uint64_t bits = 0;
        std::uint32_t before = 0;
    };
    std::vector<Word> words_;
    std::vector<std::uint32_t> numbers_;  // what each merged statement became, in file order
};

}  // namespace formats
