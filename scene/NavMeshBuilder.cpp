/*
 * Keeps its own transform at the identity and passes Refresh on to the listed polygons.
 */
#include "scene/NavMeshBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/core/Transform.h"
#include "scene/NavMeshPoly.h"

using namespace KestroEngine;

KESTRO_DEFINE_TYPE(NavMeshBuilder, &ScriptComponent::StaticType(), [](auto& t) {
    t.Field("repeatDistance", &NavMeshBuilder::repeatDistance)
        .Field("viewHeight", &NavMeshBuilder::viewHeight)
        .Field("polys", &NavMeshBuilder::polys);
})

void NavMeshBuilder::Awake() {
    ScriptComponent::Awake();
    sceneObject()->setName(kObjectName);
    sceneObject()->setTag(kEditorOnlyTag);
    Pin();
}

void NavMeshBuilder::Update() {
    Pin();
}

// With the identity here, child polygons get no offset, turn or scale from this object.
void NavMeshBuilder::Pin() {
    Transform* t = transform();
    t->setLocalPosition(Vector3::zero());
    t->setLocalRotation(Quaternion::identity());
    t->setLocalScale(Vector3::one());
}

void NavMeshBuilder::Refresh() {
    // Counting down keeps the index valid across an erase: removing entry 2 shifts only entries
    // already handled. The test comes before the decrement, so an empty list is skipped and the
    // unsigned index stops after 0.
    for (size_t i = polys.size(); i-- > 0;) {
        if (!polys[i]) {
            polys.erase(polys.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        polys[i]->Refresh();
    }
}
