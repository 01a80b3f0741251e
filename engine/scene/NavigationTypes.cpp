/*
 * Calls StaticType on five component types and discards the results, because the calls are made
 * only for the registration they bring about.
 */
#include "engine/scene/NavigationTypes.h"

#include "engine/scene/MeshCollider.h"
#include "engine/scene/MeshFilter.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/NavMeshAgent.h"
#include "engine/scene/NavMeshSurface.h"

namespace KestroEngine {

void RegisterNavigationTypes() {
    (void)MeshFilter::StaticType();
    (void)MeshRenderer::StaticType();
    (void)MeshCollider::StaticType();
    (void)NavMeshSurface::StaticType();
    (void)NavMeshAgent::StaticType();
}

}  // namespace KestroEngine
