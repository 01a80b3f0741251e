/*
 * Registers LineRenderSetting with the Lua bridge under its ScriptComponent base, giving scripts
 * its two switches and both line ends.
 */
#include "scene/LineRenderSettingWrap.h"

#include "bridge/Bridge.h"
#include "engine/core/ScriptComponent.h"
#include "scene/LineRenderSetting.h"

void LineRenderSettingWrap::Register(KestroLua::Registrar& reg) {
    reg.Class<LineRenderSetting, KestroEngine::ScriptComponent>("LineRenderSetting")
        .Method("Show", &LineRenderSetting::Show)
        .Method("Hide", &LineRenderSetting::Hide)
        .Field("from", &LineRenderSetting::from)
        .Field("to", &LineRenderSetting::to);
}
