#include <optional>

#include "bridge/Bridge.h"
#include "bridge/engine/EngineDelegates.h"
#include "bridge/engine/EngineWraps.h"
#include "bridge/engine/EventSlot.h"
#include "engine/core/Application.h"

namespace KestroLua {

using namespace KestroEngine;

namespace {

EventSlot<LogCallback>& LogSlot() {
    static EventSlot<LogCallback> slot;
    return slot;
}

void Forward(const std::string& text, const std::string& stack, LogType type) {
    LogSlot().Live(&Application::RemoveLogMessageReceived).Invoke(text, stack, type);
}

void SetLogMessageReceived(LogCallback delegate) {
    LogSlot().Set(
        std::move(delegate), [] { return Application::AddLogMessageReceived(&Forward); },
        &Application::RemoveLogMessageReceived);
}

std::optional<LogCallback> GetLogMessageReceived() {
    return LogSlot().Get();
}

bool RequestAdvertisingIdentifierAsync(AdvertisingIdentifierCallback callback) {
    if (callback.empty()) return false;
    return Application::RequestAdvertisingIdentifierAsync(
        [callback](const std::string& id, bool tracking, const std::string& error) {
            callback(id, tracking, error);
        });
}

}  // namespace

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
        .Static<&Application::Quit>("Quit")
        .Static<&Application::OpenURL>("OpenURL")
        .StaticProperty("logMessageReceived", &GetLogMessageReceived, &SetLogMessageReceived)
        .Static<&RequestAdvertisingIdentifierAsync>("RequestAdvertisingIdentifierAsync");
}

}  // namespace KestroLua
