#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/ScriptComponent.h"

class NavMeshPoly;

// Level authoring: the parent of hand-placed navigation polygons. It names its object "NavMeshBuilder"
// and tags it "EditorOnly", so the object and everything under it stay out of shipped scenes, and pins
// its transform to the identity every frame. The game never creates or calls it.
class NavMeshBuilder : public KestroEngine::ScriptComponent {
    KESTRO_COMPONENT(NavMeshBuilder)

public:
    static constexpr const char* kObjectName = "NavMeshBuilder";
    static constexpr const char* kEditorOnlyTag = "EditorOnly";

    NavMeshBuilder() { SetFrameHooks(kUpdate); }

    float repeatDistance = 0.2f;  // radius of the vertex markers its polygons draw
    float viewHeight = 0.01f;     // height by which its polygons' drawings are raised
    std::vector<KestroEngine::Ref<NavMeshPoly>> polys;

    // Rebuilds every polygon, last to first, dropping entries whose polygon no longer exists.
    void Refresh();

protected:
    void Awake() override;
    void Update() override;

private:
    void Pin();
};
