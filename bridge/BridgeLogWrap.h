#pragma once

#include "bridge/Registrar.h"

namespace KestroLua {

// The bridge's logger for scripts, class "BridgeLog" in the module currently open: Info, Warning and
// Error, and its switches enabled and useTraceback.
struct BridgeLogWrap {
    static void Register(Registrar& reg);
};

}  // namespace KestroLua
