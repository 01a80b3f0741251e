#include "bridge/Bridge.h"
#include "bridge/engine/ui/ObjectArg.h"
#include "bridge/engine/ui/UiWraps.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace KestroLua {

using namespace KestroEngine;

void GraphicWrap::Register(Registrar& reg) {
    reg.Class<Graphic, Behaviour>("Graphic")
        .Property("color", &Graphic::color, &Graphic::setColor)
        .Property("raycastTarget", &Graphic::raycastTarget, &Graphic::setRaycastTarget)
        .Property("maskable", &Graphic::maskable, &Graphic::setMaskable)
        .Property("material", &Graphic::material,
                  [](Graphic& g, ObjectArg<Material> m) { g.setMaterial(std::move(m.value)); })
        .Property("canvas", &Graphic::canvas)
        .Property("rectTransform", &Graphic::rectTransform)
        .Method("SetAllDirty", &Graphic::SetAllDirty)
        .Method("SetLayoutDirty", &Graphic::SetLayoutDirty)
        .Method("SetVerticesDirty", &Graphic::SetVerticesDirty)
        .Method("SetMaterialDirty", &Graphic::SetMaterialDirty)
        .Method("SetNativeSize", &Graphic::SetNativeSize)
        .Method("CrossFadeColor", &Graphic::CrossFadeColor)
        .Method("CrossFadeAlpha", &Graphic::CrossFadeAlpha)
        .Method("GetPixelAdjustedRect", &Graphic::GetPixelAdjustedRect);
}

}  // namespace KestroLua
