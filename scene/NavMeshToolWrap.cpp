/*
 * Exposes the navigation queries and area masks to Lua under the class name NavMeshTool. A script
 * calls a path or roam calculation, takes the returned count, and fetches the points one by one
 * with GetCorner or GetRoam before anything else calculates. Raycast, CachePathCorners and
 * ReleasePath are not registered, so they stay on the C++ side.
 */
#include "scene/NavMeshToolWrap.h"

#include "bridge/Bridge.h"
#include "bridge/engine/ui/ObjectArg.h"
#include "engine/scene/NavMeshAgent.h"
#include "scene/NavMeshTool.h"

using namespace KestroEngine;

void NavMeshToolWrap::Register(KestroLua::Registrar& reg) {
    reg.Class<NavMeshTool>("NavMeshTool")
        .Static("CalculatePath",
                [](KestroLua::ObjectArg<NavMeshAgent> agent, Vector3 destPos) {
                    // Unwraps the script's argument to a plain pointer; CalculatePath answers 0
                    // for a null or destroyed agent.
                    return NavMeshTool::CalculatePath(agent.value.get(), destPos);
                })
        .Static<&NavMeshTool::CalculatePathByPoint>("CalculatePathByPoint")
        .Static<&NavMeshTool::GetCorner>("GetCorner")
        .Static<&NavMeshTool::CheckNavMeshArea>("CheckNavMeshArea")
        .Static<&NavMeshTool::CheckValidNavMeshPos>("CheckValidNavMeshPos")
        .Static<&NavMeshTool::RandomPos>("RandomPos")
        .Static<&NavMeshTool::RandomAreaPos>("RandomAreaPos")
        .Static<&NavMeshTool::CalculateRoamPath>("CalculateRoamPath")
        .Static<&NavMeshTool::GetRoam>("GetRoam")
        .ReadOnlyStaticField("areaWalkableGround", &NavMeshTool::areaWalkableGround)
        .ReadOnlyStaticField("areaNotWalkable", &NavMeshTool::areaNotWalkable)
        .ReadOnlyStaticField("areaJump", &NavMeshTool::areaJump)
        .ReadOnlyStaticField("areaFly", &NavMeshTool::areaFly)
        .ReadOnlyStaticField("areaWalkableWater", &NavMeshTool::areaWalkableWater)
        .ReadOnlyStaticField("areaWalkable", &NavMeshTool::areaWalkable);
}
