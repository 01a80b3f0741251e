#pragma once

#include <string>

#include "bridge/Delegate.h"
#include "bridge/Registrar.h"

namespace KestroEngine {
class RectTransform;
}

// The UI toolkit's argument-less action, the same type as the host's UIAction (widgets/UIAction.h): the
// tag is the one global tag, so a delegate made here is what the host's callbacks take.
struct UIActionTag;

// Registrations of the engine's UI toolkit. Each registers into the module currently open; the host
// opens "KestroEngine" and, for the toolkit's controls, its sub-module "UI" (RegisterUiModule does that).
namespace KestroLua {

using UIAction = Delegate<void(), ::UIActionTag>;

// Delegate types of the toolkit that scripts build from Lua functions.
struct ReapplyDrivenPropertiesTag;
struct WillRenderCanvasesTag;
struct OnValidateInputTag;
// Re-applies the layout values a controller drives on a rectangle.
using ReapplyDrivenProperties = Delegate<void(KestroEngine::RectTransform*), ReapplyDrivenPropertiesTag>;
// Canvases are about to render.
using WillRenderCanvases = Delegate<void(), WillRenderCanvasesTag>;
// Validation of one typed character: (text, character index, added character) gives the character to
// insert, 0 to refuse it; a script's number is taken as a 16-bit character code.
using OnValidateInput = Delegate<char16_t(std::string, int, char32_t), OnValidateInputTag>;

// Module "KestroEngine".
struct RectTransformWrap {
    static void Register(Registrar& reg);
};
struct CanvasGroupWrap {
    static void Register(Registrar& reg);
};
struct CanvasWrap {
    static void Register(Registrar& reg);
};

// Module "KestroEngine.UI".
struct GraphicWrap {
    static void Register(Registrar& reg);
};
struct ImageWrap {
    static void Register(Registrar& reg);
};
struct TextWrap {
    static void Register(Registrar& reg);
};
struct ButtonWrap {
    static void Register(Registrar& reg);
};
struct InputFieldWrap {
    static void Register(Registrar& reg);
};
struct ToggleWrap {
    static void Register(Registrar& reg);
};
struct DropdownWrap {
    static void Register(Registrar& reg);
};
struct ScrollRectWrap {
    static void Register(Registrar& reg);
};
struct SliderWrap {
    static void Register(Registrar& reg);
};
struct RawImageWrap {
    static void Register(Registrar& reg);
};
struct LayoutElementWrap {
    static void Register(Registrar& reg);
};
// Module "KestroEngine.UI.Dropdown": the class "OptionData".
struct Dropdown_OptionDataWrap {
    static void Register(Registrar& reg);
};
// Module "KestroEngine.UI.InputField": the constructor "OnValidateInput".
struct InputField_OnValidateInputWrap {
    static void Register(Registrar& reg);
};

// Module "KestroEngine.Events": the constructor "UIAction".
struct Events_UIActionWrap {
    static void Register(Registrar& reg);
};
// Module "KestroEngine.RectTransform": the constructor "ReapplyDrivenProperties".
struct RectTransform_ReapplyDrivenPropertiesWrap {
    static void Register(Registrar& reg);
};
// Module "KestroEngine.Canvas": the constructor "WillRenderCanvases".
struct Canvas_WillRenderCanvasesWrap {
    static void Register(Registrar& reg);
};

// Opens "UI" in the module currently open, registers the eleven controls and the "Dropdown" and
// "InputField" sub-modules in their order, closes it.
void RegisterUiModule(Registrar& reg);
// Opens "Events" in the module currently open, registers "UIAction", closes it.
void RegisterUiEventsModule(Registrar& reg);

}  // namespace KestroLua
