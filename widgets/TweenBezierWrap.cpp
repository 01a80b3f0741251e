#include "widgets/TweenBezierWrap.h"

#include "bridge/Bridge.h"
#include "widgets/TweenBezier.h"

using KestroEngine::SceneObject;
using KestroEngine::Vector3;

void TweenBezierWrap::Register(KestroLua::Registrar& reg) {
    reg.Class<TweenBezier, Tweener>("TweenBezier")
        .Static("Begin", [](SceneObject& go, const Vector3& p0, const Vector3& p1, const Vector3& p2,
                            const Vector3& p3, float duration,
                            float delay) { return TweenBezier::Begin(&go, p0, p1, p2, p3, duration, delay); })
        .Field("p0", &TweenBezier::p0)
        .Field("p1", &TweenBezier::p1)
        .Field("p2", &TweenBezier::p2)
        .Field("p3", &TweenBezier::p3)
        .Field("isWorld", &TweenBezier::isWorld)
        .Property("target", &TweenBezier::target, &TweenBezier::setTarget);
}
