/*
 * Turns a triangle soup into navigation mesh data by running the Recast stages in sequence.
 * Triangles get area ids and are rasterised into a height field, which is filtered, compacted,
 * eroded by the agent radius and split into regions; contours, polygons and height detail follow
 * from those. Each stage reads what the previous ones built, and the first failure ends the bake
 * with a message. The last part copies Recast's arrays into NavMeshData and undoes the area shift
 * made at the start.
 */
#include "engine/scene/NavMeshBake.h"

#include <cmath>
#include <memory>

#include <Recast.h>

namespace KestroEngine {

namespace {

// Recast keeps 0 for "nothing" and takes the highest id where surfaces meet, so soup areas are shifted
// up by one and not-walkable triangles take an id above all others: they win where they overlap and are
// cleared afterwards, carving their footprint out.
constexpr unsigned char kBlockerArea = 62;
// One tile of at most this many cells, so a stray vertex far away cannot ask for gigabytes.
constexpr long long kMaxCells = 4096LL * 4096LL;

// Recast objects must go back through Recast's own free functions; with these deleters, every
// early return in the bake releases what was built so far.
struct HeightfieldFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactFree {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContoursFree {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshFree {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailFree {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Lets a stage report and return in one statement; error may be null, in which case the message is
// dropped.
std::optional<NavMeshData> Fail(std::string* error, std::string message) {
    if (error) *error = "navigation bake: " + message;
    return std::nullopt;
}

// Gives one Recast area id per triangle. The indexing is unchecked, so the soup has to be
// validated before this runs.
std::vector<unsigned char> RecastAreas(const NavMeshSoup& soup) {
    // The slope test compares cosines: with maxSlope 45 the limit is about 0.707, and a triangle
    // passes when its unit normal's y is above that.
    const float walkableCos = std::cos(soup.settings.maxSlope * 3.14159265f / 180.0f);
    const size_t count = soup.triangles.size() / 3;
    std::vector<unsigned char> areas(count, RC_NULL_AREA);
    for (size_t t = 0; t < count; ++t) {
        // Tested before the slope, so a not-walkable triangle blocks at any angle, walls included.
        if (soup.areas[t] == NavMeshSoup::kNotWalkableArea) {
            areas[t] = kBlockerArea;
            continue;
        }
        const float* a = &soup.vertices[static_cast<size_t>(soup.triangles[t * 3]) * 3];
        const float* b = &soup.vertices[static_cast<size_t>(soup.triangles[t * 3 + 1]) * 3];
        const float* c = &soup.vertices[static_cast<size_t>(soup.triangles[t * 3 + 2]) * 3];
        const float e0[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const float e1[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        // The normal is e0 x e1, so winding matters: (0,0,0), (0,0,1), (1,0,0) has y = +1 and
        // faces up, while swapping the last two gives -1 and the triangle stays RC_NULL_AREA.
        const float n[3] = {e0[1] * e1[2] - e0[2] * e1[1], e0[2] * e1[0] - e0[0] * e1[2],
                            e0[0] * e1[1] - e0[1] * e1[0]};
        const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        // Triangles without area have length 0 and stay null, which also avoids dividing by zero.
        // Soup area 0 becomes id 1 here.
        if (length > 0.0f && n[1] / length > walkableCos)
            areas[t] = static_cast<unsigned char>(soup.areas[t] + 1);
    }
    return areas;
}

}  // namespace

std::optional<NavMeshData> BakeNavMesh(const NavMeshSoup& soup, std::string* error) {
    if (std::string problem = soup.Validate(); !problem.empty()) return Fail(error, problem);
    const NavMeshSoup::Settings& s = soup.settings;
    // False turns off Recast's logging and timers; failures are reported through error instead.
    rcContext context(false);

    const int vertexCount = static_cast<int>(soup.vertices.size() / 3);
    const int triangleCount = static_cast<int>(soup.triangles.size() / 3);
    float bmin[3], bmax[3];
    rcCalcBounds(soup.vertices.data(), vertexCount, bmin, bmax);
    int width = 0, height = 0;
    // Counted in double so that a huge extent is refused before it becomes an int. At cell size
    // 0.25, 1000 units give 4001 cells and pass; 1100 give 4401 and fail.
    const double cellsX = std::ceil((bmax[0] - bmin[0]) / s.cellSize) + 1;
    const double cellsZ = std::ceil((bmax[2] - bmin[2]) / s.cellSize) + 1;
    if (cellsX * cellsZ > static_cast<double>(kMaxCells) || cellsX > 4096 || cellsZ > 4096)
        return Fail(error, "the soup spans more than 4096 cells on a side; raise settings.cellSize");
    rcCalcGridSize(bmin, bmax, s.cellSize, &width, &height);

    // Rounded to the cautious side: height and radius up, climb down. With both cell sizes at
    // 0.25, height 1.9 becomes 8 cells, climb 0.6 becomes 2 and radius 0.6 becomes 3.
    const int walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    const int walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
    const int walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));

    std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, width, height, bmin, bmax, s.cellSize, s.cellHeight))
        return Fail(error, "out of memory for the height field");
    const std::vector<unsigned char> areas = RecastAreas(soup);
    if (!rcRasterizeTriangles(&context, soup.vertices.data(), vertexCount, soup.triangles.data(),
                              areas.data(), triangleCount, *solid, walkableClimb))
        return Fail(error, "rasterising failed");
    // Order matters: this first filter makes low obstacles such as kerbs walkable, and the next
    // two then remove ledges and spots without headroom, including among spans it has just added.
    rcFilterLowHangingWalkableObstacles(&context, walkableClimb, *solid);
    rcFilterLedgeSpans(&context, walkableHeight, walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactFree> compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&context, walkableHeight, walkableClimb, *solid, *compact))
        return Fail(error, "out of memory for the compact height field");
    // Later stages read only the compact field, so the larger one is freed early.
    solid.reset();
    // Blockers have won their overlaps by now. Clearing them before the erosion makes their
    // outline an edge, so the agent radius is kept from it as well.
    for (int i = 0; i < compact->spanCount; ++i)
        if (compact->areas[i] == kBlockerArea) compact->areas[i] = RC_NULL_AREA;
    if (walkableRadius > 0 && !rcErodeWalkableArea(&context, walkableRadius, *compact))
        return Fail(error, "eroding by the agent radius failed");
    // The watershed partition reads the distance field, so that is built first. Region sizes are
    // side lengths in cells and Recast takes areas: a minimum size of 8 becomes 64 cells.
    if (!rcBuildDistanceField(&context, *compact) ||
        !rcBuildRegions(&context, *compact, 0, s.regionMinSize * s.regionMinSize,
                        s.regionMergeSize * s.regionMergeSize))
        return Fail(error, "building regions failed");

    // The maximum edge length is converted from world units to cells: 12 at cell size 0.25 is 48.
    std::unique_ptr<rcContourSet, ContoursFree> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&context, *compact, s.edgeMaxError,
                                      static_cast<int>(s.edgeMaxLength / s.cellSize), *contours))
        return Fail(error, "building contours failed");
    std::unique_ptr<rcPolyMesh, PolyMeshFree> mesh(rcAllocPolyMesh());
    if (!mesh || !rcBuildPolyMesh(&context, *contours, NavMeshData::kMaxVertsPerPoly, *mesh))
        return Fail(error, "building polygons failed");
    std::unique_ptr<rcPolyMeshDetail, DetailFree> detail(rcAllocPolyMeshDetail());
    // A distance of 0 turns off the extra height samples. Otherwise the setting counts cells: 6 at
    // cell size 0.25 samples every 1.5 units.
    const float sampleDistance = s.detailSampleDistance < 0.9f ? 0.0f : s.cellSize * s.detailSampleDistance;
    if (!detail || !rcBuildPolyMeshDetail(&context, *mesh, *compact, sampleDistance,
                                          s.cellHeight * s.detailSampleMaxError, *detail))
        return Fail(error, "building the height detail failed");
    if (mesh->npolys < 1) return Fail(error, "nothing in the soup can be walked on");
    // Polygons store vertex numbers in 16 bits with kNullIndex marking an unused slot, so real
    // indices must stay below it.
    if (mesh->nverts >= NavMeshData::kNullIndex || mesh->npolys >= 0x8000)
        return Fail(error, "too many polygons for one tile; raise settings.cellSize");

    NavMeshData data;
    for (int i = 0; i < 3; ++i) data.bmin[i] = mesh->bmin[i], data.bmax[i] = mesh->bmax[i];
    data.cellSize = mesh->cs;
    data.cellHeight = mesh->ch;
    data.agentHeight = s.agentHeight;
    data.agentRadius = s.agentRadius;
    data.agentClimb = s.agentClimb;
    data.nvp = mesh->nvp;
    // Vertices are three cell coordinates each, relative to bmin, not world positions.
    data.verts.assign(mesh->verts, mesh->verts + mesh->nverts * 3);
    // Each polygon takes nvp vertex indices followed by nvp neighbour entries: 12 values when nvp
    // is 6.
    data.polys.assign(mesh->polys, mesh->polys + mesh->npolys * 2 * mesh->nvp);
    data.areas.resize(mesh->npolys);
    // Takes off the one added in RecastAreas, so id 1 is area 0 again. Null areas never reach a
    // polygon, so this does not go below zero.
    for (int i = 0; i < mesh->npolys; ++i) data.areas[i] = static_cast<uint8_t>(mesh->areas[i] - 1);
    // Four numbers per polygon: first vertex, vertex count, first triangle, triangle count. Detail
    // triangles also take four, three indices and a flag byte.
    data.detailMeshes.assign(detail->meshes, detail->meshes + detail->nmeshes * 4);
    data.detailVerts.assign(detail->verts, detail->verts + detail->nverts * 3);
    data.detailTris.assign(detail->tris, detail->tris + detail->ntris * 4);
    for (int i = 0; i < NavMeshData::kAreaCount; ++i) data.areaCosts[i] = soup.areaCosts[i];
    if (std::string problem = data.Validate(); !problem.empty()) return Fail(error, problem);
    return data;
}

}  // namespace KestroEngine
