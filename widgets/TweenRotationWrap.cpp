#include "widgets/TweenRotationWrap.h"

#include "bridge/Bridge.h"
#include "widgets/TweenRotation.h"

using KestroEngine::SceneObject;
using KestroEngine::Vector3;

void TweenRotationWrap::Register(KestroLua::Registrar& reg) {
    reg.Class<TweenRotation, Tweener>("TweenRotation")
        .Static("Begin", [](SceneObject& go, const Vector3& from, const Vector3& to, float duration,
                            float delay) { return TweenRotation::Begin(&go, from, to, duration, delay); });
}
