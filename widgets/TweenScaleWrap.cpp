#include "widgets/TweenScaleWrap.h"

#include "bridge/Bridge.h"
#include "widgets/TweenScale.h"

using KestroEngine::SceneObject;
using KestroEngine::Vector3;

void TweenScaleWrap::Register(KestroLua::Registrar& reg) {
    reg.Class<TweenScale, Tweener>("TweenScale")
        .Static("Begin", [](SceneObject& go, const Vector3& from, const Vector3& to, float duration,
                            float delay) { return TweenScale::Begin(&go, from, to, duration, delay); })
        .Property("value", &TweenScale::value, &TweenScale::setValue);
}
