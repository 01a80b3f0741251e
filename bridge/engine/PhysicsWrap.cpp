/*
 * Gives Lua scripts the physics queries: ray and sphere casts, overlap tests and SyncTransforms.
 * The casts are raw Lua functions because their arguments can take two shapes, so they read the
 * stack themselves: an argument reader builds the ray and reports where the optional arguments
 * start, then distance and mask are read from there. Single casts answer with a flag and a hit
 * table, the All forms with one pushed collection. The overlap and check queries have one fixed
 * shape and go through typed lambdas.
 */
#include <optional>

#include "bridge/Bridge.h"
#include "bridge/engine/SceneWraps.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace KestroLua {

using namespace KestroEngine;

// A hit reaches scripts as a table: point, normal, distance, collider and transform.
template <>
struct Stack<RaycastHit> {
    static void Push(lua_State* L, const RaycastHit& hit) {
        // Room for no array items and five keyed fields, one for each lua_setfield below. Each
        // push puts its value above the table, which is why the table is at -2, and lua_setfield
        // pops the value again, leaving the table on top as the result.
        lua_createtable(L, 0, 5);
        Stack<Vector3>::Push(L, hit.point);
        lua_setfield(L, -2, "point");
        Stack<Vector3>::Push(L, hit.normal);
        lua_setfield(L, -2, "normal");
        lua_pushnumber(L, hit.distance);
        lua_setfield(L, -2, "distance");
        Stack<Collider*>::Push(L, hit.collider);
        lua_setfield(L, -2, "collider");
        Stack<Transform*>::Push(L, hit.transform());
        lua_setfield(L, -2, "transform");
    }
};

namespace {

// Whether something was hit, then the hit (nil when none).
int Answer(lua_State* L, bool found, const RaycastHit& hit) {
    // The flag goes first so that scripts receive it as the first result.
    lua_pushboolean(L, found);
    if (found)
        Stack<RaycastHit>::Push(L, hit);
    else
        lua_pushnil(L);
    // Two values are on the stack in both branches; the pushed nil keeps the count right on a
    // miss.
    return 2;
}

// An absent argument and an explicit nil both mean no distance limit, so a script can skip the
// distance and still give a mask, as in Raycast(ray, nil, mask).
float DistanceArg(lua_State* L, int i) {
    return lua_isnoneornil(L, i) ? Physics::kInfinity : Check<float>(L, i);
}

// Absent or nil selects all layers; anything else must pass the int check.
int MaskArg(lua_State* L, int i) {
    return lua_isnoneornil(L, i) ? Physics::kAllLayers : Check<int>(L, i);
}

// The ray of (ray, ...) or of (origin, direction, ...); `next` is the index after it.
Ray RayArgs(lua_State* L, int& next) {
    // A table at index 2 can only be a direction, since the ray form has a number, nil or nothing
    // there. Raycast(origin, direction, 50) therefore sets next to 3 and the 50 is read as the
    // distance, while Raycast(ray, 50) sets it to 2.
    if (lua_gettop(L) >= 2 && lua_istable(L, 2)) {
        next = 3;
        return Ray(Check<Vector3>(L, 1), Check<Vector3>(L, 2));
    }
    next = 2;
    return Check<Ray>(L, 1);
}

// Raycast(ray[, maxDistance[, layerMask]]) or Raycast(origin, direction[, maxDistance[, layerMask]]):
// whether something was hit, and the hit.
int Raycast(lua_State* L) {
    int next = 0;
    // Needs its own statement before the cast: it sets next, which the distance and mask readers
    // use as their index.
    const Ray ray = RayArgs(L, next);
    RaycastHit hit;
    const bool found = Physics::Raycast(ray, hit, DistanceArg(L, next), MaskArg(L, next + 1));
    return Answer(L, found, hit);
}

int RaycastAll(lua_State* L) {
    int next = 0;
    const Ray ray = RayArgs(L, next);
    // The whole result is pushed as one value with no found flag, unlike the single cast.
    Push(L, Physics::RaycastAll(ray, DistanceArg(L, next), MaskArg(L, next + 1)));
    return 1;
}

// SphereCast(ray, radius[, maxDistance[, layerMask]]) or SphereCast(origin, radius, direction[, ...]).
Ray SweepArgs(lua_State* L, float& radius, int& next) {
    // The radius is argument 2 in both forms, so only argument 3 tells them apart: a table there
    // is the direction and the options start at 4, otherwise they start at 3.
    radius = Check<float>(L, 2);
    if (lua_gettop(L) >= 3 && lua_istable(L, 3)) {
        next = 4;
        return Ray(Check<Vector3>(L, 1), Check<Vector3>(L, 3));
    }
    next = 3;
    return Check<Ray>(L, 1);
}

int SphereCast(lua_State* L) {
    float radius = 0;
    int next = 0;
    const Ray ray = SweepArgs(L, radius, next);
    RaycastHit hit;
    const bool found = Physics::SphereCast(ray, radius, hit, DistanceArg(L, next), MaskArg(L, next + 1));
    return Answer(L, found, hit);
}

int SphereCastAll(lua_State* L) {
    float radius = 0;
    int next = 0;
    const Ray ray = SweepArgs(L, radius, next);
    Push(L, Physics::SphereCastAll(ray, radius, DistanceArg(L, next), MaskArg(L, next + 1)));
    return 1;
}

}  // namespace

void PhysicsWrap::Register(Registrar& reg) {
    reg.Class<Physics>("Physics")
        .StaticProperty("AllLayers", [] { return Physics::kAllLayers; })
        .StaticField("queriesHitTriggers", &Physics::queriesHitTriggers)
        .RawStatic("Raycast", &Raycast)
        .RawStatic("RaycastAll", &RaycastAll)
        .RawStatic("SphereCast", &SphereCast)
        .RawStatic("SphereCastAll", &SphereCastAll)
        .Static("OverlapSphere",
                [](const Vector3& position, float radius, std::optional<int> layerMask) {
                    // An omitted layerMask means all layers, the same default that MaskArg gives
                    // the casts.
                    return Physics::OverlapSphere(position, radius, layerMask.value_or(Physics::kAllLayers));
                })
        .Static("CheckSphere",
                [](const Vector3& position, float radius, std::optional<int> layerMask) {
                    return Physics::CheckSphere(position, radius, layerMask.value_or(Physics::kAllLayers));
                })
        .Static("OverlapBox",
                [](const Vector3& center, const Vector3& halfExtents, std::optional<int> layerMask) {
                    return Physics::OverlapBox(center, halfExtents, layerMask.value_or(Physics::kAllLayers));
                })
        .Static<&Physics::SyncTransforms>("SyncTransforms");
}

}  // namespace KestroLua
