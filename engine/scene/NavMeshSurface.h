#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/NavMesh.h"

namespace KestroEngine {

// Puts a baked navigation mesh into the scene: while enabled its mesh is the active one (the last one
// enabled wins); disabling or destroying it withdraws the mesh if it is still the active one.
class NavMeshSurface : public Behaviour {
    KESTRO_COMPONENT(NavMeshSurface)

public:
    const Ref<NavMesh>& navMesh() const noexcept { return m_navMesh; }
    void setNavMesh(Ref<NavMesh> mesh);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<NavMesh> m_navMesh;
};

}  // namespace KestroEngine
