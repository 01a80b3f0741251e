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
                    return NavMeshTool::CalculatePath(agent.value.get(), destPos);
                })
        .Static("CalculatePathByPoint", &NavMeshTool::CalculatePathByPoint)
        .Static("GetCorner", &NavMeshTool::GetCorner)
        .Static("CheckNavMeshArea", &NavMeshTool::CheckNavMeshArea)
        .Static("CheckValidNavMeshPos", &NavMeshTool::CheckValidNavMeshPos)
        .Static("RandomPos", &NavMeshTool::RandomPos)
        .Static("RandomAreaPos", &NavMeshTool::RandomAreaPos)
        .Static("CalculateRoamPath", &NavMeshTool::CalculateRoamPath)
        .Static("GetRoam", &NavMeshTool::GetRoam)
        .ReadOnlyStaticField("areaWalkableGround", &NavMeshTool::areaWalkableGround)
        .ReadOnlyStaticField("areaNotWalkable", &NavMeshTool::areaNotWalkable)
        .ReadOnlyStaticField("areaJump", &NavMeshTool::areaJump)
        .ReadOnlyStaticField("areaFly", &NavMeshTool::areaFly)
        .ReadOnlyStaticField("areaWalkableWater", &NavMeshTool::areaWalkableWater)
        .ReadOnlyStaticField("areaWalkable", &NavMeshTool::areaWalkable);
}
