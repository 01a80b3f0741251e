#include "bridge/Bridge.h"
#include "bridge/engine/ui/UiWraps.h"

namespace KestroLua {

void RegisterUiModule(Registrar& reg) {
    reg.BeginModule("UI");
    GraphicWrap::Register(reg);
    ImageWrap::Register(reg);
    TextWrap::Register(reg);
    ButtonWrap::Register(reg);
    InputFieldWrap::Register(reg);
    ToggleWrap::Register(reg);
    DropdownWrap::Register(reg);
    ScrollRectWrap::Register(reg);
    SliderWrap::Register(reg);
    RawImageWrap::Register(reg);
    LayoutElementWrap::Register(reg);
    reg.BeginModule("Dropdown");
    Dropdown_OptionDataWrap::Register(reg);
    reg.EndModule();
    reg.BeginModule("InputField");
    InputField_OnValidateInputWrap::Register(reg);
    reg.EndModule();
    reg.EndModule();
}

void RegisterUiEventsModule(Registrar& reg) {
    reg.BeginModule("Events");
    Events_UIActionWrap::Register(reg);
    reg.EndModule();
}

}  // namespace KestroLua
