/*
 * Makes one start-up pass over the engine's built-in component types, from the component bases
 * through rendering, physics and audio. It asks each listed class for its static type, then hands
 * over to the UI and navigation registration functions and ends by installing template
 * instantiation. No state is kept here.
 */
#include "engine/assets/TemplateInstantiate.h"
#include "engine/core/ScriptComponent.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Animator.h"
#include "engine/scene/AudioListener.h"
#include "engine/scene/AudioSource.h"
#include "engine/scene/Camera.h"
#include "engine/scene/CameraPathAnimator.h"
#include "engine/scene/Light.h"
#include "engine/scene/LineRenderer.h"
#include "engine/scene/MeshCollider.h"
#include "engine/scene/MeshFilter.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/NavigationTypes.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/SkinnedMeshRenderer.h"
#include "engine/ui/UiTypes.h"

namespace KestroEngine {

// The returned type objects are thrown away on purpose: each call is made only for what
// `StaticType()` does when it runs, and the cast to void marks the result as deliberately unused.
// Base classes such as `Component` and `Renderer` are listed ahead of the classes built on them.
void RegisterEngineTypes() {
    (void)Component::StaticType();
    (void)Behaviour::StaticType();
    (void)ScriptComponent::StaticType();
    (void)Transform::StaticType();
    (void)Renderer::StaticType();
    (void)SkinnedMeshRenderer::StaticType();
    (void)ParticleSystem::StaticType();
    (void)Collider::StaticType();
    (void)BoxCollider::StaticType();
    (void)SphereCollider::StaticType();
    (void)CapsuleCollider::StaticType();
    (void)CharacterController::StaticType();
    (void)Rigidbody::StaticType();
    (void)PolygonCollider2D::StaticType();
    (void)CameraPathAnimator::StaticType();
    (void)Animator::StaticType();
    (void)Light::StaticType();
    (void)AudioListener::StaticType();
    (void)AudioSource::StaticType();
    (void)Camera::StaticType();
    (void)MeshFilter::StaticType();
    (void)MeshRenderer::StaticType();
    (void)MeshCollider::StaticType();
    (void)LineRenderer::StaticType();
    (void)Animation::StaticType();
    // UI and navigation types have registration functions of their own, so their classes are not
    // listed above.
    RegisterUiTypes();
    RegisterNavigationTypes();
    InstallTemplateInstantiation();
}

}  // namespace KestroEngine
