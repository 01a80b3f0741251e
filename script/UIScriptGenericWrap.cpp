#include "script/UIScriptGenericWrap.h"

#include "bridge/Bridge.h"
#include "script/UIScriptGeneric.h"

void UIScriptGenericWrap::Register(KestroLua::Registrar& reg) {
    reg.Class<UIScriptGeneric, UIBase>("UIScriptGeneric")
        .Method("Show", &UIScriptGeneric::Show)
        .Method("Hide", &UIScriptGeneric::Hide)
        .Method("CallLuaFunction", &UIScriptGeneric::CallLuaFunction)
        .Property("scriptFullPath", &UIScriptGeneric::scriptFullPath)
        // A component prints with its object's name, as the error lines do.
        .ToString([](const UIScriptGeneric& window) { return window.objectName() + " (UIScriptGeneric)"; });
}
