#include "widgets/TweenRectWrap.h"

#include "bridge/Bridge.h"
#include "engine/ui/RectTransform.h"
#include "widgets/TweenRect.h"

using KestroEngine::RectTransform;
using KestroEngine::Vector2;

void TweenRectWrap::Register(KestroLua::Registrar& reg) {
    reg.Class<TweenRect, Tweener>("TweenRect")
        .Static("Begin", [](RectTransform& rect, const Vector2& from, const Vector2& to, float duration,
                            float delay) { return TweenRect::Begin(&rect, from, to, duration, delay); })
        .Property("value", &TweenRect::value, &TweenRect::setValue);
}
