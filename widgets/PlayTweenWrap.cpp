/*
 * Exposes PlayTween to Lua as a Behaviour; the lambda for Begin takes the object by reference and
 * passes its address on.
 */
#include "widgets/PlayTweenWrap.h"

#include "bridge/Bridge.h"
#include "widgets/PlayTween.h"

using KestroEngine::SceneObject;

void PlayTweenWrap::Register(KestroLua::Registrar& reg) {
    reg.Class<PlayTween, KestroEngine::Behaviour>("PlayTween")
        .Method("PlayDirection", &PlayTween::PlayDirection)
        .Static("Begin", [](SceneObject& go, int32_t direction, int32_t group) {
            return PlayTween::Begin(&go, direction, group);
        });
}
