/*
 * Binds CameraManager to Lua through one chained registration that runs when Register is called.
 * Script calls reach the native object either through a member pointer or through a small lambda
 * that adapts the arguments. No state is kept here, so a property read runs its getter on the
 * CameraManager each time. The strings in the chain are the names scripts use, so changing one
 * breaks the scripts that rely on it.
 */
#include "scene/CameraManagerWrap.h"

#include <optional>
#include <string>

#include "bridge/Bridge.h"
#include "bridge/StackMath.h"
#include "engine/core/Transform.h"
#include "scene/CameraManager.h"

using namespace KestroEngine;

void CameraManagerWrap::Register(KestroLua::Registrar& reg) {
    // Field binds the member itself, while Property goes through accessors. A Property with a
    // single lambda registers a getter alone: attachUnit and fov carry a setter, currentCamera and
    // isDone do not.
    reg.Class<CameraManager, ScriptComponent>("CameraManager")
        .Method("Clear", [](CameraManager& self) { self.Clear(); })
        .Method("ShakeScreen3D", &CameraManager::ShakeScreen3D)
        .Method("ShakeScreen", &CameraManager::ShakeScreen)
        .Method("SetZoomFactors", &CameraManager::SetZoomFactors)
        .Method("InitializeFromAssetBundle",
                [](CameraManager& self, Ref<ResourcePack> pack) { self.InitializeFromAssetBundle(pack); })
        .Method("PlayAnimation",
                [](CameraManager& self, std::optional<std::string> name, System::Action callback,
                   bool ignoreTimeScale, bool canBreak) {
                    // The name is handed on as an optional, so nil is not folded into an empty
                    // string; the callback is this lambda's own parameter and can be moved.
                    self.PlayAnimation(name, std::move(callback), ignoreTimeScale, canBreak);
                })
        .Method("PlayCameraPath",
                [](CameraManager& self, std::optional<std::string> name, System::Action callback) {
                    self.PlayCameraPath(name, std::move(callback));
                })
        .Field("shakerMinDis", &CameraManager::shakerMinDis)
        .Field("shakerMaxDis", &CameraManager::shakerMaxDis)
        .Field("cloudTransEnable", &CameraManager::cloudTransEnable)
        .Property(
            "attachUnit", [](const CameraManager& self) { return self.attachUnit(); },
            [](CameraManager& self, Unit* unit) { self.setAttachUnit(unit); })
        .Property(
            "fov", [](const CameraManager& self) { return self.fov(); },
            [](CameraManager& self, int fov) { self.setFov(fov); })
        .Field("disableKeepDisMode", &CameraManager::disableKeepDisMode)
        .Property("currentCamera", [](const CameraManager& self) { return self.currentCamera(); })
        .Property("topCamera", [](const CameraManager& self) { return self.topCamera(); })
        .Property("fightCamera", [](const CameraManager& self) { return self.fightCamera(); })
        .Property("cachedTransform", [](CameraManager& self) { return self.cachedTransform(); })
        .Property("isDone", [](const CameraManager& self) { return self.isDone(); })
        .Property("aniName", [](const CameraManager& self) { return self.aniName(); })
        .StaticProperty("instance", [] { return CameraManager::instance(); });
}
