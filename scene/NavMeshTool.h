#pragma once

#include <array>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/NavMeshHit.h"
#include "engine/scene/NavMeshPath.h"

namespace KestroEngine {
class NavMeshAgent;
}

// Queries over the scene's active navigation mesh, and the game's area masks. Path and roam results stay
// in shared buffers, read back by index until the next calculation of any caller; a failed calculation
// leaves its buffer as it was. Queries that find nothing give the zero vector or 0. Main thread only.
class NavMeshTool {
public:
    static constexpr int areaWalkableGround = 1;
    static constexpr int areaNotWalkable = 2;
    static constexpr int areaJump = 4;
    static constexpr int areaFly = 8;
    static constexpr int areaWalkableWater = 16;
    static constexpr int areaWalkable = areaWalkableGround | areaWalkableWater;

    static constexpr int kCornerCount = 64;
    static constexpr int kRoamCount = 8;
    // A probe makes at most this many samples, however small its step.
    static constexpr int kMaxRaycastSamples = 100000;

    static int CalculatePath(const KestroEngine::NavMeshAgent* agent, const KestroEngine::Vector3& destPos);
    static int CalculatePathByPoint(const KestroEngine::Vector3& srcPos, const KestroEngine::Vector3& destPos,
                                    int areaMask);
    static int CachePathCorners(const KestroEngine::NavMeshPath& path);
    // Throws std::out_of_range outside 0..63.
    static KestroEngine::Vector3 GetCorner(int index);

    // Nearest-position samples every `density` from the source toward the target (the target itself is
    // not sampled); the first that finds the mesh within `density` is the hit, its distance measured
    // from the source. An empty hit when none does, or when density is not above 0.
    static KestroEngine::NavMeshHit Raycast(const KestroEngine::Vector3& sourcePosition,
                                            const KestroEngine::Vector3& targetPosition, int areaMask,
                                            float density);
    static int CheckNavMeshArea(const KestroEngine::Vector3& pos, float fixableMistake);
    static KestroEngine::Vector3 CheckValidNavMeshPos(const KestroEngine::Vector3& pos, int areaMask);
    static KestroEngine::Vector3 RandomPos();
    static KestroEngine::Vector3 RandomAreaPos(const KestroEngine::Vector3& startPos, float radius);
    // Fills the roam buffer with up to three reachable points and then the start; 0, or 2 to 4.
    static int CalculateRoamPath(const KestroEngine::Vector3& startPos, float radius);
    // Throws std::out_of_range outside 0..7.
    static KestroEngine::Vector3 GetRoam(int index);

private:
    struct Buffers {
        KestroEngine::Ref<KestroEngine::NavMeshPath> navMeshPath;
        std::array<KestroEngine::Vector3, kCornerCount> corners{};
        std::array<KestroEngine::Vector3, kRoamCount> roams{};
    };
    static Buffers& buffers();

public:
    // Shut-down and tests: the shared path object goes (made again on next use); the buffers stay.
    static void ReleasePath();
};
