/*
 * Exposes RectSizeFitter to Lua with Fitter and a read-only cacheRectTransform, which is wrapped
 * in a Ref because the method itself returns a raw pointer.
 */
#include "widgets/RectSizeFitterWrap.h"

#include "bridge/Bridge.h"
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "widgets/RectSizeFitter.h"

void RectSizeFitterWrap::Register(KestroLua::Registrar& reg) {
    reg.Class<RectSizeFitter, KestroEngine::Behaviour>("RectSizeFitter")
        .Method("Fitter", &RectSizeFitter::Fitter)
        .Property("cacheRectTransform", [](RectSizeFitter& fitter) {
            return KestroEngine::Ref<KestroEngine::RectTransform>(fitter.cacheRectTransform());
        });
}
