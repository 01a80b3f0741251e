/*
 * Builds the AI sub-module for scripts: the navigation agent and the enum of its avoidance types.
 * Most properties go straight to the agent's getters and setters; two setters are wrapped, one to
 * convert the avoidance type from a number, the other to turn an assignment to destination into a
 * SetDestination call. The sub-module is opened and closed here, so the engine module has to be
 * open when registration is called.
 */
#include "bridge/Bridge.h"
#include "bridge/engine/NavigationWraps.h"
#include "bridge/engine/ui/EnumArg.h"
#include "engine/scene/NavMeshAgent.h"

namespace KestroLua {

using namespace KestroEngine;

namespace {

void SetAvoidance(NavMeshAgent& agent, int type) {
    // Scripts hand the type over as an int; it goes through EnumInRange with a bound and a name
    // for the value, so the agent's setter receives the enum and not the raw number.
    agent.setObstacleAvoidanceType(EnumInRange<ObstacleAvoidanceType>(type, 4, "obstacle avoidance type"));
}

void RegisterAgent(Registrar& reg) {
    // Writing destination discards any result of SetDestination; a script that wants it calls the
    // method of that name. The properties from isOnNavMesh to remainingDistance have a getter
    // alone, so scripts can read that state but not assign it, and nextPosition in particular is
    // not a way to move the agent.
    reg.Class<NavMeshAgent, Behaviour>("NavMeshAgent")
        .Property("speed", &NavMeshAgent::speed, &NavMeshAgent::setSpeed)
        .Property("angularSpeed", &NavMeshAgent::angularSpeed, &NavMeshAgent::setAngularSpeed)
        .Property("acceleration", &NavMeshAgent::acceleration, &NavMeshAgent::setAcceleration)
        .Property("stoppingDistance", &NavMeshAgent::stoppingDistance, &NavMeshAgent::setStoppingDistance)
        .Property("height", &NavMeshAgent::height, &NavMeshAgent::setHeight)
        .Property("radius", &NavMeshAgent::radius, &NavMeshAgent::setRadius)
        .Property("baseOffset", &NavMeshAgent::baseOffset, &NavMeshAgent::setBaseOffset)
        .Property("obstacleAvoidanceType", &NavMeshAgent::obstacleAvoidanceType, &SetAvoidance)
        .Property("avoidancePriority", &NavMeshAgent::avoidancePriority, &NavMeshAgent::setAvoidancePriority)
        .Property("autoTraverseOffMeshLink", &NavMeshAgent::autoTraverseOffMeshLink,
                  &NavMeshAgent::setAutoTraverseOffMeshLink)
        .Property("areaMask", &NavMeshAgent::areaMask, &NavMeshAgent::setAreaMask)
        .Property("updatePosition", &NavMeshAgent::updatePosition, &NavMeshAgent::setUpdatePosition)
        .Property("updateRotation", &NavMeshAgent::updateRotation, &NavMeshAgent::setUpdateRotation)
        .Property("isStopped", &NavMeshAgent::isStopped, &NavMeshAgent::setIsStopped)
        .Property("destination", &NavMeshAgent::destination,
                  [](NavMeshAgent& agent, Vector3 target) { agent.SetDestination(target); })
        .Property("isOnNavMesh", &NavMeshAgent::isOnNavMesh)
        .Property("nextPosition", &NavMeshAgent::nextPosition)
        .Property("velocity", &NavMeshAgent::velocity)
        .Property("hasPath", &NavMeshAgent::hasPath)
        .Property("remainingDistance", &NavMeshAgent::remainingDistance)
        .Method("SetDestination", &NavMeshAgent::SetDestination)
        .Method("ResetPath", &NavMeshAgent::ResetPath)
        .Method("Warp", &NavMeshAgent::Warp);
}

}  // namespace

void RegisterNavigationModule(Registrar& reg) {
    // What is registered from here to EndModule lands in AI, including the enum, which is
    // registered beside the agent class and not under it.
    reg.BeginModule("AI");
    RegisterAgent(reg);
    reg.Enum<ObstacleAvoidanceType>("ObstacleAvoidanceType")
        .Value("NoObstacleAvoidance", ObstacleAvoidanceType::NoObstacleAvoidance)
        .Value("LowQualityObstacleAvoidance", ObstacleAvoidanceType::LowQualityObstacleAvoidance)
        .Value("MedQualityObstacleAvoidance", ObstacleAvoidanceType::MedQualityObstacleAvoidance)
        .Value("GoodQualityObstacleAvoidance", ObstacleAvoidanceType::GoodQualityObstacleAvoidance)
        .Value("HighQualityObstacleAvoidance", ObstacleAvoidanceType::HighQualityObstacleAvoidance);
    // Pairs with BeginModule above; without it, whatever the caller registers next would also land
    // in AI.
    reg.EndModule();
}

}  // namespace KestroLua
