#include "startup/UISmallLoadingWrap.h"

#include "bridge/Bridge.h"
#include "startup/UISmallLoading.h"
#include "ui/WindowClass.h"

void UISmallLoadingWrap::Register(KestroLua::Registrar& reg) {
    // A static table for scripts; a window that reaches them anyway (UIManager.Find) is a UIBase.
    WindowClass<UISmallLoading>(reg, "UISmallLoading")
        .Static<&UISmallLoading::Begin>("Begin")
        .Static<&UISmallLoading::BeginWithAction>("BeginWithAction")
        .Static<&UISmallLoading::End>("End");
}
