#include <optional>

#include "bridge/Bridge.h"
#include "bridge/engine/SceneWraps.h"
#include "bridge/engine/ui/ObjectArg.h"
#include "engine/scene/Animator.h"

namespace KestroLua {

using namespace KestroEngine;

namespace {

// info:IsName(name): whether name hashes to the state's full path or short name.
int StateIsName(lua_State* L) {
    luaL_checktype(L, 1, LUA_TTABLE);
    const int hash = Animator::StringToHash(Check<std::string>(L, 2));
    lua_getfield(L, 1, "fullPathHash");
    lua_getfield(L, 1, "shortNameHash");
    lua_pushboolean(L, lua_tointeger(L, -2) == hash || lua_tointeger(L, -1) == hash);
    return 1;
}

}  // namespace

// A state's info reaches scripts as a table of its fields with the method IsName.
template <>
struct Stack<AnimatorStateInfo> {
    static void Push(lua_State* L, const AnimatorStateInfo& info) {
        lua_createtable(L, 0, 7);
        lua_pushinteger(L, info.fullPathHash);
        lua_setfield(L, -2, "fullPathHash");
        lua_pushinteger(L, info.shortNameHash);
        lua_setfield(L, -2, "shortNameHash");
        lua_pushnumber(L, info.normalizedTime);
        lua_setfield(L, -2, "normalizedTime");
        lua_pushnumber(L, info.length);
        lua_setfield(L, -2, "length");
        lua_pushnumber(L, info.speed);
        lua_setfield(L, -2, "speed");
        lua_pushboolean(L, info.loop);
        lua_setfield(L, -2, "loop");
        lua_pushcfunction(L, &StateIsName);
        lua_setfield(L, -2, "IsName");
    }
};

template <>
struct Stack<AnimatorTransitionInfo> {
    static void Push(lua_State* L, const AnimatorTransitionInfo& info) {
        lua_createtable(L, 0, 2);
        lua_pushinteger(L, info.nameHash);
        lua_setfield(L, -2, "nameHash");
        lua_pushnumber(L, info.normalizedTime);
        lua_setfield(L, -2, "normalizedTime");
    }
};

namespace {

// A state or parameter named by its text or by its hash.
int HashArg(lua_State* L, int i) {
    if (lua_type(L, i) == LUA_TNUMBER) return Check<int>(L, i);
    return Animator::StringToHash(Check<std::string>(L, i));
}

int SetInteger(lua_State* L) {
    if (lua_gettop(L) != 3) throw ArgCountError(2, 2, lua_gettop(L) - 1);
    Animator* self = Detail::CheckSelf<Animator>(L);
    self->SetInteger(HashArg(L, 2), Check<int>(L, 3));
    return 0;
}

int GetInteger(lua_State* L) {
    if (lua_gettop(L) != 2) throw ArgCountError(1, 1, lua_gettop(L) - 1);
    Animator* self = Detail::CheckSelf<Animator>(L);
    lua_pushinteger(L, self->GetInteger(HashArg(L, 2)));
    return 1;
}

// Play(state[, layer[, normalizedTime]]).
int Play(lua_State* L) {
    const int n = lua_gettop(L);
    if (n < 2 || n > 4) throw ArgCountError(1, 3, n - 1);
    Animator* self = Detail::CheckSelf<Animator>(L);
    const int layer = lua_isnoneornil(L, 3) ? -1 : Check<int>(L, 3);
    const float time = lua_isnoneornil(L, 4) ? 0.0f : Check<float>(L, 4);
    self->Play(HashArg(L, 2), layer, time);
    return 0;
}

}  // namespace

void AnimatorWrap::Register(Registrar& reg) {
    auto cls = reg.Class<Animator, Behaviour>("Animator");
    cls.Static("StringToHash", [](const std::string& name) { return Animator::StringToHash(name); })
        .Property(
            "runtimeAnimatorController", &Animator::runtimeAnimatorController,
            [](Animator& a, ObjectArg<AnimatorController> c) { a.setRuntimeAnimatorController(c.value); })
        .Property("speed", &Animator::speed, &Animator::setSpeed)
        .Property("cullingMode", &Animator::cullingMode, &Animator::setCullingMode)
        .Property("updateMode", &Animator::updateMode, &Animator::setUpdateMode)
        .Property("layerCount", &Animator::layerCount)
        .RawMethod("SetInteger", &SetInteger)
        .RawMethod("GetInteger", &GetInteger)
        .Method("GetCurrentAnimatorStateInfo", &Animator::GetCurrentAnimatorStateInfo)
        .Method("GetNextAnimatorStateInfo", &Animator::GetNextAnimatorStateInfo)
        .Method("IsInTransition", &Animator::IsInTransition)
        .Method("GetAnimatorTransitionInfo", &Animator::GetAnimatorTransitionInfo)
        .Method("HasState", &Animator::HasState)
        .RawMethod("Play", &Play)
        .Method("Update", [](Animator& a, float deltaTime) { a.Update(deltaTime); });
    cls.Enum<Animator::CullingMode>("CullingMode")
        .Value("AlwaysAnimate", Animator::CullingMode::AlwaysAnimate)
        .Value("CullUpdateTransforms", Animator::CullingMode::CullUpdateTransforms)
        .Value("CullCompletely", Animator::CullingMode::CullCompletely);
    cls.Enum<Animator::UpdateMode>("UpdateMode")
        .Value("Normal", Animator::UpdateMode::Normal)
        .Value("AnimatePhysics", Animator::UpdateMode::AnimatePhysics)
        .Value("UnscaledTime", Animator::UpdateMode::UnscaledTime);
}

}  // namespace KestroLua
