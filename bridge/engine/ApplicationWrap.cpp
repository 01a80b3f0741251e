#include "bridge/Bridge.h"
#include "bridge/engine/EngineWraps.h"
#include "engine/core/Application.h"

namespace KestroLua {

using namespace KestroEngine;

void ApplicationWrap::Register(Registrar& reg) {
    reg.Class<Application>("Application")
        .StaticProperty("platform", &Application::platform)
        .StaticProperty("isMobilePlatform", &Application::isMobilePlatform)
        .StaticProperty("persistentDataPath", &Application::persistentDataPath)
        .StaticProperty("temporaryCachePath", &Application::temporaryCachePath)
        .StaticProperty("streamingAssetsPath", &Application::streamingAssetsPath)
        .StaticProperty("identifier", &Application::identifier)
        .StaticProperty("version", &Application::version)
        .StaticProperty("targetFrameRate", &Application::targetFrameRate, &Application::setTargetFrameRate)
        .Static("Quit", &Application::Quit)
        .Static("OpenURL", &Application::OpenURL);
}

}  // namespace KestroLua
