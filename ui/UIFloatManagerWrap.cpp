/*
 * Exposes UIFloatManager to scripts as a class of static functions, one static field and several
 * static properties. Most entries are thin lambdas that forward to the C++ static of the same
 * name, dropping its result or casting it to a base type on the way. Fonts cross the bridge as
 * plain Object pointers, so the calls and setters that take one pass it through a checking helper
 * first. The canvas transforms are given getters only.
 */
#include "ui/UIFloatManagerWrap.h"

#include "bridge/Bridge.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIFloatManager.h"
#include "ui/WrapArgs.h"

using KestroEngine::Font;
using KestroEngine::Ref;
using KestroEngine::Vector2;

namespace {

// Narrows a script's object argument to a Font. Null comes back as null without an error; an
// object of another type throws ArgError with its type name, and index is the argument position to
// report.
Font* FontArg(KestroEngine::Object* font, int index) {
    if (!font) return nullptr;
    auto* f = dynamic_cast<Font*>(font);
    if (!f) throw KestroLua::ArgError(index, "Font expected, got " + std::string(font->typeName()));
    return f;
}

}  // namespace

// The texts made are not visible to scripts: the number functions return nothing.
void UIFloatManagerWrap::Register(KestroLua::Registrar& reg) {
    reg.Class<UIFloatManager, KestroEngine::ScriptComponent>("UIFloatManager")
        .Static("NewRedFightNum",
                [](std::string text, Vector2 pos, float scaleLevel, int group) {
                    UIFloatManager::NewRedFightNum(text, pos, scaleLevel, group);
                })
        .Static("NewGreenFightNum",
                [](std::string text, Vector2 pos, float scaleLevel, int group) {
                    UIFloatManager::NewGreenFightNum(text, pos, scaleLevel, group);
                })
        .Static("NewFightNum",
                [](std::string text, Vector2 pos, KestroEngine::Object* font, float scaleLevel, int group) {
                    // The font is the third script argument, hence index 3; the font property
                    // setters below report 1, as the assigned value is their one argument.
                    UIFloatManager::NewFightNum(text, pos, Ref(FontArg(font, 3)), scaleLevel, group);
                })
        .Static("NewTopTip", [](std::string text, int size) { UIFloatManager::NewTopTip(text, size); })
        .Static("NewTalk", [] { return static_cast<KestroEngine::Transform*>(UIFloatManager::NewTalk()); })
        .Static("PoolTalk",
                [](KestroEngine::Transform* talk) {
                    // A transform that is not a RectTransform reaches PoolTalk as null.
                    UIFloatManager::PoolTalk(dynamic_cast<KestroEngine::RectTransform*>(talk));
                })
        .Static<&UIFloatManager::SetCanvasEnable>("SetCanvasEnable")
        .StaticField("maxPoolSize", &UIFloatManager::maxPoolSize)
        .StaticProperty("transCanvasTop", [] { return UIFloatManager::transCanvasTop.get(); })
        .StaticProperty("transCanvasHeadInfo", [] { return UIFloatManager::transCanvasHeadInfo.get(); })
        .StaticProperty("transCanvasFight", [] { return UIFloatManager::transCanvasFight.get(); })
        .StaticProperty(
            "redFightFont",
            [] { return static_cast<KestroEngine::Object*>(UIFloatManager::redFightFont.get()); },
            [](KestroEngine::Object* font) { UIFloatManager::redFightFont = Ref(FontArg(font, 1)); })
        .StaticProperty(
            "greenFightFont",
            [] { return static_cast<KestroEngine::Object*>(UIFloatManager::greenFightFont.get()); },
            [](KestroEngine::Object* font) { UIFloatManager::greenFightFont = Ref(FontArg(font, 1)); });
}
