#include "widgets/TweenColorWrap.h"

#include "bridge/Bridge.h"
#include "widgets/TweenColor.h"

using KestroEngine::Color;
using KestroEngine::SceneObject;

void TweenColorWrap::Register(KestroLua::Registrar& reg) {
    reg.Class<TweenColor, Tweener>("TweenColor")
        .Static("Begin", [](SceneObject& go, const Color& from, const Color& to, float duration,
                            float delay) { return TweenColor::Begin(&go, from, to, duration, delay); })
        .Field("includeChildren", &TweenColor::includeChildren)
        .Property("value", &TweenColor::value, &TweenColor::setValue);
}
