#include "widgets/TweenLayoutElementWrap.h"

#include "bridge/Bridge.h"
#include "widgets/TweenLayoutElement.h"

using KestroEngine::SceneObject;

void TweenLayoutElementWrap::Register(KestroLua::Registrar& reg) {
    reg.Class<TweenLayoutElement, Tweener>("TweenLayoutElement")
        .Static("Begin",
                [](SceneObject& go, float from, float to, float duration, float delay) {
                    return TweenLayoutElement::Begin(&go, from, to, duration, delay);
                })
        .Field("from", &TweenLayoutElement::from)
        .Field("to", &TweenLayoutElement::to);
}
