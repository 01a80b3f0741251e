/*
 * Registers the mesh collider for scripts with one property of its own, sharedMesh, whose setter
 * unwraps the ObjectArg before handing the mesh over.
 */
#include "bridge/Bridge.h"
#include "bridge/engine/LazyWraps.h"
#include "bridge/engine/ui/ObjectArg.h"
#include "engine/scene/MeshCollider.h"

namespace KestroLua {

using namespace KestroEngine;

void MeshColliderWrap::Register(Registrar& reg) {
    reg.Class<MeshCollider, Collider>("MeshCollider")
        .Property("sharedMesh", &MeshCollider::sharedMesh,
                  [](MeshCollider& c, ObjectArg<Mesh> mesh) { c.setSharedMesh(mesh.value); });
}

}  // namespace KestroLua
