/*
 * Makes UIBase available to Lua scripts as a class derived from ScriptComponent, so that windows
 * can be shown, hidden and configured from there.
 */
#include "ui/UIBaseWrap.h"

#include "bridge/Bridge.h"
#include "engine/core/ScriptComponent.h"
#include "ui/UIBase.h"

void UIBaseWrap::Register(KestroLua::Registrar& reg) {
    // The strings are the names scripts use, so they must stay spelled as they are; the properties
    // go through accessor functions, the fields straight to the members.
    reg.Class<UIBase, KestroEngine::ScriptComponent>("UIBase")
        .Method("Show", &UIBase::Show)
        .Method("Reset", &UIBase::Reset)
        .Method("Hide", &UIBase::Hide)
        .Method("IsVisable", &UIBase::IsVisable)
        .Field("dontDestroyOnLoad", &UIBase::dontDestroyOnLoad)
        .Field("monopolizeShow", &UIBase::monopolizeShow)
        .Field("ignoreMonopolize", &UIBase::ignoreMonopolize)
        .Field("monopolizeShareGroup", &UIBase::monopolizeShareGroup)
        .Field("keepWhenSceneLoad", &UIBase::keepWhenSceneLoad)
        .Property("cacheTransform", &UIBase::cacheTransform)
        .Property("cacheCanvas", &UIBase::cacheCanvas)
        .Property("cacheCanvasGroup", &UIBase::cacheCanvasGroup)
        .Property("isShow", &UIBase::isShow);
}
