#include "ui/UIBlackFadeWrap.h"

#include "bridge/Bridge.h"
#include "ui/UIBlackFade.h"

void UIBlackFadeWrap::Register(KestroLua::Registrar& reg) {
    reg.Class<UIBlackFade>("UIBlackFade")
        .Static("ResetInput", &UIBlackFade::ResetInput)
        .Static("Play", &UIBlackFade::Play)
        .StaticField("inputDurationTime", &UIBlackFade::inputDurationTime)
        .StaticField("inputFadeOut", &UIBlackFade::inputFadeOut)
        .StaticField("inputCallback", &UIBlackFade::inputCallback)
        .StaticField("outputSignal", &UIBlackFade::outputSignal);
}
