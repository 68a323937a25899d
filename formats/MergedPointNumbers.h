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
        bits_.assign(words, 0);
        for (const std::uint32_t statement : merged) {
            bits_[statement / 64] |= std::uint64_t{1} << (statement % 64);
        }
        before_.resize(words);
        std::uint32_t count = 0;
        for (std::size_t word = 0; word < words; ++word) {
            before_[word] = count;
            count += static_cast<std::uint32_t>(std::popcount(bits_[word]));
        }
    }

    bool anyMerged() const { return !numbers_.empty(); }

    // The 1-based number of the point that the 0-based point statement became.
    std::uint32_t operator()(std::uint32_t statement) const {
        if (numbers_.empty()) {
            return statement + 1;
        }
        const std::uint64_t word = bits_[statement / 64];
        const std::uint64_t bit = std::uint64_t{1} << (statement % 64);
        const std::uint32_t mergedBefore = before_[statement / 64] + ones(word & (bit - 1));
        return (word & bit) != 0 ? numbers_[mergedBefore] : statement + 1 - mergedBefore;
    }

private:
    // std::popcount without a popcount instruction in the baseline instruction set is a call.
    static std::uint32_t ones(std::uint64_t x) {
        x -= (x >> 1) & 0x5555555555555555u;
        x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
        x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
        return static_cast<std::uint32_t>((x * 0x0101010101010101u) >> 56);
    }

    std::vector<std::uint64_t> bits_;     // one bit a statement: merged into an earlier one
    std::vector<std::uint32_t> before_;   // merged statements before each word of bits
    std::vector<std::uint32_t> numbers_;  // what each merged statement became, in file order
};

}  // namespace formats
