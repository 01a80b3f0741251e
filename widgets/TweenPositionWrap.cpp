#include "widgets/TweenPositionWrap.h"

#include "bridge/Bridge.h"
#include "widgets/TweenPosition.h"

using KestroEngine::SceneObject;
using KestroEngine::Vector3;

void TweenPositionWrap::Register(KestroLua::Registrar& reg) {
    reg.Class<TweenPosition, Tweener>("TweenPosition")
        .Static("Begin", [](SceneObject& go, const Vector3& from, const Vector3& to, float duration,
                            float delay) { return TweenPosition::Begin(&go, from, to, duration, delay); })
        .Field("from", &TweenPosition::from)
        .Field("to", &TweenPosition::to)
        .Field("tweenDirection", &TweenPosition::tweenDirection)
        .Property("value", &TweenPosition::value, &TweenPosition::setValue);
}
