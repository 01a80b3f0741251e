#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KestroEngine {

// The level geometry that a navigation mesh is baked from: a triangle soup with one area index a
// triangle. Read from JSON (the pack builder's ".navsoup" files):
//
//   {
//     "vertices":  [x, y, z, x, y, z, ...],        world units, Y up
//     "triangles": [a, b, c, ...],                  vertex indices; a triangle faces up (and can be
//                                                   walked on) when it runs clockwise seen from above
//     "areas":     [0, 4, ...],                     optional, one per triangle, default 0
//     "areaCosts": [1, 1, 2, 1, 1],                 optional, cost by area index, default 1 (jump 2)
//     "settings":  {"cellSize": 0.2, "cellHeight": 0.1, "agentHeight": 2, "agentRadius": 0.5,
//                   "agentClimb": 0.4, "maxSlope": 45, "regionMinSize": 8, "regionMergeSize": 20,
//                   "edgeMaxLength": 12, "edgeMaxError": 1.3, "detailSampleDistance": 6,
//                   "detailSampleMaxError": 1}      optional, each member on its own
//   }
//
// Area indices run 0 to 15: 0 walkable ground, 1 not walkable, 2 jump, 3 flying, 4 walkable water,
// the rest free. Not-walkable triangles carve the surfaces they overlap out of the mesh.
struct NavMeshSoup {
    static constexpr int kAreaCount = 16;
    static constexpr int kNotWalkableArea = 1;
    static constexpr int kJumpArea = 2;

    struct Settings {
        float cellSize = 0.2f;
        float cellHeight = 0.1f;
        float agentHeight = 2.0f;
        float agentRadius = 0.5f;
        float agentClimb = 0.4f;
        float maxSlope = 45.0f;
        int regionMinSize = 8;
        int regionMergeSize = 20;
        float edgeMaxLength = 12.0f;
        float edgeMaxError = 1.3f;
        float detailSampleDistance = 6.0f;
        float detailSampleMaxError = 1.0f;
    };

    std::vector<float> vertices;  // x, y, z per vertex
    std::vector<int> triangles;   // three indices a triangle
    std::vector<uint8_t> areas;   // one a triangle
    std::array<float, kAreaCount> areaCosts = DefaultAreaCosts();
    Settings settings;

    static std::array<float, kAreaCount> DefaultAreaCosts();
    // Null with `error` naming the member at fault when the text is no valid soup.
    static std::optional<NavMeshSoup> FromJson(std::string_view text, std::string* error);
    // Empty when valid, else what is wrong (index out of range, area out of range, bad setting).
    std::string Validate() const;
};

}  // namespace KestroEngine
