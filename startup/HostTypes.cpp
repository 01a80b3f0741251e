/*
 * Makes the host's component types known to the engine in one pass. Families of types go through
 * their own Register functions, while single classes are registered by calling their StaticType. A
 * new type that the first scene names needs an entry here or in one of those functions, since
 * nothing else is sure to touch it before that scene is read.
 */
#include "startup/HostTypes.h"

#include "engine/scene/LineRenderer.h"
#include "pcsdk/TrelvikSdkTypes.h"
#include "platform/PlatformTypes.h"
#include "resources/AssetBundleManager.h"
#include "scene/AudioManager.h"
#include "scene/CameraAdapt.h"
#include "scene/CameraManager.h"
#include "scene/EffectManager.h"
#include "scene/EffectScriptTypes.h"
#include "scene/GrabRT.h"
#include "scene/ImageEffectOcclusion.h"
#include "scene/InputManager.h"
#include "scene/InputNavigator.h"
#include "scene/LineRenderSetting.h"
#include "scene/NavMeshBuilder.h"
#include "scene/NavMeshPoly.h"
#include "scene/Unit.h"
#include "scene/UnitTrigger.h"
#include "script/LuaManager.h"
#include "script/ScriptTypes.h"
#include "startup/Main.h"
#include "ui/WindowTypes.h"
#include "widgets/WidgetTypes.h"

// The casts to void mark the returned types as unused on purpose: the calls matter for their
// effect, and removing one leaves its type unregistered until other code touches it.
void RegisterHostTypes() {
    RegisterWindowTypes();
    RegisterWidgetTypes();
    RegisterScriptTypes();
    RegisterPlatformTypes();
    // The PC edition's SDK windows come from templates like every other window.
    RegisterTrelvikSdkTypes();
    (void)Main::StaticType();
    (void)InputManager::StaticType();
    (void)NavMeshBuilder::StaticType();
    (void)NavMeshPoly::StaticType();
    (void)InputNavigator::StaticType();
    (void)KestroEngine::LineRenderer::StaticType();
    (void)LineRenderSetting::StaticType();
    (void)Unit::StaticType();
    (void)UnitTrigger::StaticType();
    (void)AudioManager::StaticType();
    (void)EffectManager::StaticType();
    (void)CameraManager::StaticType();
    (void)CameraAdapt::StaticType();
    (void)SpinWithMouseCamera::StaticType();
    (void)SpinWithMouse::StaticType();
    RegisterEffectScriptTypes();
    (void)ImageEffectOcclusion::StaticType();
    (void)GrabRT::StaticType();
    (void)AssetBundleManager::StaticType();
    (void)LuaManager::StaticType();
}
