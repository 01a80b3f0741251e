#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/NavMeshData.h"
#include "engine/scene/NavMeshHit.h"
#include "engine/scene/NavMeshPath.h"

namespace KestroEngine {

class NavMeshCrowd;

// The polygons of a navigation mesh as triangles: a fan per polygon over the mesh's vertices.
struct NavMeshTriangulation {
    std::vector<Vector3> vertices;
    std::vector<int> indices;  // three per triangle
    std::vector<int> areas;    // area index per triangle
};

// A baked navigation mesh (asset type "NavMesh") and its queries, on Detour. Area masks select the
// polygons a query may use: bit i for area index i, -1 for every area. Queries run on the main thread;
// path endpoints snap to the mesh within kEndpointExtents.
class NavMesh : public Asset {
public:
    static constexpr std::string_view kTypeName = "NavMesh";
    static constexpr int kAllAreas = -1;
    static constexpr int kMaxPathPolys = 256;
    static constexpr int kMaxCorners = 256;
    // Half extents of the box in which a path's start and end find their polygon.
    static constexpr Vector3 kEndpointExtents{1.0f, 2.0f, 1.0f};

    ~NavMesh() override;

    // Null with `error` set when the data cannot make a Detour mesh.
    static Ref<NavMesh> Create(NavMeshData data, std::string* error);
    static Ref<NavMesh> Decode(std::span<const uint8_t> bytes, std::string* error);

    std::string_view typeName() const noexcept override { return kTypeName; }
    const NavMeshData& data() const noexcept { return m_data; }

    // The scene's active mesh, which the navigation tools and agents query; null when there is none.
    static Ref<NavMesh> active();
    static void SetActive(Ref<NavMesh> mesh);

    // The nearest mesh point within `maxDistance` (3D) of `source`.
    bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask) const;
    // A path from source to target; true for a complete or partial path (status tells which). On false
    // the path is left as it was.
    bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path) const;
    // Traces the straight line over the mesh surface; true when an edge stops it before the target, with
    // the stopping point, the edge's normal and the distance. False with the target's mesh point when it
    // gets through. A source off the mesh is blocked at once; a ray crossing more than kMaxPathPolys
    // polygons stops at the last of them.
    bool Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask) const;
    // The nearest boundary edge around the source's mesh point, searched within `maxRadius`.
    bool FindClosestEdge(const Vector3& source, NavMeshHit& hit, int areaMask,
                         float maxRadius = 1000.0f) const;
    // A point on the mesh, uniform by area, from the engine's shared random generator.
    bool RandomPoint(int areaMask, Vector3& point) const;
    // A point on the polygons reachable within `radius` of the center's mesh point (it may lie slightly
    // outside the circle on a polygon that overlaps it).
    bool RandomPointInCircle(const Vector3& center, float radius, int areaMask, Vector3& point) const;
    // The area index of the polygon nearest `position` within `maxDistance`, or -1.
    int AreaAt(const Vector3& position, float maxDistance) const;
    const NavMeshTriangulation& triangulation() const noexcept { return m_triangulation; }

    float GetAreaCost(int area) const;
    // Costs below 1 are raised to 1; the path search needs them at least that.
    void SetAreaCost(int area, float cost);

    // The agents standing on this mesh, moved together; made on first use.
    NavMeshCrowd& crowd();

    // Tests: drop the active mesh.
    static void ResetActive();

protected:
    void ReleaseContents() override;

private:
    struct Detour;
    NavMesh() = default;
    void BuildTriangulation();

    NavMeshData m_data;
    std::unique_ptr<Detour> m_detour;
    NavMeshTriangulation m_triangulation;
    std::unique_ptr<NavMeshCrowd> m_crowd;  // declared after the Detour mesh, so it goes first
};

}  // namespace KestroEngine
