/*
 * Exposes EffectManager to Lua scripts. Each method goes through a lambda that takes script
 * values, turns optional names into plain views with NameOf and forwards to the matching member.
 * Rules on empty names, parents and lifetimes stay in EffectManager, so scripts and native callers
 * get the same behaviour.
 */
#include "scene/EffectManagerWrap.h"

#include <optional>
#include <string_view>

#include "bridge/Bridge.h"
#include "engine/core/Transform.h"
#include "scene/EffectManager.h"
#include "script/WaitForSignal.h"

using namespace KestroEngine;

namespace {

// Scripts may pass nil for an effect name; it reads as no name.
using Name = std::optional<std::string_view>;

// Copies no characters: the view borrows the script's string, so it must not be kept beyond the
// call. Nil becomes an empty view, which makes Spawn return null and CacheAsync return a finished
// signal.
std::string_view NameOf(const Name& name) {
    return name.value_or(std::string_view());
}

}  // namespace

void EffectManagerWrap::Register(KestroLua::Registrar& reg) {
    reg.Class<EffectManager, ScriptComponent>("EffectManager")
        .Method("AddSearchBundle",
                [](EffectManager& self, Ref<ResourcePack> bundle) { self.AddSearchBundle(bundle); })
        .Method("Clear", [](EffectManager& self) { self.Clear(); })
        .Method("IsExisted", [](EffectManager& self, Name effect) { return self.IsExisted(NameOf(effect)); })
        .Method("CacheAsync",
                [](EffectManager& self, Name effect) { return self.CacheAsync(NameOf(effect)); })
        .Method("Spawn",
                [](EffectManager& self, Name effect, Vector3 pos, Quaternion dir, Transform* parent,
                   float lifeTime) { return self.Spawn(NameOf(effect), pos, dir, parent, lifeTime); })
        .Method("Pool", [](EffectManager& self, Transform* trans, float delay) { self.Pool(trans, delay); })
        .Method("SpawnToUI",
                [](EffectManager& self, Name effect, Vector3 pos, Transform* parent, float lifeTime) {
                    return self.SpawnToUI(NameOf(effect), pos, parent, lifeTime);
                })
        .Method("SpawnToMaskUI",
                [](EffectManager& self, Name effect, Vector3 pos, Transform* parent, float lifeTime) {
                    return self.SpawnToMaskUI(NameOf(effect), pos, parent, lifeTime);
                })
        .Method("SpawnToBone",
                [](EffectManager& self, Name effect, Transform* objTrans, Name boneName, float lifeTime) {
                    // The two names may be nil independently: without an effect name nothing is
                    // spawned, without a bone name the effect goes on objTrans.
                    return self.SpawnToBone(NameOf(effect), objTrans, NameOf(boneName), lifeTime);
                })
        .Field("hideEffects", &EffectManager::hideEffects)
        .StaticProperty("instance", [] { return EffectManager::instance(); });
}
