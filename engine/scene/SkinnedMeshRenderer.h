#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/Mesh.h"
#include "engine/scene/Renderer.h"

namespace KestroEngine {

// A renderer whose mesh follows a skeleton: the mesh, the bone transforms its bind poses refer to, the
// root bone and one material per sub-mesh. Nothing is skinned or drawn.
class SkinnedMeshRenderer : public Renderer {
    KESTRO_COMPONENT(SkinnedMeshRenderer)

public:
    SkinnedMeshRenderer() = default;

    const Ref<Mesh>& sharedMesh() const noexcept { return m_sharedMesh; }
    void setSharedMesh(Ref<Mesh> mesh) { m_sharedMesh = std::move(mesh); }
    // The bind-pose bounds of the mesh; nothing is skinned, so the pose never moves them.
    Bounds localBounds() const override { return m_sharedMesh ? m_sharedMesh->bounds() : Bounds(); }
    const std::vector<Ref<Transform>>& bones() const noexcept { return m_bones; }
    void setBones(std::vector<Ref<Transform>> bones) { m_bones = std::move(bones); }
    const Ref<Transform>& rootBone() const noexcept { return m_rootBone; }
    void setRootBone(Ref<Transform> bone) { m_rootBone = std::move(bone); }

    // The materials as assigned; the first is the renderer's shared material.
    std::vector<Ref<Material>> sharedMaterials() const;
    void setSharedMaterials(std::vector<Ref<Material>> materials);

private:
    Ref<Mesh> m_sharedMesh;
    std::vector<Ref<Transform>> m_bones;
    Ref<Transform> m_rootBone;
    std::vector<Ref<Material>> m_extraMaterials;  // the materials after the first
};

}  // namespace KestroEngine
