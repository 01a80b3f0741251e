#include "ui/UIBaseWrap.h"

#include "bridge/Bridge.h"
#include "engine/core/ScriptComponent.h"
#include "ui/UIBase.h"

void UIBaseWrap::Register(KestroLua::Registrar& reg) {
    // Its engine base is known to scripts once the engine classes are registered ahead of it.
    auto cls = reg.classes().Find(typeid(KestroEngine::ScriptComponent))
                   ? reg.Class<UIBase, KestroEngine::ScriptComponent>("UIBase")
                   : reg.Class<UIBase>("UIBase");
    cls.Method("Show", &UIBase::Show)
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
