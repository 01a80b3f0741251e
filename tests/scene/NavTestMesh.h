#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/NavMesh.h"

namespace NavTest {

// The test level, all at y = 0: room A [0,10]x[0,10] holding a not-walkable block [2,6]x[2,6], a
// corridor [10,20]x[4,6], room B [20,30]x[0,10] crossed by water [24,28]x[0,8] (walkable ground is left
// only at z 8..10 beside it), and an island [40,44]x[0,4] that nothing reaches. Cells of 0.1, agent
// radius 0, so the mesh edges lie on the geometry's.
std::string SoupJson();
// The level baked once, serialized and decoded again, as a pack hands it out.
KestroEngine::Ref<KestroEngine::NavMesh> BakedLevel();

// Points of the level.
inline constexpr KestroEngine::Vector3 kRoomA{8.0f, 0.0f, 8.0f};
inline constexpr KestroEngine::Vector3 kRoomB{29.0f, 0.0f, 4.0f};
inline constexpr KestroEngine::Vector3 kBlockCentre{4.0f, 0.0f, 4.0f};
inline constexpr KestroEngine::Vector3 kWater{26.0f, 0.0f, 4.0f};
inline constexpr KestroEngine::Vector3 kBesideWaterWest{22.0f, 0.0f, 4.0f};
inline constexpr KestroEngine::Vector3 kIsland{42.0f, 0.0f, 2.0f};

}  // namespace NavTest
