#pragma once

#include <string>

#include "bridge/LuaRef.h"
#include "engine/core/Ref.h"
#include "engine/core/ScriptComponent.h"
#include "engine/ui/Text.h"

// A text that takes its words from the scripts: its key is looked up through the global Lua function
// "Lan" when it first runs and on each OnLocalize.
class UILocalize : public KestroEngine::ScriptComponent {
    KESTRO_COMPONENT(UILocalize)

public:
    UILocalize() { SetFrameHooks(0); }

    std::string key;

    // The UI text on this object, looked up on first use; null when there is none.
    KestroEngine::Text* CacheText();
    // Sets the text again; a failed look-up leaves it as it is.
    void OnLocalize();
    // "Lan"(key); throws (a LuaError or std::runtime_error) when there is no Lua host, no "Lan", or it fails.
    std::string GetTableString();

    // Tests: forget the cached "Lan".
    static void ResetStatics() { mLuaFunction = {}; }

protected:
    void Start() override { OnLocalize(); }

private:
    static KestroLua::LuaFunction mLuaFunction;
    KestroEngine::Ref<KestroEngine::Text> mText;
};
