#include "widgets/ToggleTweenWrap.h"

#include "bridge/Bridge.h"
#include "widgets/ToggleTween.h"

void ToggleTweenWrap::Register(KestroLua::Registrar& reg) {
    reg.Class<ToggleTween, KestroEngine::Behaviour>("ToggleTween")
        .Method("DoToggle", &ToggleTween::DoToggle)
        .Field("group", &ToggleTween::group);
}
