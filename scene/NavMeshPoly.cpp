/*
 * Builds a mesh from an ordered outline of vertices and gives it to the object's filter and
 * collider. Refresh does this in a fixed order: drop the old mesh, make sure the components exist,
 * fold the object's position into the vertices, then triangulate.
 */
#include "scene/NavMeshPoly.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/core/Transform.h"
#include "engine/scene/Mesh.h"
#include "engine/scene/MeshCollider.h"
#include "engine/scene/MeshFilter.h"
#include "engine/scene/MeshRenderer.h"
#include "scene/NavMeshBuilder.h"

using namespace KestroEngine;

KESTRO_DEFINE_TYPE(NavMeshPoly, &ScriptComponent::StaticType(), [](auto& t) {
    t.Field("color", &NavMeshPoly::color).Field("vertices", &NavMeshPoly::vertices);
})

MeshFilter* NavMeshPoly::meshFilter() const {
    return sceneObject() ? sceneObject()->GetComponent<MeshFilter>() : nullptr;
}

MeshCollider* NavMeshPoly::meshCollider() const {
    return sceneObject() ? sceneObject()->GetComponent<MeshCollider>() : nullptr;
}

MeshRenderer* NavMeshPoly::meshRenderer() const {
    return sceneObject() ? sceneObject()->GetComponent<MeshRenderer>() : nullptr;
}

// Only the direct parent is looked at, so a polygon nested deeper finds no builder.
NavMeshBuilder* NavMeshPoly::navMeshBuilder() const {
    SceneObject* parent = sceneObject() ? sceneObject()->parentObject() : nullptr;
    return parent ? parent->GetComponent<NavMeshBuilder>() : nullptr;
}

void NavMeshPoly::EnsureParts() {
    SceneObject* object = sceneObject();
    if (!object) return;
    object->GetOrAddComponent<MeshRenderer>();
    object->GetOrAddComponent<MeshFilter>();
    object->GetOrAddComponent<MeshCollider>();
}

void NavMeshPoly::Awake() {
    ScriptComponent::Awake();
    EnsureParts();
    if (MeshRenderer* renderer = meshRenderer()) renderer->setEnabled(false);
}

// Refresh folds only the position into the vertices, so rotation and scale are held at the
// identity.
void NavMeshPoly::Update() {
    transform()->setLocalRotation(Quaternion::identity());
    transform()->setLocalScale(Vector3::one());
}

void NavMeshPoly::OnDestroy() {
    Clear();
    ScriptComponent::OnDestroy();
}

// Filter and collider share one mesh, so it is destroyed once, through the filter, and then both
// references are dropped. Absent components are skipped, which lets Refresh call this before
// EnsureParts.
void NavMeshPoly::Clear() {
    MeshFilter* filter = meshFilter();
    if (filter && filter->sharedMesh()) filter->sharedMesh()->DestroyAsset();
    if (filter) filter->setSharedMesh(nullptr);
    if (MeshCollider* collider = meshCollider()) collider->setSharedMesh(nullptr);
}

// Tests the winding by the sign of the normal's y. For (0,0,0), (0,0,1), (1,0,1) the edges are
// (0,0,1) and (1,0,0), their cross product has y = 1, and the result is true. Points in one line
// give false.
bool NavMeshPoly::IsClockwise(const Vector3& v1, const Vector3& v2, const Vector3& v3) {
    return Vector3::Cross(v2 - v1, v3 - v2).normalized().y > 0.0f;
}

// Reversing the order flips the winding, so the outline may be listed in either direction.
void NavMeshPoly::PushClockwiseTriangle(const std::vector<Vector3>& vertices, int a, int b, int c,
                                        std::vector<int>& triangles) {
    if (IsClockwise(vertices[a], vertices[b], vertices[c]))
        triangles.insert(triangles.end(), {a, b, c});
    else
        triangles.insert(triangles.end(), {c, b, a});
}

void NavMeshPoly::Refresh() {
    Clear();
    EnsureParts();
    const Vector3 offset = transform()->localPosition();
    // A vertex at (1,0,0) under a position of (2,0,0) becomes (3,0,0), and the position is then
    // zeroed, so the shape stays where it was. Without that reset each Refresh would add the
    // offset again.
    for (Vector3& v : vertices) v += offset;
    transform()->setLocalPosition(Vector3::zero());
    // Too few points for a triangle: the old mesh is already gone, so filter and collider stay
    // empty.
    if (vertices.size() < 3) return;
    std::vector<int> triangles;
    const int count = static_cast<int>(vertices.size());
    // A fan around vertex 0: five vertices give (0,1,2), (0,2,3) and (0,3,4). It suits outlines
    // whose every vertex is in straight view of vertex 0, as in a convex one.
    for (int i = 1; i <= count - 2; ++i) PushClockwiseTriangle(vertices, 0, i, i + 1, triangles);
    auto mesh = MakeRef<Mesh>();
    mesh->setVertices(vertices);
    mesh->setTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    meshFilter()->setSharedMesh(mesh);
    meshCollider()->setSharedMesh(mesh);
}
