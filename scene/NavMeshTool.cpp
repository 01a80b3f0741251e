/*
 * Answers navigation questions against the engine's active mesh: paths between points, nearest
 * valid positions, area masks, and random or roaming targets. Path and roam calculations write
 * into one static set of buffers and return a count, which callers use to read the points back by
 * index before the next calculation. Raycast and the position lookups go through Sample, which
 * looks up the active mesh afresh on each call. CalculateRoamPath builds on CalculatePathByPoint,
 * so it overwrites the corner buffer as well as the roam buffer.
 */
#include "scene/NavMeshTool.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/scene/NavMesh.h"
#include "engine/scene/NavMeshAgent.h"

using namespace KestroEngine;

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr int kValidPosSearches = 10;
constexpr float kAreaProbeMistake = 5.0f;

// Clears the hit first, so nothing from an earlier attempt survives, and reports failure when no
// mesh is active.
bool Sample(const Vector3& position, float radius, int areaMask, NavMeshHit& hit) {
    const Ref<NavMesh> mesh = NavMesh::active();
    hit = {};
    return mesh && mesh->SamplePosition(position, hit, radius, areaMask);
}

}  // namespace

NavMeshTool::Buffers& NavMeshTool::buffers() {
    static Buffers b{MakeRef<NavMeshPath>()};
    // The static initializer runs only once, so this line makes the path object again after
    // ReleasePath has dropped it.
    if (!b.navMeshPath) b.navMeshPath = MakeRef<NavMeshPath>();
    return b;
}

void NavMeshTool::ReleasePath() {
    buffers().navMeshPath = nullptr;
}

int NavMeshTool::CalculatePath(const NavMeshAgent* agent, const Vector3& destPos) {
    Buffers& b = buffers();
    // A failure returns before the corners are copied, so the previous corners stay readable.
    if (!agent || agent->IsDestroyed() || !agent->CalculatePath(destPos, *b.navMeshPath)) return 0;
    return CachePathCorners(*b.navMeshPath);
}

int NavMeshTool::CalculatePathByPoint(const Vector3& srcPos, const Vector3& destPos, int areaMask) {
    Buffers& b = buffers();
    const Ref<NavMesh> mesh = NavMesh::active();
    if (!mesh || !mesh->CalculatePath(srcPos, destPos, areaMask, *b.navMeshPath)) return 0;
    return CachePathCorners(*b.navMeshPath);
}

int NavMeshTool::CachePathCorners(const NavMeshPath& path) {
    return path.GetCornersNonAlloc(buffers().corners);
}

// The check covers the buffer's size, not the last path's length: after a path of 3 corners, index
// 5 is accepted and gives whatever was there before. Callers must stay below the returned count.
Vector3 NavMeshTool::GetCorner(int index) {
    if (index < 0 || index >= kCornerCount)
        throw std::out_of_range("corner index " + std::to_string(index) + " is outside 0.." +
                                std::to_string(kCornerCount - 1));
    return buffers().corners[index];
}

NavMeshHit NavMeshTool::Raycast(const Vector3& sourcePosition, const Vector3& targetPosition, int areaMask,
                                float density) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(density > 0.0f) || !std::isfinite(density)) return {};
    const float samples = Mathf::Round(Vector3::Distance(sourcePosition, targetPosition) / density);
    // The cap is applied while the value is still a float, because converting a float too large
    // for int is undefined. Distance 10 with density 1 gives 10 samples, at 0 to 9 from the
    // source; equal end points give none.
    const int n =
        samples < static_cast<float>(kMaxRaycastSamples) ? static_cast<int>(samples) : kMaxRaycastSamples;
    const Vector3 step = (targetPosition - sourcePosition).normalized() * density;
    NavMeshHit hit;
    for (int i = 0; i < n; ++i) {
        if (!Sample(sourcePosition + step * static_cast<float>(i), density, areaMask, hit)) continue;
        hit.distance = Vector3::Distance(sourcePosition, hit.position);
        return hit;
    }
    return {};
}

// Probes straight down, so the highest surface found wins. A mistake of 5 samples from 5 above the
// position to 4 below it, one unit apart; a mistake of 0 takes no sample and gives 0.
int NavMeshTool::CheckNavMeshArea(const Vector3& pos, float fixableMistake) {
    const Vector3 offset(0.0f, fixableMistake, 0.0f);
    const NavMeshHit hit = Raycast(pos + offset, pos - offset, NavMesh::kAllAreas, 1.0f);
    return hit.hit ? hit.mask : 0;
}

Vector3 NavMeshTool::CheckValidNavMeshPos(const Vector3& pos, int areaMask) {
    NavMeshHit hit;
    // The search radius doubles from 1 to 512, so a close position is preferred and a distant one
    // costs more searches.
    for (int k = 0; k < kValidPosSearches; ++k)
        if (Sample(pos, static_cast<float>(1 << k), areaMask, hit)) return hit.position;
    return Vector3::zero();
}

Vector3 NavMeshTool::RandomPos() {
    const Ref<NavMesh> mesh = NavMesh::active();
    if (!mesh) return Vector3::zero();
    const NavMeshTriangulation& triangulation = mesh->triangulation();
    const auto& indices = triangulation.indices;
    if (indices.size() < 3) return Vector3::zero();
    // Three indices make one triangle: t = 5 uses entries 15, 16 and 17. The choice goes by index
    // and is not weighted by the triangle's size.
    const int t = Random::Range(0, static_cast<int>(indices.size() / 3));
    const Vector3& a = triangulation.vertices[indices[3 * t]];
    const Vector3& b = triangulation.vertices[indices[3 * t + 1]];
    const Vector3& c = triangulation.vertices[indices[3 * t + 2]];
    // Takes a point on edge ab, then one on the line from c to it, which stays inside the triangle
    // for factors from 0 to 1.
    const Vector3 p = a + (b - a) * Random::value();
    return c + (p - c) * Random::value();
}

Vector3 NavMeshTool::RandomAreaPos(const Vector3& startPos, float radius) {
    const int mask = CheckNavMeshArea(startPos, kAreaProbeMistake);
    // The random point lies up to one radius from the start and the sample may move it by another,
    // so with radius 10 the result can be 20 away.
    const Vector3 p = startPos + Random::insideUnitSphere() * radius;
    NavMeshHit hit;
    return Sample(p, radius, mask, hit) ? hit.position : Vector3::zero();
}

int NavMeshTool::CalculateRoamPath(const Vector3& startPos, float radius) {
    Buffers& b = buffers();
    const int mask = CheckNavMeshArea(startPos, kAreaProbeMistake);
    const float a0 = Random::Range(0.0f, 360.0f);
    // One slot of the roam buffer is kept for the start, which leaves 7 directions about 51.4
    // degrees apart.
    constexpr int directions = kRoamCount - 1;
    int count = 0;
    for (int k = 0; k < directions;) {
        const float theta = (a0 + static_cast<float>(k) * 360.0f / directions) * kDegreesToRadians;
        const Vector3 target = startPos + Vector3(std::sin(theta), 0.0f, std::cos(theta)) * radius;
        const int corners = CalculatePathByPoint(startPos, target, mask);
        // Paths with more than two turns are passed over, and the next direction is tried.
        if (corners == 0 || corners > 4) {
            ++k;
            continue;
        }
        float length = 0.0f;
        for (int i = 0; i + 1 < corners; ++i) length += Vector3::Distance(b.corners[i], b.corners[i + 1]);
        // Long detours are refused: with radius 10, a path of 20 or more does not count.
        if (length >= 2.0f * radius) {
            ++k;
            continue;
        }
        // Stores where the path really ends, which can differ from the target aimed at.
        b.roams[count++] = b.corners[corners - 1];
        // Skipping two directions after a success spreads the points. If each attempt succeeds, k
        // takes 0, 3 and 6, hence at most three points.
        k += 3;
    }
    if (count == 0) return 0;
    b.roams[count] = startPos;
    return count + 1;
}

Vector3 NavMeshTool::GetRoam(int index) {
    if (index < 0 || index >= kRoamCount)
        throw std::out_of_range("roam index " + std::to_string(index) + " is outside 0.." +
                                std::to_string(kRoamCount - 1));
    return buffers().roams[index];
}
