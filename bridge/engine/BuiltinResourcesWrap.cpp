#include "bridge/Bridge.h"
#include "bridge/engine/AssetWraps.h"
#include "engine/assets/BuiltinResources.h"
#include "engine/core/SceneObject.h"

namespace KestroLua {

using namespace KestroEngine;

void BuiltinResourcesWrap::Register(Registrar& reg) {
    reg.Class<BuiltinResources>("BuiltinResources")
        .Static<&BuiltinResources::LoadTemplate>("LoadTemplate")
        .Static<&BuiltinResources::LoadText>("LoadText")
        .Static<&BuiltinResources::Exists>("Exists");
}

}  // namespace KestroLua
