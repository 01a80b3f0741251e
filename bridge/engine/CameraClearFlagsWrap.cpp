#include "bridge/Bridge.h"
#include "bridge/engine/SceneWraps.h"
#include "engine/scene/Camera.h"

namespace KestroLua {

using namespace KestroEngine;

void CameraClearFlagsWrap::Register(Registrar& reg) {
    reg.Enum<CameraClearFlags>("CameraClearFlags")
        .Value("Skybox", CameraClearFlags::Skybox)
        .Value("SolidColor", CameraClearFlags::SolidColor)
        .Value("Depth", CameraClearFlags::Depth)
        .Value("Nothing", CameraClearFlags::Nothing);
}

}  // namespace KestroLua
