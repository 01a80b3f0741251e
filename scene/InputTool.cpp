/*
 * Answers both questions with one search that differs only in the touch phase and the mouse query
 * handed to it. Touch and mouse positions pass through the same ScreenTool conversion, so callers
 * need not know which kind of pointer was found.
 */
#include "scene/InputTool.h"

#include "engine/core/Input.h"
#include "ui/ScreenTool.h"

using namespace KestroEngine;

namespace {

bool CheckAnyTouch(TouchPhase phase, bool (*mouseChanged)(int), Vector2& adjustTouchPos) {
    const int count = Input::touchCount();
    for (int i = 0; i < count; ++i) {
        const Touch touch = Input::GetTouch(i);
        if (touch.phase == phase) {
            adjustTouchPos =
                ScreenTool::ToTopUiCenterPosByPoint(Vector3(touch.position.x, touch.position.y, 0.0f));
            return true;
        }
    }
    for (int button = 0; button <= 2; ++button) {
        if (mouseChanged(button)) {
            adjustTouchPos = ScreenTool::ToTopUiCenterPosByPoint(Input::mousePosition());
            return true;
        }
    }
    // The output is written on the failing path too, so a caller's earlier position does not
    // survive a false result.
    adjustTouchPos = Vector2(0.0f, 0.0f);
    return false;
}

}  // namespace

bool InputTool::CheckAnyTouchDown(Vector2& adjustTouchPos) {
    return CheckAnyTouch(TouchPhase::Began, &Input::GetMouseButtonDown, adjustTouchPos);
}

bool InputTool::CheckAnyTouchUp(Vector2& adjustTouchPos) {
    return CheckAnyTouch(TouchPhase::Ended, &Input::GetMouseButtonUp, adjustTouchPos);
}
