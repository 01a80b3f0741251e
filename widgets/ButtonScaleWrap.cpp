#include "widgets/ButtonScaleWrap.h"

#include "bridge/Bridge.h"
#include "engine/core/ScriptComponent.h"
#include "widgets/ButtonScale.h"

// Scripts see the component only as an object; clicks reach them through the binding that sets onClick.
void ButtonScaleWrap::Register(KestroLua::Registrar& reg) {
    reg.Class<ButtonScale, KestroEngine::ScriptComponent>("ButtonScale");
}
