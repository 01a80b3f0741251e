/*
 * Puts localized words into the Text on the same object by passing its key to the Lua function
 * "Lan". The function handle is static, so one look-up serves every instance.
 */
#include "ui/UILocalize.h"

#include <stdexcept>

#include "bridge/ProtectedCall.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "script/LuaManager.h"

KESTRO_DEFINE_TYPE(UILocalize, &KestroEngine::ScriptComponent::StaticType(),
                   [](auto& t) { t.Field("key", &UILocalize::key); })

KestroLua::LuaFunction UILocalize::mLuaFunction;

KestroEngine::Text* UILocalize::CacheText() {
    if (!mText) mText = KestroEngine::Ref(sceneObject()->GetComponent<KestroEngine::Text>());
    return mText.get();
}

void UILocalize::OnLocalize() {
    KestroEngine::Text* text = CacheText();
    if (!text) return;
    try {
        // The string is fetched before setText runs, so a throw leaves the old words standing.
        text->setText(GetTableString());
    } catch (const std::exception& e) {
        KestroEngine::Log::Error("UILocalize(" + key + "): " + e.what());
    }
}

std::string UILocalize::GetTableString() {
    // Only a valid handle is kept; after a failed look-up the next call tries again.
    if (!mLuaFunction.valid()) {
        if (!LuaManager::IsValid()) throw std::runtime_error("no Lua host");
        mLuaFunction = LuaManager::instance()->GetFunction("Lan");
        if (!mLuaFunction.valid()) throw std::runtime_error("no Lua function Lan");
    }
    return mLuaFunction.Call<std::string>(key);
}
