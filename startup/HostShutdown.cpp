/*
 * Takes the host's process-wide state down in four stages and later drops leftover main-thread
 * work. BeforeEngine turns readiness off and hands the stages to Run in turn: Lua, then the
 * windows and scene managers, then the pack tables, then the workers. The stages pass nothing to
 * each other; they act on static state held by other classes, so their order is what a change must
 * keep. AfterEngine is a second, smaller pass over the same main-thread queue.
 */
#include "startup/HostShutdown.h"

#include <exception>
#include <string>

#include "bridge/ScriptReader.h"
#include "engine/assets/ResourcePackLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/io/WebClient.h"
#include "engine/native/ImageResizer.h"
#include "engine/net/SocketWorkers.h"
#include "engine/scene/NavMesh.h"
#include "engine/ui/Font.h"
#include "platform/SDKBase.h"
#include "platform/SDKImpl.h"
#include "resources/AssetBundleManager.h"
#include "resources/AssetBundleReferenceBind.h"
#include "resources/Texture2DReferenceBind.h"
#include "scene/AudioManager.h"
#include "scene/CameraManager.h"
#include "scene/EffectManager.h"
#include "scene/InputManager.h"
#include "scene/NavMeshTool.h"
#include "scene/Unit.h"
#include "script/LuaManager.h"
#include "script/WaitForSignal.h"
#include "startup/AssetBundleFileInfo.h"
#include "startup/Main.h"
#include "startup/StartupManifest.h"
#include "startup/UILoading.h"
#include "startup/UISmallLoading.h"
#include "ui/UIBlackFade.h"
#include "ui/UIFloatManager.h"
#include "ui/UILocalize.h"
#include "ui/UIManager.h"
#include "ui/UIMsgbox.h"
#include "ui/UIPlaySound.h"
#include "ui/UIShare.h"
#include "widgets/BuiltinSprite.h"
#include "widgets/Tweener.h"

namespace {

void TakeDownLua() {
    // Destroying the host closes the state, which releases every object Lua held.
    if (LuaManager::IsValid()) KestroEngine::DestroyImmediate(LuaManager::instance());
    // Stands outside the check above, so the static instance is reset even when there was no valid
    // host to destroy.
    LuaManager::ResetInstance();
    UILocalize::ResetStatics();
    // The script reader holds the script packs.
    KestroLua::ScriptReader::Install(nullptr);
}

void TakeDownWindows() {
    UIManager::Clear(false);
    UIManager::ResetStatics();
    UIShare::ResetStatics();
    UIMsgbox::ResetStatics();
    UIBlackFade::ResetStatics();
    // Their users make them anew when they find none.
    UIMsgbox::clickSignal = nullptr;
    UIBlackFade::outputSignal = nullptr;
    WaitForSignal::ReleaseDone();
    UIPlaySound::ResetStatics();
    UIFloatManager::ResetStatics();
    UILoading::ResetStatics();
    UISmallLoading::ResetStatics();
    Tweener::setCurrent(nullptr);
    BuiltinSprite::Reset();
    KestroEngine::Font::ForgetAll();
    InputManager::ResetInstance();
    CameraManager::ResetInstance();
    AudioManager::ResetInstance();
    EffectManager::ResetInstance();
    SDKBase::ResetVoice();
    SDKImpl::ResetInstance();
    Unit::ResetStatics();
    NavMeshTool::ReleasePath();
    KestroEngine::NavMesh::ResetActive();
}

void TakeDownPacks() {
    Main::Reset();
    AssetBundleReferenceBind::Reset();
    Texture2DReferenceBind::Reset();
    AssetBundleManager::Reset();
    // The table owns its records, so info pointers taken from earlier lists must not be used after
    // this.
    AssetBundleFileInfo::Reset();
    StartupManifest::Clear();
}

void StopWorkers() {
    // The workers stop before the queue is discarded: one still running could queue a completion
    // after the queue had been emptied.
    KestroEngine::ResourcePackLoader::Shared().Shutdown();
    KestroEngine::WebClient::Shared()->Shutdown();
    KestroEngine::SocketWorkers::Shutdown();
    KestroEngine::ImageResizer::Shutdown();
    // Their completions would reach owners that are gone.
    KestroEngine::MainThreadQueue::Main().Discard();
}

// A step that fails is logged and the next one still runs: the rest must go down all the same.
void Run(const char* what, void (*step)()) {
    // The catch covers a step as a whole. When one call in it throws, the calls after it in that
    // step are skipped and work resumes with the next step.
    try {
        step();
    } catch (const std::exception& e) {
        KestroEngine::Log::Exception(std::string("Quit: taking down ") + what + " failed: " + e.what());
    }
}

}  // namespace

void HostShutdown::BeforeEngine() {
    // No manager may be made from here on.
    Main::setIsReady(false);
    // Closing the Lua state releases the objects it held, so it goes first, while the managers and
    // tables taken down below still exist.
    Run("the Lua state", TakeDownLua);
    Run("the windows", TakeDownWindows);
    Run("the pack manager", TakeDownPacks);
    Run("the workers", StopWorkers);
}

void HostShutdown::AfterEngine() {
    KestroEngine::MainThreadQueue::Main().Discard();
}
