#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Mesh.h"

namespace KestroEngine {

// A collider shaped by a mesh's triangles (both faces hit), in ray queries like the other colliders.
// The shape is built from the mesh when the collider enters the world or is given another mesh; edits
// to the same mesh's vertices afterwards are not seen until then. Without triangles it hits nothing.
class MeshCollider : public Collider {
    KESTRO_COMPONENT(MeshCollider)

public:
    MeshCollider() = default;
    const Ref<Mesh>& sharedMesh() const noexcept { return m_sharedMesh; }
    void setSharedMesh(Ref<Mesh> mesh);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(const Vector3& scale) const override;

private:
    Ref<Mesh> m_sharedMesh;
};

}  // namespace KestroEngine
