#include "bridge/Bridge.h"
#include "bridge/engine/ui/UiWraps.h"
#include "engine/ui/RectTransform.h"

namespace KestroLua {

void Events_UIActionWrap::Register(Registrar& reg) {
    reg.DelegateConstructor<UIAction>("UIAction");
}

void RectTransform_ReapplyDrivenPropertiesWrap::Register(Registrar& reg) {
    reg.DelegateConstructor<ReapplyDrivenProperties>("ReapplyDrivenProperties");
}

void Canvas_WillRenderCanvasesWrap::Register(Registrar& reg) {
    reg.DelegateConstructor<WillRenderCanvases>("WillRenderCanvases");
}

}  // namespace KestroLua
