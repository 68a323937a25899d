#pragma once

// Of a list of edges, each an unordered pair of point numbers ({a, b} is {b, a}), the first of
// each pair in list order, without the edges from a point to itself.
//
// A set of every pair would be tens of megabytes for a big file, missed in the cache on
// nearly every edge. Instead the pairs are first dealt out by their hash into parts of a few
// thousand, in list order, each written as one run; then each part is sifted through a set
// that stays in the cache; then the edges are read again in order, each taking the next
// verdict of its part.

#include "base/LargePageAllocator.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace formats {

// Room for the hash of every edge, written in full as soon as had.
using EdgeHashes =
    std::vector<std::uint64_t, base::LargePageAllocator<std::uint64_t, base::FirstTouch::AtOnce>>;

// Turns each edge {i, j} into {numberOf(i), numberOf(j)}, moves those that stay to the front
// in order and gives their count. `edges` is any list with size() and operator[]. `room`, when
// it holds a hash for every edge, spares having its memory now. About `partSize` pairs go to a
// part: at the default its set, two slots a pair, stays within 256 KiB.
template <class Edges, class NumberOf>
std::size_t keepFirstEdges(Edges& edges, const NumberOf& numberOf, EdgeHashes room = {},
                           std::size_t partSize = std::size_t{1} << 13) {
    const std::size_t count = edges.size();
    const std::size_t parts =
        std::bit_ceil(std::max<std::size_t>(count / std::max<std::size_t>(partSize, 1), 1));
    const int partShift = 64 - std::countr_zero(parts);
    const auto hashOf = [](const std::array<std::uint32_t, 2>& edge) {
        const std::uint64_t key =
            std::uint64_t{std::min(edge[0], edge[1])} << 32 | std::max(edge[0], edge[1]);
        return key * 0x9E3779B97F4A7C15u;
    };
    // The top bits choose the part (none when there is one part), the next ones the slot.
    const auto partOf = [partShift](std::uint64_t hash) {
        return partShift == 64 ? std::size_t{0} : static_cast<std::size_t>(hash >> partShift);
    };

    // Where each part begins among the pairs dealt out.
    std::vector<std::size_t> begins(parts + 1, 0);
    for (std::size_t i = 0; i < count; ++i) {
        std::array<std::uint32_t, 2>& edge = edges[i];
        edge = {numberOf(edge[0]), numberOf(edge[1])};
        if (edge[0] != edge[1]) {
            ++begins[partOf(hashOf(edge)) + 1];
        }
    }
    for (std::size_t part = 0; part < parts; ++part) {
        begins[part + 1] += begins[part];
    }
    EdgeHashes hashes = std::move(room);
    hashes.resize(begins[parts]);
    std::vector<std::size_t> next(begins.begin(), begins.end() - 1);
    for (std::size_t i = 0; i < count; ++i) {
        const std::array<std::uint32_t, 2>& edge = edges[i];
        if (edge[0] != edge[1]) {
            const std::uint64_t hash = hashOf(edge);
            hashes[next[partOf(hash)]++] = hash;
        }
    }

    // Each part through its set: a hash stands for its pair, as the multiplication by an odd
    // number is a bijection. The verdict of each: whether its pair is met for the first time,
    // a byte, so that the last pass reads few cache lines.
    std::vector<std::uint8_t> firsts(hashes.size());
    std::size_t mostInAPart = 0;
    for (std::size_t part = 0; part < parts; ++part) {
        mostInAPart = std::max(mostInAPart, begins[part + 1] - begins[part]);
    }
    std::vector<std::uint64_t> table(std::bit_ceil(2 * mostInAPart + 2), 0);
    for (std::size_t part = 0; part < parts; ++part) {
        const std::size_t size = std::bit_ceil(2 * (begins[part + 1] - begins[part]) + 2);
        const std::size_t mask = size - 1;
        const int slotShift = 64 - std::countr_zero(size);
        std::fill_n(table.begin(), size, 0);
        for (std::size_t k = begins[part]; k < begins[part + 1]; ++k) {
            // Never 0, the mark of a free slot: no key is 0, and the multiplication maps only
            // 0 to 0.
            const std::uint64_t hash = hashes[k];
            auto slot = static_cast<std::size_t>((hash << (64 - partShift)) >> slotShift);
            for (;; slot = (slot + 1) & mask) {
                if (table[slot] == 0) {
                    table[slot] = hash;
                    firsts[k] = 1;
                    break;
                }
                if (table[slot] == hash) {
                    firsts[k] = 0;
                    break;
                }
            }
        }
    }

    std::size_t kept = 0;
    for (std::size_t part = 0; part < parts; ++part) {
        next[part] = begins[part];
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::array<std::uint32_t, 2> edge = edges[i];
        if (edge[0] != edge[1] && firsts[next[partOf(hashOf(edge))]++] != 0) {
            edges[kept++] = edge;
        }
    }
    return kept;
}

}  // namespace formats
