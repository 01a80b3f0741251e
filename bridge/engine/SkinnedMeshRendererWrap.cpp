/*
 * Exposes skinned meshes to Lua on top of Renderer. Scripts can replace the shared mesh and the
 * root bone, while bones and sharedMaterials have getters alone.
 */
#include "bridge/Bridge.h"
#include "bridge/engine/LazyWraps.h"
#include "bridge/engine/ui/ObjectArg.h"
#include "engine/scene/SkinnedMeshRenderer.h"

namespace KestroLua {

using namespace KestroEngine;

void SkinnedMeshRendererWrap::Register(Registrar& reg) {
    reg.Class<SkinnedMeshRenderer, Renderer>("SkinnedMeshRenderer")
        .Property("sharedMesh", &SkinnedMeshRenderer::sharedMesh,
                  [](SkinnedMeshRenderer& r, ObjectArg<Mesh> mesh) { r.setSharedMesh(mesh.value); })
        .Property("rootBone", &SkinnedMeshRenderer::rootBone,
                  [](SkinnedMeshRenderer& r, Transform* bone) { r.setRootBone(Ref<Transform>(bone)); })
        .Property("bones", &SkinnedMeshRenderer::bones)
        .Property("sharedMaterials", &SkinnedMeshRenderer::sharedMaterials);
}

}  // namespace KestroLua
