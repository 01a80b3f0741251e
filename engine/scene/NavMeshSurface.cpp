/*
 * Keeps the one active navigation mesh in step with this component, publishing its mesh on enable
 * or replacement and withdrawing it only while it is still the active one.
 */
#include "engine/scene/NavMeshSurface.h"

#include "engine/core/Serialization.h"

namespace KestroEngine {

KESTRO_DEFINE_TYPE(NavMeshSurface, &Behaviour::StaticType(), [](auto& t) {
    t.Property("navMesh", &NavMeshSurface::navMesh, &NavMeshSurface::setNavMesh);
})

void NavMeshSurface::setNavMesh(Ref<NavMesh> mesh) {
    const bool live = isActiveAndEnabled();
    // Compared before m_navMesh is overwritten, since afterwards the old mesh could not be
    // recognised.
    if (live && NavMesh::active() == m_navMesh) NavMesh::SetActive(nullptr);
    m_navMesh = std::move(mesh);
    if (live && m_navMesh) NavMesh::SetActive(m_navMesh);
}

void NavMeshSurface::OnEnable() {
    Behaviour::OnEnable();
    if (m_navMesh) NavMesh::SetActive(m_navMesh);
}

void NavMeshSurface::OnDisable() {
    if (m_navMesh && NavMesh::active() == m_navMesh) NavMesh::SetActive(nullptr);
    Behaviour::OnDisable();
}

}  // namespace KestroEngine
