#include "ui/UIBlackFadeWrap.h"

#include "bridge/Bridge.h"
#include "ui/UIBlackFade.h"
#include "ui/WindowClass.h"

void UIBlackFadeWrap::Register(KestroLua::Registrar& reg) {
    // A static table for scripts; a window that reaches them anyway (UIManager.Find) is a UIBase.
    WindowClass<UIBlackFade>(reg, "UIBlackFade")
        .Static<&UIBlackFade::ResetInput>("ResetInput")
        .Static<&UIBlackFade::Play>("Play")
        .StaticField("inputDurationTime", &UIBlackFade::inputDurationTime)
        .StaticField("inputFadeOut", &UIBlackFade::inputFadeOut)
        .StaticField("inputCallback", &UIBlackFade::inputCallback)
        .StaticField("outputSignal", &UIBlackFade::outputSignal);
}
