/*
 * Binds the scene-pick settings and callbacks to scripts as static fields, so a value written
 * there is the one the next pick or drag gap uses.
 */
#include "ui/UIScenePickWrap.h"

#include "bridge/Bridge.h"
#include "ui/UIScenePick.h"

void UIScenePickWrap::Register(KestroLua::Registrar& reg) {
    reg.Class<UIScenePick, UIBase>("UIScenePick")
        .Static<&UIScenePick::ResetInput>("ResetInput")
        .StaticField("pickMaxDis", &UIScenePick::pickMaxDis)
        .StaticField("pickLayerMask", &UIScenePick::pickLayerMask)
        .StaticField("pickNavMeshMaxDis", &UIScenePick::pickNavMeshMaxDis)
        .StaticField("pickNavAreaMask", &UIScenePick::pickNavAreaMask)
        .StaticField("pickNavDragGap", &UIScenePick::pickNavDragGap)
        .StaticField("pickDownDragGap", &UIScenePick::pickDownDragGap)
        .StaticField("callbackDown", &UIScenePick::callbackDown)
        .StaticField("callbackUp", &UIScenePick::callbackUp)
        .StaticField("callbackClick", &UIScenePick::callbackClick)
        .StaticField("callbackDrag", &UIScenePick::callbackDrag);
}

// Opens and closes its own module, so it must be called where "UIScenePick" may be nested in the
// module open at that moment. EndModule keeps later registrations out of it.
void UIScenePickWrap::RegisterCallbacks(KestroLua::Registrar& reg) {
    reg.BeginModule("UIScenePick");
    reg.DelegateConstructor<UIScenePick::PickCallBack>("PickCallBack");
    reg.EndModule();
}
