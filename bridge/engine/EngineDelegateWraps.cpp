/*
 * Gives scripts constructors for four engine delegate types. Each Register adds a single
 * constructor and opens no module itself, so the sub-module that is to hold it must already be
 * open in the registrar.
 */
#include "bridge/Bridge.h"
#include "bridge/engine/EngineDelegates.h"
#include "engine/scene/Camera.h"

namespace KestroLua {

void Application_LogCallbackWrap::Register(Registrar& reg) {
    reg.DelegateConstructor<LogCallback>("LogCallback");
}

void Application_AdvertisingIdentifierCallbackWrap::Register(Registrar& reg) {
    reg.DelegateConstructor<AdvertisingIdentifierCallback>("AdvertisingIdentifierCallback");
}

void Font_FontTextureRebuildCallbackWrap::Register(Registrar& reg) {
    reg.DelegateConstructor<FontTextureRebuildCallback>("FontTextureRebuildCallback");
}

void Camera_CameraCallbackWrap::Register(Registrar& reg) {
    reg.DelegateConstructor<CameraCallback>("CameraCallback");
}

}  // namespace KestroLua
