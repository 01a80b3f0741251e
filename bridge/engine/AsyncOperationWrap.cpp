#include "bridge/Bridge.h"
#include "bridge/engine/AssetWraps.h"
#include "engine/core/AsyncOperation.h"

namespace KestroLua {

using namespace KestroEngine;

void AsyncOperationWrap::Register(Registrar& reg) {
    reg.Class<AsyncOperation, Object>("AsyncOperation")
        .Property("isDone", &AsyncOperation::isDone)
        .Property("progress", &AsyncOperation::progress)
        .Property("priority", &AsyncOperation::priority, &AsyncOperation::setPriority)
        .Property("error", &AsyncOperation::error);
}

}  // namespace KestroLua
