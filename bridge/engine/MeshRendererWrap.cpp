/*
 * Registers MeshRenderer as a class derived from Renderer, with no members of its own.
 */
#include "bridge/Bridge.h"
#include "bridge/engine/LazyWraps.h"
#include "engine/scene/MeshRenderer.h"

namespace KestroLua {

using namespace KestroEngine;

void MeshRendererWrap::Register(Registrar& reg) {
    reg.Class<MeshRenderer, Renderer>("MeshRenderer");
}

}  // namespace KestroLua
