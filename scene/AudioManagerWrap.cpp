/*
 * Binds AudioManager to the script side. Register gives the registrar a lambda for each method,
 * then the static tuning fields, the properties and the static instance. Sound names arrive as
 * SoundName, which the Stack specialization reads from the Lua stack, and the lambdas pass its
 * plain text on to the manager.
 */
#include "scene/AudioManagerWrap.h"

#include <string>

#include "bridge/Bridge.h"
#include "engine/core/ScriptComponent.h"
#include "scene/AudioManager.h"

using KestroEngine::Ref;
using KestroEngine::ResourcePack;
using KestroEngine::Vector3;

namespace {

// A sound name as scripts pass it: nil is the missing name, which plays nothing; it still counts as an
// argument, so the argument count stays exact.
struct SoundName {
    std::string text;
};

}  // namespace

// Has to be declared before Register, where the lambdas taking a SoundName first make the compiler
// need this specialization.
template <>
struct KestroLua::Stack<SoundName> {
    static SoundName Check(lua_State* L, int i) {
        // Nil is tested before CheckStringView asks for a string, and gives an empty text. For
        // PlayBgAsync that has an effect of its own: an empty name stops the running music and
        // returns a finished signal.
        if (lua_isnil(L, i)) return {};
        // Copies the characters, so the text does not depend on the Lua value staying alive.
        return {std::string(CheckStringView(L, i))};
    }
};

void AudioManagerWrap::Register(KestroLua::Registrar& reg) {
    reg.Class<AudioManager, KestroEngine::ScriptComponent>("AudioManager")
        .Method("AddSearchBundle",
                [](AudioManager& manager, Ref<ResourcePack> bundle) {
                    // The Ref parameter belongs to this call, so it can be moved on.
                    manager.AddSearchBundle(std::move(bundle));
                })
        .Method("Clear", [](AudioManager& manager) { manager.Clear(); })
        .Method("PlayBgAsync",
                [](AudioManager& manager, SoundName strBG) { return manager.PlayBgAsync(strBG.text); })
        .Method("PlaySE", [](AudioManager& manager, SoundName strSE, Vector3 vPos,
                             float delay) { return manager.PlaySE(strSE.text, vPos, delay); })
        .Method("PlayUISE", [](AudioManager& manager, SoundName strSE,
                               float delay) { manager.PlayUISE(strSE.text, delay); })
        .Method("PlayUniqueSE",
                [](AudioManager& manager, SoundName strSE, int group, Vector3 vPos, bool canReplace,
                   float delay) { return manager.PlayUniqueSE(strSE.text, group, vPos, canReplace, delay); })
        .Method("PlayUniqueUISE",
                [](AudioManager& manager, SoundName strSE, int group, bool canReplace, float delay) {
                    return manager.PlayUniqueUISE(strSE.text, group, canReplace, delay);
                })
        .StaticField("min3dSeDis", &AudioManager::min3dSeDis)
        .StaticField("max3dSeDis", &AudioManager::max3dSeDis)
        .StaticField("maxSePoolSize", &AudioManager::maxSePoolSize)
        .StaticField("minGapSameSe", &AudioManager::minGapSameSe)
        .StaticField("minDisSameSe", &AudioManager::minDisSameSe)
        .Property("globalEnable", &AudioManager::globalEnable, &AudioManager::setGlobalEnable)
        .Property("seVolume", &AudioManager::seVolume, &AudioManager::setSeVolume)
        .Property("seEnable", &AudioManager::seEnable, &AudioManager::setSeEnable)
        .Property("bgVolume", &AudioManager::bgVolume, &AudioManager::setBgVolume)
        .Property("bgEnable", &AudioManager::bgEnable, &AudioManager::setBgEnable)
        .StaticProperty("instance", [] { return AudioManager::instance(); });
}
