// What a unit shows besides its head GUI: its shadow (real or blob), effects on its body, its own mesh,
// screen points over it and its trigger volume.
#include <functional>

#include "engine/assets/BuiltinResources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Camera.h"
#include "scene/EffectManager.h"
#include "scene/Layer.h"
#include "scene/Unit.h"
#include "scene/UnitTrigger.h"
#include "ui/ScreenTool.h"

using namespace KestroEngine;

namespace {

constexpr const char* kShadowTemplate = "simpleShadow";
constexpr const char* kRealLightTag = "RealLight";

// Searches depth first and tests the object before its children, so the topmost match on a branch
// wins.
SceneObject* FindTagged(Transform& trans, std::string_view tag) {
    SceneObject* object = trans.sceneObject();
    if (object && !object->IsDestroyed() && object->CompareTag(tag)) return object;
    for (int i = 0; i < trans.childCount(); ++i)
        if (Transform* child = trans.GetChild(i))
            if (SceneObject* found = FindTagged(*child, tag)) return found;
    return nullptr;
}

SceneObject* FindWithTag(std::string_view tag) {
    Engine* engine = Engine::currentOrNull();
    if (!engine) return nullptr;
    for (Scene* scene : engine->scenes())
        for (const Ref<SceneObject>& root : scene->rootObjects())
            if (root && !root->IsDestroyed())
                if (SceneObject* found = FindTagged(root->transform(), tag)) return found;
    return nullptr;
}

// rfind with start 0 can match only at the beginning, so the rest of the text is not scanned.
bool StartsWith(const std::string& text, std::string_view prefix) {
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

SkinnedMeshRenderer* Unit::smRender() const noexcept {
    return m_smRender ? m_smRender.get() : nullptr;
}

Transform* Unit::shadowTrans() const noexcept {
    return m_shadowTrans ? m_shadowTrans.get() : nullptr;
}

Light* Unit::realLight() {
    if (s_realLight) return s_realLight.get();
    if (SceneObject* tagged = FindWithTag(kRealLightTag)) s_realLight = Ref(tagged->GetComponent<Light>());
    if (!s_realLight) {
        // Scenes without a real light cast no real shadows.
        Ref<SceneObject> object = SceneObject::Create("no_real_light");
        Light* light = object->AddComponent<Light>();
        light->setEnabled(false);
        s_realLight = Ref(light);
    }
    return s_realLight.get();
}

bool Unit::realShadow() {
    return s_realShadow && realLight()->enabled();
}

bool Unit::realShadowPlayer() {
    return s_realShadowPlayer && realLight()->enabled();
}

void Unit::SetShadowCasting(bool cast) {
    if (!m_smRender) return;
    const auto mode = cast ? Renderer::ShadowCastingMode::On : Renderer::ShadowCastingMode::Off;
    if (m_smRender->shadowCastingMode() != mode) m_smRender->setShadowCastingMode(mode);
}

// Clearing the reference matters as much as the destruction: UpdateShadow builds a new blob only
// when m_shadowTrans is empty.
void Unit::DestroyShadow() {
    if (m_shadowTrans && m_shadowTrans->sceneObject()) Destroy(m_shadowTrans->sceneObject());
    m_shadowTrans = {};
}

// Picks one kind of shadow and removes the other, so the two never show together. Type 0 has none.
// Type 2 casts a real one when light, quality and switches allow, and otherwise falls through to
// the blob, which other types use directly.
void Unit::UpdateShadow() {
    if (!m_shadowEnable || m_shadowType == 0) {
        SetShadowCasting(false);
        DestroyShadow();
        return;
    }
    // With only s_realShadowPlayer on, real shadows are limited to the object tagged Player;
    // s_realShadow grants them to every unit of type 2.
    const bool player = sceneObject() && sceneObject()->CompareTag("Player");
    if ((realShadow() || (realShadowPlayer() && player)) && m_shadowType == 2 &&
        Light::shadowQuality != Light::ShadowQuality::Disable) {
        SetShadowCasting(true);
        DestroyShadow();
        return;
    }
    Transform* trans = transform();
    if (trans && trans->parent()) {
        // Riding or attached: the carrier casts the shadow.
        SetShadowCasting(false);
        DestroyShadow();
        return;
    }
    SetShadowCasting(false);
    // An existing blob is kept as it is, so its size and centre are those of the moment it was
    // made.
    if (m_shadowTrans || !trans || !cacheCollider()) return;
    Ref<SceneObject> blobTemplate = BuiltinResources::LoadTemplate(kShadowTemplate);
    if (!blobTemplate) return;
    // As a child of the unit the blob follows it without further updates, which is why its
    // position and scale below are local.
    Ref<SceneObject> blob = Instantiate(*blobTemplate, trans, false);
    if (!blob) return;
    blob->setName(kShadowTemplate);
    Layer::SetAllLayer(&blob->transform(), layer());
    Transform& blobTrans = blob->transform();
    blobTrans.setLocalRotation(Quaternion::identity());
    const Vector3 center = boundCenter();
    float height = 0.01f;
    if (navEnable() && navMeshAgent()) height -= navMeshAgent()->baseOffset();
    blobTrans.setLocalPosition({center.x, height, center.z});
    blobTrans.setLocalScale(boundSize());
    if (!blob->activeSelf()) blob->SetActive(true);
    // Set only once the blob is complete; after an earlier return the next call tries again.
    m_shadowTrans = Ref(&blobTrans);
}

// Can be called repeatedly: the renderer lets go of the destroyed mesh, so a second call finds
// nothing to destroy.
void Unit::ClearRender() {
    if (!m_smRender || m_smRender->IsDestroyed()) return;
    const Ref<Mesh> mesh = m_smRender->sharedMesh();
    // Only the unit's own mesh; shared combined meshes belong to the model combiner.
    if (mesh && !mesh->IsDestroyed() && mesh->name() == "dynamic") {
        Destroy(mesh.get());
        m_smRender->setSharedMesh({});
    }
}

// A pivot of 0 is the unit's own position and 1 its full height including fixHeight, measured
// along its up axis. Without a transform the answer lies far off the screen.
Vector2 Unit::GetScreenPos(float pivot) {
    Transform* trans = transform();
    if (!trans) return {99999.0f, 99999.0f};
    const Vector3 point = trans->position() + trans->up() * ((boundSizeScaled().y + fixHeight) * pivot);
    Vector2 pos = ScreenTool::WorldToScreenPos(point, Camera::main(), true);
    // Moves the origin from the corner to the middle of the screen: at a scaled width of 1280, an
    // x of 1000 becomes 360.
    pos.x -= ScreenTool::scaleWidth() / 2.0f;
    pos.y -= ScreenTool::scaleHeight() / 2.0f;
    return pos;
}

// Returns null when there is no transform, effect name or manager. The words head, body and foot
// are matched as prefixes and placed by height, so a bone whose name starts with one of them is
// never looked up; any other name goes to SpawnToBone.
Transform* Unit::PlayEffect(const std::optional<std::string>& effect,
                            const std::optional<std::string>& bindBone) {
    Transform* trans = transform();
    if (!trans || !effect) return nullptr;
    EffectManager* manager = EffectManager::instance();
    if (!manager) return nullptr;
    Transform* spawned = nullptr;
    const float scaleY = trans->localScale().y;
    // Guarded: a flattened unit would put the effect at infinity.
    const float fullHeight = scaleY != 0.0f ? (boundSizeScaled().y + fixHeight) / scaleY : 0.0f;
    if (!bindBone || bindBone->empty()) {
        // Without a bone the effect is spawned beside the unit, under the same parent and at its
        // present pose, so it does not follow when the unit moves on.
        spawned =
            manager->Spawn(*effect, trans->localPosition(), trans->localRotation(), trans->parent(), 0.0f);
    } else if (StartsWith(*bindBone, "head")) {
        spawned = manager->Spawn(*effect, {0.0f, fullHeight, 0.0f}, Quaternion::identity(), trans, 0.0f);
    } else if (StartsWith(*bindBone, "body")) {
        spawned =
            manager->Spawn(*effect, {0.0f, fullHeight / 2.0f, 0.0f}, Quaternion::identity(), trans, 0.0f);
    } else if (StartsWith(*bindBone, "foot")) {
        spawned = manager->Spawn(*effect, Vector3::zero(), Quaternion::identity(), trans, 0.0f);
    } else {
        spawned = manager->SpawnToBone(*effect, trans, *bindBone, 0.0f);
    }
    // Gives the effect the unit's layer, so that cameras and lights which select by layer treat
    // both alike.
    if (spawned && spawned->sceneObject() && spawned->sceneObject()->layer() != layer())
        Layer::SetAllLayer(spawned, layer());
    return spawned;
}

void Unit::SetTrigger(UnitEvent callback, const Vector3& size) {
    UnitTrigger::SetTrigger(this, std::move(callback), size);
}
