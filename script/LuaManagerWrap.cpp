/*
 * Exposes LuaManager to scripts as a class and adds the host's two global functions. Register
 * binds members directly where their signatures suit Lua and uses small adapters where they do
 * not. RegisterGlobals makes its own registrar on the given state; LuaManager calls it during
 * bring-up, before the state starts.
 */
#include "script/LuaManagerWrap.h"

#include <optional>
#include <vector>

#include "bridge/Bridge.h"
#include "engine/core/Application.h"
#include "scene/MotionHash.h"
#include "script/LuaManager.h"

using KestroLua::Check;
using KestroLua::LuaRef;

namespace {

// Exactly six arguments, all checked before the table changes.
int SetMotionBase(lua_State* L) {
    // A raw function receives the bare lua_State, so the count has to be checked by hand; a
    // seventh argument is refused just like a missing one.
    const int got = lua_gettop(L);
    if (got != 6) throw KestroLua::ArgCountError(6, 6, got);
    const int nameHash = Check<int>(L, 1);
    const int priority = Check<int>(L, 2);
    const float exitTime = Check<float>(L, 3);
    const float faceExitTime = Check<float>(L, 4);
    const int rePlayGroup = Check<int>(L, 5);
    const bool fallbackIdle = Check<bool>(L, 6);
    MotionHash::SetMotionBase(nameHash, priority, exitTime, faceExitTime, rePlayGroup, fallbackIdle);
    return 0;
}

std::optional<std::vector<LuaRef>> CallArgs(LuaManager& manager, std::string_view name,
                                            std::optional<std::vector<LuaRef>> args) {
    // A missing array and an empty one both become an empty span. args is taken by value, so the
    // references the span points at live until the call has returned.
    return manager.CallArgs(name, args ? std::span<const LuaRef>(*args) : std::span<const LuaRef>());
}

}  // namespace

void LuaManagerWrap::Register(KestroLua::Registrar& reg) {
    reg.Class<LuaManager, KestroEngine::ScriptComponent>("LuaManager")
        .Method("DoFile", &LuaManager::DoFile)
        .Method("DoString",
                [](LuaManager& manager, std::string_view chunk, std::string_view chunkName) {
                    // A chunk with no results gives nil, not an empty array.
                    std::vector<LuaRef> results = manager.DoString(chunk, chunkName);
                    return results.empty() ? std::nullopt : std::optional(std::move(results));
                })
        .Method("Call", &LuaManager::Call)
        .Method("CallArgs", &CallArgs)
        .Method("GC", &LuaManager::GC)
        .Method("Dump", &LuaManager::Dump)
        .Method("Clear", &LuaManager::Clear)
        .StaticProperty("instance", [] { return LuaManager::instance(); });
}

void LuaManagerWrap::RegisterGlobals(KestroLua::LuaState& state) {
    KestroLua::Registrar reg(state);
    reg.RawFunction("SetMotionBase", &SetMotionBase).Function("Quit", [] {
        KestroEngine::Application::Quit();
    });
}
