#pragma once

// Of a list of edges, each an unordered pair of point numbers ({a, b} is {b, a}), the first of
// each pair in list order, without the edges from a point to itself.
//
// A set of every pair would be tens of megabytes for a big file, missed in the cache on
// nearly every edge. Instead the pairs are first dealt out by their hash into parts of a few
// thousand, in list order, each written as one run; then each part is sifted through a set
// that stays in the cache; then the edges are read again in order, each taking the next
// verdict of its part. Dealing out and sifting go in shares, which may run at once: the
// edges in stretches, each dealt to its own places in every part, and the parts in groups.

#include "base/LargePageAllocator.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace formats {

// Runs share(0) .. share(count - 1), each once, perhaps several at once; returns when all are
// done. The default runs them one after another.
using EdgeShares = std::function<void(std::size_t count, const std::function<void(std::size_t)>&)>;

namespace first_edges {

// At most this many parts: each stretch keeps its next place in every one.
inline constexpr std::size_t kMostParts = std::size_t{1} << 16;

// How many edges ahead the memory is asked for what their point numbers read.
inline constexpr std::size_t kAhead = 16;

inline std::uint64_t hashOf(const std::array<std::uint32_t, 2>& edge) {
    const std::uint64_t key =
        std::uint64_t{std::min(edge[0], edge[1])} << 32 | std::max(edge[0], edge[1]);
    return key * 0x9E3779B97F4A7C15u;
}

// A list of one entry an edge, written in full as soon as had: its pages come at once, large.
template <class T>
using EdgeList = std::vector<T, base::LargePageAllocator<T, base::FirstTouch::AtOnce>>;

// Calls visit(from, to) for the edges from `first` to `last` in order, a run of neighbours in
// memory at a time: a block list's blocks, any other list's entries one by one.
template <class Edges, class Visit>
void forEachRun(Edges& edges, std::size_t first, std::size_t last, const Visit& visit) {
    if constexpr (requires { edges.forEachRun(first, last, visit); }) {
        edges.forEachRun(first, last, visit);
    } else {
        for (std::size_t i = first; i < last; ++i) {
            visit(&edges[i], &edges[i] + 1);
        }
    }
}

// Moves the `count` edges from `from` on down to `to` (not beyond `from`), in order, a run at
// a time: one by one through a block list's index, they cost as much as a pass over them.
template <class Edges>
void moveDown(Edges& edges, std::size_t to, std::size_t from, std::size_t count) {
    forEachRun(edges, from, from + count, [&](auto* run, auto* runEnd) {
        const auto length = static_cast<std::size_t>(runEnd - run);
        // Each piece lands below what is still to be read: the order keeps them apart.
        forEachRun(edges, to, to + length, [&](auto* into, auto* intoEnd) {
            std::memmove(static_cast<void*>(into), run,
                         static_cast<std::size_t>(intoEnd - into) * sizeof *into);
            run += intoEnd - into;
        });
        to += length;
    });
}

inline void oneAfterAnother(std::size_t count, const std::function<void(std::size_t)>& share) {
    for (std::size_t i = 0; i < count; ++i) {
        share(i);
    }
}

}  // namespace first_edges

// Turns each edge {i, j} into {numberOf(i), numberOf(j)}, moves those that stay to the front
// in order and gives their count. `edges` is any list with size() and operator[]. About
// `partSize` pairs go to a part: at the default its set, two slots a pair, stays within
// 256 KiB. `shares` runs the shares of the work, on other threads when it has them.
template <class Edges, class NumberOf>
std::size_t keepFirstEdges(Edges& edges, const NumberOf& numberOf, const EdgeShares& shares = {},
                           std::size_t partSize = std::size_t{1} << 13) {
    using first_edges::hashOf;
    const EdgeShares& run = shares ? shares : EdgeShares(first_edges::oneAfterAnother);
    const std::size_t count = edges.size();
    const std::size_t parts = std::min(
        std::bit_ceil(std::max<std::size_t>(count / std::max<std::size_t>(partSize, 1), 1)),
        first_edges::kMostParts);
    const int partShift = 64 - std::countr_zero(parts);
    // The top bits choose the part (none when there is one part), the next ones the slot.
    const auto partOf = [partShift](std::uint64_t hash) {
        return partShift == 64 ? std::size_t{0} : static_cast<std::size_t>(hash >> partShift);
    };

    // Stretches of the list, each dealt out on its own: its edges' places in each part follow
    // those of the stretches before it, so that a part holds its pairs in list order.
    constexpr std::size_t kStretches = 2;
    const auto stretchBegin = [count](std::size_t s) { return count / kStretches * s; };
    const auto stretchEnd = [count, &stretchBegin](std::size_t s) {
        return s + 1 == kStretches ? count : stretchBegin(s + 1);
    };
    std::vector<std::vector<std::size_t>> next(kStretches, std::vector<std::size_t>(parts, 0));
    run(kStretches, [&](std::size_t s) {
        std::vector<std::size_t>& inPart = next[s];
        first_edges::forEachRun(edges, stretchBegin(s), stretchEnd(s), [&](auto* from, auto* to) {
            for (auto* p = from; p != to; ++p) {
                if constexpr (requires { numberOf.prefetch(std::uint32_t{0}); }) {
                    if (to - p > static_cast<std::ptrdiff_t>(first_edges::kAhead)) {
                        numberOf.prefetch(p[first_edges::kAhead][0]);
                        numberOf.prefetch(p[first_edges::kAhead][1]);
                    }
                }
                std::array<std::uint32_t, 2>& edge = *p;
                edge = {numberOf(edge[0]), numberOf(edge[1])};
                if (edge[0] != edge[1]) {
                    ++inPart[partOf(hashOf(edge))];
                }
            }
        });
    });
    // Where each part begins among the pairs dealt out, and each stretch within it; the
    // stretches' places are kept for the last pass.
    std::vector<std::size_t> begins(parts + 1, 0);
    std::size_t dealt = 0;
    for (std::size_t part = 0; part < parts; ++part) {
        begins[part] = dealt;
        for (std::size_t s = 0; s < kStretches; ++s) {
            dealt += std::exchange(next[s][part], dealt);
        }
    }
    begins[parts] = dealt;
    const std::vector<std::vector<std::size_t>> stretchPlaces = next;
    first_edges::EdgeList<std::uint64_t> hashes(dealt);
    run(kStretches, [&](std::size_t s) {
        std::vector<std::size_t>& at = next[s];
        first_edges::forEachRun(edges, stretchBegin(s), stretchEnd(s), [&](auto* from, auto* to) {
            for (auto* p = from; p != to; ++p) {
                const std::array<std::uint32_t, 2>& edge = *p;
                if (edge[0] != edge[1]) {
                    const std::uint64_t hash = hashOf(edge);
                    hashes[at[partOf(hash)]++] = hash;
                }
            }
        });
    });

    // Each part through a set: a hash stands for its pair, as the multiplication by an odd
    // number is a bijection. The verdict of each: whether its pair is met for the first time,
    // a byte, so that the last pass reads few cache lines.
    first_edges::EdgeList<std::uint8_t> firsts(dealt);
    std::size_t mostInAPart = 0;
    for (std::size_t part = 0; part < parts; ++part) {
        mostInAPart = std::max(mostInAPart, begins[part + 1] - begins[part]);
    }
    const std::size_t groups = std::min<std::size_t>(parts, 4 * kStretches);
    run(groups, [&](std::size_t group) {
        std::vector<std::uint64_t> table(std::bit_ceil(2 * mostInAPart + 2), 0);
        for (std::size_t part = parts * group / groups; part < parts * (group + 1) / groups;
             ++part) {
            const std::size_t size = std::bit_ceil(2 * (begins[part + 1] - begins[part]) + 2);
            const std::size_t mask = size - 1;
            const int slotShift = 64 - std::countr_zero(size);
            std::fill_n(table.begin(), size, 0);
            for (std::size_t k = begins[part]; k < begins[part + 1]; ++k) {
                // Never 0, the mark of a free slot: no key is 0, and the multiplication maps
                // only 0 to 0.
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
    });
    hashes = {};

    // Each stretch moves the edges that stay to the front of its own span, each taking the
    // next verdict of its part from the stretch's places; then the spans are joined in order.
    std::array<std::size_t, kStretches> keptIn{};
    run(kStretches, [&](std::size_t s) {
        std::vector<std::size_t> at = stretchPlaces[s];
        std::size_t kept = stretchBegin(s);
        first_edges::forEachRun(edges, stretchBegin(s), stretchEnd(s), [&](auto* from, auto* to) {
            for (auto* p = from; p != to; ++p) {
                const std::array<std::uint32_t, 2> edge = *p;
                if (edge[0] != edge[1] && firsts[at[partOf(hashOf(edge))]++] != 0) {
                    edges[kept++] = edge;  // never beyond the edge read
                }
            }
        });
        keptIn[s] = kept - stretchBegin(s);
    });
    std::size_t kept = keptIn[0];
    for (std::size_t s = 1; s < kStretches; ++s) {
        first_edges::moveDown(edges, kept, stretchBegin(s), keptIn[s]);
        kept += keptIn[s];
    }
    return kept;
}

}  // namespace formats
