#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Mesh.h"

namespace KestroEngine {

// The mesh that its object's renderer shows.
class MeshFilter : public Component {
    KESTRO_COMPONENT(MeshFilter)

public:
    const Ref<Mesh>& sharedMesh() const noexcept { return m_sharedMesh; }
    void setSharedMesh(Ref<Mesh> mesh) { m_sharedMesh = std::move(mesh); }

private:
    Ref<Mesh> m_sharedMesh;
};

}  // namespace KestroEngine
