/*
 * Converts a found object's world position into screen coordinates measured from the centre.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "tools/ComponentTool.h"
#include "ui/ScreenTool.h"

using namespace KestroEngine;

Vector3 ComponentTool::SafeGoScreenPos(std::string_view goPath, const Camera* camera) {
    SceneObject* go = SafeFindGo(goPath, true);
    if (!go) return Vector3();
    const Vector2 pos = ScreenTool::WorldToScreenPos(go->transform().position(), camera, true);
    // With a scaleWidth of 1000, x = 0 becomes -500 and x = 500 becomes 0.
    return Vector3(pos.x - ScreenTool::scaleWidth() * 0.5f, pos.y - ScreenTool::scaleHeight() * 0.5f, 0.0f);
}
