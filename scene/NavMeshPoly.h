#pragma once

#include <vector>

#include "engine/core/ScriptComponent.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace KestroEngine {
class MeshCollider;
class MeshFilter;
class MeshRenderer;
}  // namespace KestroEngine

class NavMeshBuilder;

// Level authoring: one hand-placed navigation polygon. Refresh turns its outline into a mesh for its own
// mesh filter and mesh collider (the renderer stays off), from which the level's mesh is baked. Its
// object carries a mesh renderer, filter and collider, added with it when missing.
class NavMeshPoly : public KestroEngine::ScriptComponent {
    KESTRO_COMPONENT(NavMeshPoly)

public:
    NavMeshPoly() { SetFrameHooks(kUpdate); }

    KestroEngine::Color color{1.0f, 0.0f, 1.0f, 0.5f};
    // The outline in order, in the parent's space once refreshed.
    std::vector<KestroEngine::Vector3> vertices;

    KestroEngine::MeshFilter* meshFilter() const;
    KestroEngine::MeshCollider* meshCollider() const;
    KestroEngine::MeshRenderer* meshRenderer() const;
    // The builder on the parent object; null without a parent or when the parent has none.
    NavMeshBuilder* navMeshBuilder() const;

    // Moves the object's local position into the outline, then builds an upward-facing fan of it.
    void Refresh();
    // Destroys the mesh now and leaves the filter and collider without one.
    void Clear();

    // Whether v1, v2, v3 run clockwise seen from above (their turn's normal points up).
    static bool IsClockwise(const KestroEngine::Vector3& v1, const KestroEngine::Vector3& v2,
                            const KestroEngine::Vector3& v3);
    // Appends a, b, c, reversed when they run counter-clockwise, so the triangle faces up.
    static void PushClockwiseTriangle(const std::vector<KestroEngine::Vector3>& vertices, int a, int b, int c,
                                      std::vector<int>& triangles);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void EnsureParts();
};
