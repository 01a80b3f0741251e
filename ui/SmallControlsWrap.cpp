#include "ui/SmallControlsWrap.h"

#include "bridge/Bridge.h"
#include "engine/core/ScriptComponent.h"
#include "engine/ui/Slider.h"
#include "ui/UIDragDropObject.h"
#include "ui/UISlider.h"

// Both sit on their engine bases (registered earlier in module "KestroEngine"), so scripts reach the
// base's members too: the slider's value and range, the script component's routines.
void UIDragDropObjectWrap::Register(KestroLua::Registrar& reg) {
    reg.Class<UIDragDropObject, KestroEngine::ScriptComponent>("UIDragDropObject")
        .Field("onBeginDragAction", &UIDragDropObject::onBeginDragAction)
        .Field("onDropAction", &UIDragDropObject::onDropAction)
        .Field("onPointerEnterAction", &UIDragDropObject::onPointerEnterAction)
        .Field("onPointerExitAction", &UIDragDropObject::onPointerExitAction)
        .Field("canDrag", &UIDragDropObject::canDrag)
        .Field("canDrop", &UIDragDropObject::canDrop);
}

void UISliderWrap::Register(KestroLua::Registrar& reg) {
    reg.Class<UISlider, KestroEngine::Slider>("UISlider").Field("onDrag", &UISlider::onDrag);
}
