#include "bridge/Bridge.h"
#include "bridge/engine/ui/UiWraps.h"
#include "engine/ui/CanvasGroup.h"

namespace KestroLua {

using namespace KestroEngine;

void CanvasGroupWrap::Register(Registrar& reg) {
    reg.Class<CanvasGroup, Behaviour>("CanvasGroup")
        .Property("alpha", &CanvasGroup::alpha, &CanvasGroup::setAlpha)
        .Property("interactable", &CanvasGroup::interactable, &CanvasGroup::setInteractable)
        .Property("blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::setBlocksRaycasts)
        .Property("ignoreParentGroups", &CanvasGroup::ignoreParentGroups,
                  &CanvasGroup::setIgnoreParentGroups);
}

}  // namespace KestroLua
