#pragma once

// tinyobjloader, the reader most programs embed, as the peer our Wavefront reader is set
// beside: its points, and the distinct edges of its lines and faces counted as our reader
// counts them ({a, b} is {b, a}, none from a point to itself), through the same sifting.
// Faces are kept as the file gives them (no triangulation), each closed when it has three
// corners or more, as ours are.

#include "formats/FirstEdges.h"

#include <tiny_obj_loader.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace peer {

struct WavefrontCounts {
    bool read = false;  // what LoadObj answered
    std::size_t points = 0;
    std::size_t edges = 0;
};

inline WavefrontCounts tinyObjCounts(const std::string& path) {
    tinyobj::attrib_t attrib;
    std::vector<tinyobj::shape_t> shapes;
    std::vector<tinyobj::material_t> materials;
    std::string warnings;
    std::string errors;
    WavefrontCounts counts;
    counts.read = tinyobj::LoadObj(&attrib, &shapes, &materials, &warnings, &errors, path.c_str(),
                                   nullptr, /*triangulate=*/false);
    counts.points = attrib.vertices.size() / 3;
    std::vector<std::array<std::uint32_t, 2>> edges;
    const auto add = [&edges](const tinyobj::index_t& a, const tinyobj::index_t& b) {
        edges.push_back({static_cast<std::uint32_t>(a.vertex_index),
                         static_cast<std::uint32_t>(b.vertex_index)});
    };
    for (const tinyobj::shape_t& shape : shapes) {
        const std::vector<tinyobj::index_t>& corners = shape.mesh.indices;
        std::size_t at = 0;
        for (const unsigned char n : shape.mesh.num_face_vertices) {
            for (std::size_t i = 1; i < n; ++i) {
                add(corners[at + i - 1], corners[at + i]);
            }
            if (n > 2) {
                add(corners[at + n - 1], corners[at]);
            }
            at += n;
        }
        const std::vector<tinyobj::index_t>& ends = shape.lines.indices;
        at = 0;
        for (const int n : shape.lines.num_line_vertices) {
            for (std::size_t i = 1; i < static_cast<std::size_t>(n); ++i) {
                add(ends[at + i - 1], ends[at + i]);
            }
            at += static_cast<std::size_t>(n);
        }
    }
    counts.edges = formats::keepFirstEdges(edges, [](std::uint32_t i) { return i + 1; });
    return counts;
}

}  // namespace peer
