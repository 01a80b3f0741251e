#include "startup/HostTypes.h"

#include "platform/SDKImpl.h"
#include "resources/AssetBundleManager.h"
#include "scene/AudioManager.h"
#include "scene/EffectManager.h"
#include "scene/InputManager.h"
#include "script/LuaManager.h"
#include "script/ScriptTypes.h"
#include "startup/Main.h"
#include "ui/WindowTypes.h"

void RegisterHostTypes() {
    RegisterWindowTypes();
    RegisterScriptTypes();
    Main::StaticType();
    InputManager::StaticType();
    AudioManager::StaticType();
    EffectManager::StaticType();
    AssetBundleManager::StaticType();
    LuaManager::StaticType();
    SDKImpl::StaticType();
}
