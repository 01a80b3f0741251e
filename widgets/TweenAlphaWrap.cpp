#include "widgets/TweenAlphaWrap.h"

#include "bridge/Bridge.h"
#include "widgets/TweenAlpha.h"

using KestroEngine::SceneObject;

void TweenAlphaWrap::Register(KestroLua::Registrar& reg) {
    reg.Class<TweenAlpha, Tweener>("TweenAlpha")
        .Static("Begin", [](SceneObject& go, float from, float to, float duration,
                            float delay) { return TweenAlpha::Begin(&go, from, to, duration, delay); })
        .Property("value", &TweenAlpha::value, &TweenAlpha::setValue);
}
