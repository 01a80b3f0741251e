#include "bridge/Bridge.h"
#include "bridge/engine/ui/UiWraps.h"
#include "engine/ui/LayoutElement.h"

namespace KestroLua {

using namespace KestroEngine;

void LayoutElementWrap::Register(Registrar& reg) {
    reg.Class<LayoutElement, Behaviour>("LayoutElement")
        .Property("ignoreLayout", &LayoutElement::ignoreLayout, &LayoutElement::setIgnoreLayout)
        .Property("minWidth", &LayoutElement::minWidth, &LayoutElement::setMinWidth)
        .Property("minHeight", &LayoutElement::minHeight, &LayoutElement::setMinHeight)
        .Property("preferredWidth", &LayoutElement::preferredWidth, &LayoutElement::setPreferredWidth)
        .Property("preferredHeight", &LayoutElement::preferredHeight, &LayoutElement::setPreferredHeight)
        .Property("flexibleWidth", &LayoutElement::flexibleWidth, &LayoutElement::setFlexibleWidth)
        .Property("flexibleHeight", &LayoutElement::flexibleHeight, &LayoutElement::setFlexibleHeight)
        .Property("layoutPriority", &LayoutElement::layoutPriority, &LayoutElement::setLayoutPriority);
}

}  // namespace KestroLua
