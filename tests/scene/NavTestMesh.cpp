/*
 * Turns a short table of rectangles into the navigation level the tests share. The rectangles are
 * written out as a JSON triangle soup, which is then parsed, baked, serialized and decoded, so
 * tests get a mesh that has been through the whole pipeline.
 */
#include "tests/scene/NavTestMesh.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/scene/NavMeshBake.h"
#include "engine/scene/NavMeshSoup.h"

namespace NavTest {

namespace {

// A rectangle on the plane y = 0 with x0 < x1 and z0 < z1; the winding of its triangles relies on
// that order.
struct Quad {
    float x0, z0, x1, z1;
    int area;
};

// Ground first, then what lies on it: the block and the water win where they overlap the floor.
constexpr Quad kQuads[] = {
    {0, 0, 10, 10, 0}, {10, 4, 20, 6, 0}, {20, 0, 30, 10, 0},
    {40, 0, 44, 4, 0}, {2, 2, 6, 6, 1},   {24, 0, 28, 8, 4},
};

}  // namespace

std::string SoupJson() {
    nlohmann::json vertices = nlohmann::json::array(), triangles = nlohmann::json::array(),
                   areas = nlohmann::json::array();
    int base = 0;
    for (const Quad& q : kQuads) {
        // Only the first corner names the pair type; the braced ones after it convert to the same
        // type.
        for (auto [x, z] : {std::pair{q.x0, q.z0}, {q.x0, q.z1}, {q.x1, q.z1}, {q.x1, q.z0}})
            vertices.insert(vertices.end(), {x, 0.0f, z});
        // Clockwise seen from above: up the z axis, then along x.
        for (int i : {0, 1, 2, 0, 2, 3}) triangles.push_back(base + i);
        // One area per triangle, hence two for each rectangle.
        areas.insert(areas.end(), {q.area, q.area});
        // Rectangles share no vertices, even where they touch: the second one's triangles use 4,
        // 5, 6 and 4, 6, 7.
        base += 4;
    }
    return nlohmann::json{{"vertices", vertices},
                          {"triangles", triangles},
                          {"areas", areas},
                          {"settings",
                           {{"cellSize", 0.1},
                            {"cellHeight", 0.05},
                            {"agentRadius", 0},
                            {"agentClimb", 0.2},
                            {"regionMinSize", 2}}}}
        .dump();
}

// A stage that fails throws with its own error text, so a caller never receives a null mesh.
KestroEngine::Ref<KestroEngine::NavMesh> BakedLevel() {
    std::string error;
    const auto soup = KestroEngine::NavMeshSoup::FromJson(SoupJson(), &error);
    if (!soup) throw std::runtime_error(error);
    const auto baked = KestroEngine::BakeNavMesh(*soup, &error);
    if (!baked) throw std::runtime_error(error);
    const auto mesh = KestroEngine::NavMesh::Decode(baked->Serialize(), &error);
    if (!mesh) throw std::runtime_error(error);
    return mesh;
}

}  // namespace NavTest
