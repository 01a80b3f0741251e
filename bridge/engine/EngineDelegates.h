#pragma once

#include <string>

#include "bridge/Delegate.h"
#include "bridge/Registrar.h"
#include "engine/core/Log.h"

namespace KestroEngine {
class Camera;
class Font;
}  // namespace KestroEngine

// Delegate types of the engine's application, font and camera classes that scripts build from Lua
// functions, and the sub-modules that hold their constructors.
namespace KestroLua {

struct LogCallbackTag;
struct AdvertisingIdentifierCallbackTag;
struct FontTextureRebuildCallbackTag;
struct FontActionTag;
struct CameraCallbackTag;

// One engine log entry: text, stack trace, log type.
using LogCallback = Delegate<void(std::string, std::string, KestroEngine::LogType), LogCallbackTag>;
// The advertising identifier's answer: identifier, tracking enabled, error text.
using AdvertisingIdentifierCallback =
    Delegate<void(std::string, bool, std::string), AdvertisingIdentifierCallbackTag>;
// A font's texture was rebuilt.
using FontTextureRebuildCallback = Delegate<void(), FontTextureRebuildCallbackTag>;
// An action on a font, the type of Font.textureRebuilt; scripts make it as System.Action_KestroEngine_Font.
using FontAction = Delegate<void(KestroEngine::Font*), FontActionTag>;
// A camera is about to cull, about to render, or has rendered.
using CameraCallback = Delegate<void(KestroEngine::Camera*), CameraCallbackTag>;

// Module "KestroEngine.Application": the constructors "LogCallback" and "AdvertisingIdentifierCallback".
struct Application_LogCallbackWrap {
    static void Register(Registrar& reg);
};
struct Application_AdvertisingIdentifierCallbackWrap {
    static void Register(Registrar& reg);
};
// Module "KestroEngine.Font": the constructor "FontTextureRebuildCallback".
struct Font_FontTextureRebuildCallbackWrap {
    static void Register(Registrar& reg);
};
// Module "KestroEngine.Camera": the constructor "CameraCallback".
struct Camera_CameraCallbackWrap {
    static void Register(Registrar& reg);
};

}  // namespace KestroLua
