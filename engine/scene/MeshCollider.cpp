/*
 * Registers the collider's mesh property and turns the mesh into a Bullet shape: MakeShape copies
 * the triangles into a btTriangleMesh, hands that to a shape which owns it, then applies the given
 * scale.
 */
#include "engine/scene/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Serialization.h"

namespace KestroEngine {

KESTRO_DEFINE_TYPE(MeshCollider, &Collider::StaticType(), [](auto& t) {
    t.Property("sharedMesh", &MeshCollider::sharedMesh, &MeshCollider::setSharedMesh);
})

namespace {

// Bullet's triangle shape only points at its triangles; this one keeps them. The holder is the first
// base, so the triangles exist before the shape and outlive it.
struct TriangleHolder {
    std::unique_ptr<btTriangleMesh> triangles;
};

class OwnedTriangleMeshShape : private TriangleHolder, public btBvhTriangleMeshShape {
public:
    // Bullet builds its bounding tree inside this constructor and so already reads the triangles
    // here; true selects compressed tree nodes.
    explicit OwnedTriangleMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : TriangleHolder{std::move(mesh)}, btBvhTriangleMeshShape(TriangleHolder::triangles.get(), true) {}
};

// Drops the sign and keeps the size off zero: -2 becomes 2, and 0 becomes 0.0001.
float Positive(float v) {
    return std::max(std::abs(v), 1e-4f);
}

}  // namespace

void MeshCollider::setSharedMesh(Ref<Mesh> mesh) {
    m_sharedMesh = std::move(mesh);
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(const Vector3& scale) const {
    // No mesh, or one whose triangles were cleared, gets Bullet's empty shape, so no tree is built
    // over nothing.
    if (!m_sharedMesh || m_sharedMesh->triangles().empty()) return std::make_unique<btEmptyShape>();
    auto triangles = std::make_unique<btTriangleMesh>();
    const auto& v = m_sharedMesh->vertices();
    const auto& t = m_sharedMesh->triangles();
    for (size_t i = 0; i + 2 < t.size(); i += 3)
        triangles->addTriangle(btVector3(v[t[i]].x, v[t[i]].y, v[t[i]].z),
                               btVector3(v[t[i + 1]].x, v[t[i + 1]].y, v[t[i + 1]].z),
                               btVector3(v[t[i + 2]].x, v[t[i + 2]].y, v[t[i + 2]].z));
    auto shape = std::make_unique<OwnedTriangleMeshShape>(std::move(triangles));
    shape->setLocalScaling(btVector3(Positive(scale.x), Positive(scale.y), Positive(scale.z)));
    return shape;
}

}  // namespace KestroEngine
