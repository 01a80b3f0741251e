#include "ui/SmallControlsWrap.h"

#include "bridge/Bridge.h"
#include "engine/core/Component.h"
#include "ui/UIDragDropObject.h"
#include "ui/UISlider.h"

// Both derive from engine classes that the binding registers later in module "KestroEngine": scripts see
// them as behaviours with their own fields.
void UIDragDropObjectWrap::Register(KestroLua::Registrar& reg) {
    reg.Class<UIDragDropObject, KestroEngine::Behaviour>("UIDragDropObject")
        .Field("onBeginDragAction", &UIDragDropObject::onBeginDragAction)
        .Field("onDropAction", &UIDragDropObject::onDropAction)
        .Field("onPointerEnterAction", &UIDragDropObject::onPointerEnterAction)
        .Field("onPointerExitAction", &UIDragDropObject::onPointerExitAction)
        .Field("canDrag", &UIDragDropObject::canDrag)
        .Field("canDrop", &UIDragDropObject::canDrop);
}

void UISliderWrap::Register(KestroLua::Registrar& reg) {
    reg.Class<UISlider, KestroEngine::Behaviour>("UISlider").Field("onDrag", &UISlider::onDrag);
}
