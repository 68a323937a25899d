/*
 * Reads the leading plain lines of a text of whole lines into lattice keys and edges, and leaves
 * off at the first line it cannot be sure of.
 */
#include "formats/WavefrontPlainLines.h"

namespace formats::wavefront {

void readAhead(const char* p, const char* end, std::size_t pointsBefore, ReadAhead& ahead) {
    ahead.keys.clear();
    ahead.edges.clear();
    ahead.lines = 0;
    for (; p != end; ++ahead.lines) {
        // Set before the line is tried, so that a declined line, which is not counted, can be read
        // again from its start.
        ahead.stop = p;
        if (atLineEnd(p) || atLineEnd(p + 1) || !isBlank(p[1])) {
            return;
        }
        const char* stop = nullptr;
        if (*p == 'v') {
            std::array<std::int32_t, 3> point{};
            stop = plainPoint(p + 1, point, AtLineEndBefore{end});
            if (stop != nullptr) {
                ahead.keys.push_back(WavefrontLatticeObject::keyOf(point));
            }
        } else if (*p == 'l' || *p == 'f') {
            std::array<std::uint32_t, kMostPlainIndices> indices{};
            std::size_t count = 0;
            // With 5 points before and 2 keys read here, index 7 passes and 8 is declined, since
            // it may hang on the first half.
            stop = plainIndices(p + 1, pointsBefore + ahead.keys.size(), indices, count,
                                AtLineEndBefore{end});
            if (stop != nullptr) {
                forEachEdge(indices, count, *p == 'f',
                            [&ahead](const auto& edge) { ahead.edges.push_back(edge); });
            }
        }
        if (stop == nullptr) {
            return;
        }
        while (!atLineEnd(stop)) {
            ++stop;
        }
        p = afterLineEnd(stop, end);
    }
    ahead.stop = end;
}

}  // namespace formats::wavefront
