#include "widgets/TweenShakeWrap.h"

#include "bridge/Bridge.h"
#include "widgets/TweenShake.h"

using KestroEngine::SceneObject;
using KestroEngine::Vector3;

void TweenShakeWrap::Register(KestroLua::Registrar& reg) {
    reg.Class<TweenShake, Tweener>("TweenShake")
        .Static("Begin", [](SceneObject& go, const Vector3& amplitude, float duration,
                            float delay) { return TweenShake::Begin(&go, amplitude, duration, delay); })
        .Property("target", &TweenShake::target)
        .Property("value", &TweenShake::value, &TweenShake::setValue);
}
