#include "startup/UISmallLoadingWrap.h"

#include "bridge/Bridge.h"
#include "startup/UISmallLoading.h"

void UISmallLoadingWrap::Register(KestroLua::Registrar& reg) {
    reg.Class<UISmallLoading>("UISmallLoading")
        .Static("Begin", &UISmallLoading::Begin)
        .Static("BeginWithAction", &UISmallLoading::BeginWithAction)
        .Static("End", &UISmallLoading::End);
}
