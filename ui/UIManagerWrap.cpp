/*
 * Publishes UIManager to Lua scripts as a class of static functions and properties. Functions that
 * need no conversion are bound directly by pointer, while the others go through small lambdas that
 * adapt the script's arguments first. No state is kept here; each call goes straight on to
 * UIManager.
 */
#include "ui/UIManagerWrap.h"

#include "bridge/Bridge.h"
#include "engine/ui/Image.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"
#include "ui/WrapArgs.h"

using namespace KestroEngine;
using WrapArgs::ComponentType;

// The strings are the names scripts use, so changing one breaks scripts even if the C++ method
// keeps its name. Properties given a single function can only be read; defaultFont and blurEnable
// also have a setter.
void UIManagerWrap::Register(KestroLua::Registrar& reg) {
    reg.Class<UIManager, ScriptComponent>("UIManager")
        .Static("Clear", [](bool keepMonopolizesList) { UIManager::Clear(keepMonopolizesList); })
        .Static("ShowAsync", [](std::string_view uiName) { return UIManager::ShowAsync(uiName); })
        // A nil sprite name is a missing one: the image keeps its sprite.
        .Static(
            "SetSpriteAsync",
            [](Component* image, std::string_view atlasName, KestroLua::OrNil<std::string_view> spriteName) {
                // The image arrives as a plain Component and is converted to Image here. The
                // numbers and name passed along describe the argument: position 1, expected type
                // "Image". A nil sprite name turns into an empty view, which SetSpriteAsync
                // answers with a finished signal.
                return UIManager::SetSpriteAsync(WrapArgs::As<Image>(image, 1, "Image"), atlasName,
                                                 spriteName.value.value_or(std::string_view()));
            })
        .Static(
            "SetNativeSpriteAsync",
            [](Component* image, std::string_view atlasName, KestroLua::OrNil<std::string_view> spriteName) {
                // Same conversion as above; with a nil name the image keeps its size as well as
                // its sprite.
                return UIManager::SetNativeSpriteAsync(WrapArgs::As<Image>(image, 1, "Image"), atlasName,
                                                       spriteName.value.value_or(std::string_view()));
            })
        .Static<&UIManager::IsSpriteExistForEditor>("IsSpriteExistForEditor")
        .Static("LoadWidgetAsync",
                [](Transform* parent, std::string_view widgetName) {
                    return UIManager::LoadWidgetAsync(parent, widgetName);
                })
        .Static("Find", [](std::string_view uiName) { return UIManager::Find(uiName); })
        .Static("Hide", [](std::string_view uiName) { UIManager::Hide(uiName); })
        .Static("IsShow", [](std::string_view uiName) { return UIManager::IsShow(uiName); })
        .Static("IsVisable", [](std::string_view uiName) { return UIManager::IsVisable(uiName); })
        .Static("FindChildWidget",
                [](Transform* rootTrans, std::string_view widgetPath, ComponentType type, bool showLog) {
                    // Scripts pass the component type in a wrapper, and only its type info goes on
                    // to the search.
                    return UIManager::FindChildWidget(rootTrans, widgetPath, type.info, showLog);
                })
        .Static<&UIManager::IsOpening>("IsOpening")
        .Static<&UIManager::GetCurrentMonopolize>("GetCurrentMonopolize")
        .Static<&UIManager::HideAllMonopolizes>("HideAllMonopolizes")
        .Static<&UIManager::HideAndDestroyAll>("HideAndDestroyAll")
        .StaticProperty("ReferenceWidth", [] { return UIManager::ReferenceWidth; })
        .StaticProperty("ReferenceHeight", [] { return UIManager::ReferenceHeight; })
        .StaticProperty("uiCamera", &UIManager::uiCamera)
        .StaticProperty("fightCamera", &UIManager::fightCamera)
        .StaticProperty("topCameraUI", &UIManager::topCameraUI)
        .StaticProperty("defaultFont", &UIManager::defaultFont, &UIManager::setDefaultFont)
        .StaticProperty("blurEnable", &UIManager::blurEnable, &UIManager::setBlurEnable);
}
