/*
 * Loads navigation polygons into Detour and answers queries on them, such as nearest points,
 * paths, surface rays and random points. Create validates the data, builds one tile and keeps the
 * Detour mesh, its query object and the area costs together in m_detour; once that is null the
 * mesh is released and queries return false. A query makes a filter from the area mask, snaps its
 * input to a polygon where it has one, then runs from there. Queries share one query object and
 * scratch buffers, so on one mesh they must run one at a time.
 */
#include "engine/scene/NavMesh.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <stdexcept>

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>

#include "engine/math/Random.h"
#include "engine/scene/NavMeshCrowd.h"

namespace KestroEngine {

namespace {

// The most nodes one search may use. A path search that runs out ends with the best path found so
// far.
constexpr int kQueryNodes = 4096;

// Detour creates these objects with its own allocator, so they must go back through its free
// functions and not through delete.
struct NavMeshFree {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
struct QueryFree {
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};

Ref<NavMesh>& ActiveSlot() {
    static Ref<NavMesh> active;
    return active;
}

// Detour wants [0, 1); the engine's value reaches 1.
float EngineRandom() {
    return std::min(Random::value(), 0.99999994f);
}

// Relies on x, y and z lying next to each other in Vector3. The pointer is good only while v
// lives.
const float* Raw(const Vector3& v) {
    return &v.x;
}

Vector3 FromRaw(const float* f) {
    return {f[0], f[1], f[2]};
}

}  // namespace

struct NavMesh::Detour {
    // Declared before the query, which keeps a pointer to it, so that destruction drops the query
    // first.
    std::unique_ptr<dtNavMesh, NavMeshFree> mesh;
    std::unique_ptr<dtNavMeshQuery, QueryFree> query;
    std::vector<float> areaCosts;
    // Scratch buffers reused by every query, so queries allocate nothing.
    dtPolyRef polys[kMaxPathPolys];
    float straight[kMaxCorners * 3];
    Vector3 corners[kMaxCorners];

    void Filter(dtQueryFilter& filter, int areaMask) const {
        // Polygon flags carry the area's bit, so the include mask is the area mask.
        filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
        // The include mask alone decides: mask 9 admits areas 0 and 3, and mask 0 admits none.
        filter.setExcludeFlags(0);
        for (int i = 0; i < NavMeshData::kAreaCount; ++i) filter.setAreaCost(i, areaCosts[i]);
    }

    // Summing over the edges gives a bent polygon an average direction. The flat square (0, 0),
    // (1, 0), (1, 1), (0, 1) in x and z sums to y = -2, which is normalised to -1 and flipped to
    // +1. A reference that names no polygon, or a zero sum, gives straight up.
    Vector3 PolyNormal(dtPolyRef ref) const {
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        if (dtStatusFailed(mesh->getTileAndPolyByRef(ref, &tile, &poly))) return Vector3::up();
        // Newell's method over the outline; polygons face up.
        Vector3 n;
        for (int i = 0; i < poly->vertCount; ++i) {
            const Vector3 a = FromRaw(&tile->verts[poly->verts[i] * 3]);
            const Vector3 b = FromRaw(&tile->verts[poly->verts[(i + 1) % poly->vertCount] * 3]);
            n.x += (a.y - b.y) * (a.z + b.z);
            n.y += (a.z - b.z) * (a.x + b.x);
            n.z += (a.x - b.x) * (a.y + b.y);
        }
        n = n.normalized();
        if (n.y < 0.0f) n = -n;
        return n == Vector3::zero() ? Vector3::up() : n;
    }

    int AreaOf(dtPolyRef ref) const {
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        if (dtStatusFailed(mesh->getTileAndPolyByRef(ref, &tile, &poly))) return -1;
        return poly->getArea();
    }

    // The polygon nearest `center` by 3D distance within `radius`, and the point on it.
    dtPolyRef Nearest(const Vector3& center, float radius, const dtQueryFilter& filter,
                      Vector3& point) const {
        struct Collect : dtPolyQuery {
            const dtNavMeshQuery* query;
            const float* center;
            // Detour hands polygons over in batches, so the best one is kept in members between
            // calls to process.
            float best = FLT_MAX;
            dtPolyRef bestRef = 0;
            float bestPoint[3] = {};
            void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
                for (int i = 0; i < count; ++i) {
                    float closest[3];
                    if (dtStatusFailed(query->closestPointOnPoly(refs[i], center, closest, nullptr)))
                        continue;
                    const float d = dtVdistSqr(closest, center);
                    if (d < best) {
                        best = d;
                        bestRef = refs[i];
                        dtVcopy(bestPoint, closest);
                    }
                }
            }
        } collect;
        collect.query = query.get();
        collect.center = Raw(center);
        const float extents[3] = {radius, radius, radius};
        query->queryPolygons(Raw(center), extents, &filter, &collect);
        // The search covers a box whose corners reach past the radius: with radius 1, a point at
        // offset (0.9, 0, 0.9) is in the box, but its squared distance is 1.62, so it is refused
        // here. The caller's point is then left alone.
        if (!collect.bestRef || collect.best > radius * radius) return 0;
        point = FromRaw(collect.bestPoint);
        return collect.bestRef;
    }

    // Detour's surface raycast, walked here with a bound: its own loop never ends when links run in a
    // circle. Returns the hit's t along the segment (above 1 when the end is reached), the edge normal
    // and the last polygon.
    float SurfaceRaycast(dtPolyRef startRef, const Vector3& start, const Vector3& end,
                         const dtQueryFilter& filter, Vector3& normal, dtPolyRef& last) const {
        // The farthest fraction of the segment reached so far; it only grows from polygon to
        // polygon.
        float t = 0.0f;
        dtPolyRef current = startRef;
        last = startRef;
        // Running out of steps returns the t reached, which callers read as a hit.
        for (int step = 0; step < kMaxPathPolys && current; ++step) {
            const dtMeshTile* tile = nullptr;
            const dtPoly* poly = nullptr;
            if (dtStatusFailed(mesh->getTileAndPolyByRef(current, &tile, &poly))) break;
            last = current;
            float verts[DT_VERTS_PER_POLYGON * 3];
            const int nv = poly->vertCount;
            for (int i = 0; i < nv; ++i) dtVcopy(&verts[i * 3], &tile->verts[poly->verts[i] * 3]);
            // The intersection is done in the xz plane and ignores height. segMax becomes the edge
            // the segment leaves by, or stays -1 when the segment ends inside the polygon.
            float tmin = 0.0f, tmax = 0.0f;
            int segMin = -1, segMax = -1;
            if (!dtIntersectSegmentPoly2D(Raw(start), Raw(end), verts, nv, tmin, tmax, segMin, segMax))
                return t;
            t = std::max(t, tmax);
            if (segMax == -1) return FLT_MAX;
            dtPolyRef next = 0;
            for (unsigned int i = poly->firstLink; i != DT_NULL_LINK; i = tile->links[i].next) {
                const dtLink& link = tile->links[i];
                // Side 0xff marks a link within the tile, which is enough for the single tile that
                // Create loads.
                if (link.edge != segMax || link.side != 0xff) continue;
                const dtMeshTile* nextTile = nullptr;
                const dtPoly* nextPoly = nullptr;
                if (dtStatusFailed(mesh->getTileAndPolyByRef(link.ref, &nextTile, &nextPoly))) continue;
                // Off-mesh connections and areas outside the mask are not entered, so an edge
                // leading only to them acts as a wall.
                if (nextPoly->getType() != DT_POLYTYPE_GROUND ||
                    !(nextPoly->flags & filter.getIncludeFlags()))
                    continue;
                next = link.ref;
                break;
            }
            if (!next) {
                const float* a = &verts[segMax * 3];
                const float* b = &verts[((segMax + 1) % nv) * 3];
                // Perpendicular to the edge in the xz plane: an edge from (0, 0, 0) to (0, 0, 1)
                // gives (1, 0, 0).
                normal = Vector3(b[2] - a[2], 0.0f, -(b[0] - a[0])).normalized();
                return t;
            }
            current = next;
        }
        return t;
    }

    dtPolyRef Endpoint(const Vector3& position, const dtQueryFilter& filter, Vector3& point) const {
        dtPolyRef ref = 0;
        float nearest[3];
        // Detour also reports success when the box holds no polygon and leaves ref at 0, so both
        // are tested.
        if (dtStatusFailed(
                query->findNearestPoly(Raw(position), Raw(kEndpointExtents), &filter, &ref, nearest)) ||
            !ref)
            return 0;
        point = FromRaw(nearest);
        return ref;
    }
};

NavMesh::~NavMesh() {
    // The crowd was given the Detour mesh, so it goes first, whatever order the members are
    // declared in.
    m_crowd.reset();
}

NavMeshCrowd& NavMesh::crowd() {
    // The returned reference lasts until the mesh is released or destroyed; the crowd is built on
    // the first call.
    if (!m_detour) throw std::logic_error("the navigation mesh was released");
    if (!m_crowd) m_crowd = std::make_unique<NavMeshCrowd>(*this, *m_detour->mesh);
    return *m_crowd;
}

Ref<NavMesh> NavMesh::Create(NavMeshData data, std::string* error) {
    auto fail = [error](const std::string& message) {
        if (error) *error = "navigation mesh: " + message;
        return Ref<NavMesh>();
    };
    if (std::string problem = data.Validate(); !problem.empty()) return fail(problem);
    // One flag word per polygon, holding its area's bit: area 3 becomes 8. Filter's include mask
    // is matched against these.
    std::vector<uint16_t> flags(data.areas.size());
    for (size_t i = 0; i < flags.size(); ++i) flags[i] = static_cast<uint16_t>(1u << data.areas[i]);

    // The parameters only point into data and flags. dtCreateNavMeshData copies what it needs, so
    // data may be moved away after that call but not before it.
    dtNavMeshCreateParams params{};
    params.verts = data.verts.data();
    params.vertCount = data.vertCount();
    params.polys = data.polys.data();
    params.polyFlags = flags.data();
    params.polyAreas = data.areas.data();
    params.polyCount = data.polyCount();
    params.nvp = data.nvp;
    params.detailMeshes = data.detailMeshes.data();
    params.detailVerts = data.detailVerts.data();
    // A detail vertex takes 3 floats and a detail triangle 4 bytes, three corners and its edge
    // flags, hence the divisors here and below.
    params.detailVertsCount = static_cast<int>(data.detailVerts.size() / 3);
    params.detailTris = data.detailTris.data();
    params.detailTriCount = static_cast<int>(data.detailTris.size() / 4);
    // Polygon vertices are stored as cell counts from bmin: with bmin x at 10 and a cell size of
    // 0.25, a stored 8 lies at x = 12.
    for (int i = 0; i < 3; ++i) params.bmin[i] = data.bmin[i], params.bmax[i] = data.bmax[i];
    params.walkableHeight = data.agentHeight;
    params.walkableRadius = data.agentRadius;
    params.walkableClimb = data.agentClimb;
    params.cs = data.cellSize;
    params.ch = data.cellHeight;
    params.buildBvTree = true;

    unsigned char* tileData = nullptr;
    int tileSize = 0;
    if (!dtCreateNavMeshData(&params, &tileData, &tileSize)) return fail("Detour refused the polygons");
    auto detour = std::make_unique<Detour>();
    detour->mesh.reset(dtAllocNavMesh());
    if (!detour->mesh) {
        dtFree(tileData);
        return fail("out of memory");
    }
    // The mesh owns the tile data once it took the tile; a refused tile is still ours to free.
    if (dtStatusFailed(detour->mesh->init(tileData, tileSize, DT_TILE_FREE_DATA))) {
        dtFree(tileData);
        return fail("Detour could not load the tile");
    }
    detour->query.reset(dtAllocNavMeshQuery());
    if (!detour->query || dtStatusFailed(detour->query->init(detour->mesh.get(), kQueryNodes)))
        return fail("out of memory for the query");
    // A copy, so SetAreaCost leaves the loaded data unchanged.
    detour->areaCosts.assign(data.areaCosts.begin(), data.areaCosts.end());

    Ref<NavMesh> mesh(new NavMesh());
    mesh->m_data = std::move(data);
    mesh->m_detour = std::move(detour);
    mesh->BuildTriangulation();
    return mesh;
}

Ref<NavMesh> NavMesh::Decode(std::span<const uint8_t> bytes, std::string* error) {
    auto data = NavMeshData::Parse(bytes, error);
    if (!data) return {};
    return Create(std::move(*data), error);
}

void NavMesh::BuildTriangulation() {
    m_triangulation = {};
    const dtNavMesh& mesh = *m_detour->mesh;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile || !tile->header) continue;
        // Tile indices start at 0 in each tile, so after 100 vertices from earlier tiles, vertex 4
        // becomes index 104.
        const int base = static_cast<int>(m_triangulation.vertices.size());
        for (int v = 0; v < tile->header->vertCount; ++v)
            m_triangulation.vertices.push_back(FromRaw(&tile->verts[v * 3]));
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            if (poly.getType() != DT_POLYTYPE_GROUND) continue;
            // Cuts the convex polygon into a fan around its first vertex: 5 vertices give (0, 1,
            // 2), (0, 2, 3) and (0, 3, 4). The area is stored once per triangle, so areas[i]
            // belongs to indices 3i to 3i + 2.
            for (int i = 1; i + 1 < poly.vertCount; ++i) {
                m_triangulation.indices.insert(
                    m_triangulation.indices.end(),
                    {base + poly.verts[0], base + poly.verts[i], base + poly.verts[i + 1]});
                m_triangulation.areas.push_back(poly.getArea());
            }
        }
    }
}

void NavMesh::ReleaseContents() {
    // Same order as in the destructor: the crowd goes before the mesh it works on.
    m_crowd.reset();
    m_detour.reset();
    m_triangulation = {};
    m_data = {};
}

Ref<NavMesh> NavMesh::active() {
    Ref<NavMesh>& slot = ActiveSlot();
    // The slot can still hold a reference that tests false; dropping it gives callers a plain
    // null.
    if (slot.holds() && !slot) slot = nullptr;
    return slot;
}

void NavMesh::SetActive(Ref<NavMesh> mesh) {
    ActiveSlot() = std::move(mesh);
}

void NavMesh::ResetActive() {
    ActiveSlot() = nullptr;
}

float NavMesh::GetAreaCost(int area) const {
    if (!m_detour || area < 0 || area >= NavMeshData::kAreaCount) return 1.0f;
    return m_detour->areaCosts[area];
}

void NavMesh::SetAreaCost(int area, float cost) {
    if (!m_detour || area < 0 || area >= NavMeshData::kAreaCount) return;
    // NaN and infinity become 1, and 0.5 is raised to 1. Detour estimates the remaining way by
    // distance alone, so costs below 1 could make it miss the cheapest path.
    m_detour->areaCosts[area] = std::isfinite(cost) ? std::max(cost, 1.0f) : 1.0f;
}

bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask) const {
    hit = {};
    // The negated comparison refuses NaN along with zero and negative distances.
    if (!m_detour || !(maxDistance > 0.0f) || !std::isfinite(maxDistance)) return false;
    dtQueryFilter filter;
    m_detour->Filter(filter, areaMask);
    Vector3 point;
    const dtPolyRef ref = m_detour->Nearest(source, maxDistance, filter, point);
    if (!ref) return false;
    hit.position = point;
    hit.normal = m_detour->PolyNormal(ref);
    hit.distance = Vector3::Distance(source, point);
    hit.mask = 1 << m_detour->AreaOf(ref);
    hit.hit = true;
    return true;
}

bool NavMesh::CalculatePath(const Vector3& source, const Vector3& target, int areaMask,
                            NavMeshPath& path) const {
    if (!m_detour) return false;
    dtQueryFilter filter;
    m_detour->Filter(filter, areaMask);
    Vector3 start, end;
    const dtPolyRef startRef = m_detour->Endpoint(source, filter, start);
    const dtPolyRef endRef = m_detour->Endpoint(target, filter, end);
    if (!startRef || !endRef) return false;
    int polyCount = 0;
    const dtStatus found = m_detour->query->findPath(startRef, endRef, Raw(start), Raw(end), &filter,
                                                     m_detour->polys, &polyCount, kMaxPathPolys);
    if (dtStatusFailed(found) || polyCount == 0) return false;
    // A goal that cannot be reached yields a path to the closest polygon found. The last polygon
    // is compared as well because a path too long for the buffer is cut short without the partial
    // flag.
    const bool partial = dtStatusDetail(found, DT_PARTIAL_RESULT) || m_detour->polys[polyCount - 1] != endRef;
    int cornerCount = 0;
    if (dtStatusFailed(m_detour->query->findStraightPath(Raw(start), Raw(end), m_detour->polys, polyCount,
                                                         m_detour->straight, nullptr, nullptr, &cornerCount,
                                                         kMaxCorners)) ||
        cornerCount == 0)
        return false;
    for (int i = 0; i < cornerCount; ++i) m_detour->corners[i] = FromRaw(&m_detour->straight[i * 3]);
    // Assigned only once there are corners, so a failed call leaves the caller's path as it was.
    path.Assign(partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete,
                std::span<const Vector3>(m_detour->corners, cornerCount));
    return true;
}

bool NavMesh::Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask) const {
    hit = {};
    if (!m_detour) return false;
    dtQueryFilter filter;
    m_detour->Filter(filter, areaMask);
    Vector3 start;
    const dtPolyRef startRef = m_detour->Endpoint(source, filter, start);
    // A source with no polygon near it counts as blocked on the spot.
    if (!startRef) {
        hit.position = source;
        hit.hit = true;
        return true;
    }
    Vector3 normal;
    dtPolyRef last = 0;
    const float t = m_detour->SurfaceRaycast(startRef, start, target, filter, normal, last);
    // Here true means blocked. A t of 0.25 from (0, 0, 0) to (8, 0, 0) stops at (2, 0, 0), while
    // FLT_MAX means the target was reached.
    const bool blocked = t <= 1.0f;
    Vector3 point = blocked ? Vector3::LerpUnclamped(start, target, t) : target;
    float height = 0.0f;
    // The ray ignored height, so y is taken from the surface of the last polygon; if Detour has no
    // height there, the point keeps its own y.
    if (dtStatusSucceed(m_detour->query->getPolyHeight(last, Raw(point), &height))) point.y = height;
    hit.position = point;
    hit.normal = blocked ? normal : Vector3::zero();
    hit.distance = Vector3::Distance(start, point);
    hit.mask = 1 << m_detour->AreaOf(last);
    hit.hit = blocked;
    return blocked;
}

bool NavMesh::FindClosestEdge(const Vector3& source, NavMeshHit& hit, int areaMask, float maxRadius) const {
    hit = {};
    if (!m_detour || !(maxRadius > 0.0f)) return false;
    dtQueryFilter filter;
    m_detour->Filter(filter, areaMask);
    Vector3 start;
    const dtPolyRef startRef = m_detour->Endpoint(source, filter, start);
    if (!startRef) return false;
    float distance = 0.0f;
    float position[3] = {}, normal[3] = {};
    // With no wall in range Detour still succeeds and gives the radius itself as the distance, so
    // that value means nothing was found. Distances count from the snapped start, not from source.
    if (dtStatusFailed(m_detour->query->findDistanceToWall(startRef, Raw(start), maxRadius, &filter,
                                                           &distance, position, normal)) ||
        distance >= maxRadius)
        return false;
    hit.position = FromRaw(position);
    hit.normal = FromRaw(normal);
    hit.distance = distance;
    hit.mask = 1 << m_detour->AreaOf(startRef);
    hit.hit = true;
    return true;
}

bool NavMesh::RandomPoint(int areaMask, Vector3& point) const {
    if (!m_detour) return false;
    dtQueryFilter filter;
    m_detour->Filter(filter, areaMask);
    dtPolyRef ref = 0;
    float position[3];
    // Detour favours larger polygons, so points spread evenly over the admitted surface. Each call
    // draws from the engine's random sequence.
    if (dtStatusFailed(m_detour->query->findRandomPoint(&filter, &EngineRandom, &ref, position)) || !ref)
        return false;
    point = FromRaw(position);
    return true;
}

bool NavMesh::RandomPointInCircle(const Vector3& center, float radius, int areaMask, Vector3& point) const {
    if (!m_detour || !(radius > 0.0f) || !std::isfinite(radius)) return false;
    dtQueryFilter filter;
    m_detour->Filter(filter, areaMask);
    Vector3 start;
    // The circle is laid around this snapped start and picks which connected polygons take part.
    // The point is drawn from a whole polygon, so it can lie somewhat beyond the radius.
    const dtPolyRef startRef = m_detour->Nearest(center, radius, filter, start);
    if (!startRef) return false;
    dtPolyRef ref = 0;
    float position[3];
    if (dtStatusFailed(m_detour->query->findRandomPointAroundCircle(startRef, Raw(start), radius, &filter,
                                                                    &EngineRandom, &ref, position)) ||
        !ref)
        return false;
    point = FromRaw(position);
    return true;
}

int NavMesh::AreaAt(const Vector3& position, float maxDistance) const {
    NavMeshHit hit;
    if (!SamplePosition(position, hit, maxDistance, kAllAreas)) return -1;
    // SamplePosition sets a single area bit, which is turned back into its number: mask 8 gives
    // area 3.
    int area = 0;
    while (area < NavMeshData::kAreaCount && !(hit.mask & (1 << area))) ++area;
    return area;
}

}  // namespace KestroEngine
