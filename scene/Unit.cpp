/*
 * Runs a unit's life cycle and per-frame work, and gives access to its transform, collider and
 * rigid body. Update measures time and then moves the unit; LateUpdate follows with motion,
 * shadow, GUI and path callbacks, so these see the frame's final movement. Components are looked
 * up once and kept in references, and OnDestroy releases them along with links to other units. One
 * shared empty unit is created on demand and kept across scene loads.
 */
#include "scene/Unit.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/core/Time.h"
#include "scene/Layer.h"

using namespace KestroEngine;

namespace {

// Templates store an absent text as "".
template <std::optional<std::string> Unit::*Member>
std::string TextOf(const Unit& unit) {
    return (unit.*Member).value_or(std::string());
}

// Turns an empty text back into an absent one, so a value that was never set survives saving and
// loading as absent.
template <std::optional<std::string> Unit::*Member>
void SetTextOf(Unit& unit, std::string text) {
    if (text.empty())
        (unit.*Member).reset();
    else
        unit.*Member = std::move(text);
}

}  // namespace

KESTRO_DEFINE_TYPE(Unit, &ScriptComponent::StaticType(), [](auto& t) {
    t.Property("customTag", &TextOf<&Unit::customTag>, &SetTextOf<&Unit::customTag>);
    t.Field("fixHeight", &Unit::fixHeight);
    t.Field("cameraHeight", &Unit::cameraHeight);
    t.Field("cameraDis", &Unit::cameraDis);
    t.Field("cameraPitch", &Unit::cameraPitch);
    t.Field("cameraYaw", &Unit::cameraYaw);
    t.Field("cameraSmoothTime", &Unit::cameraSmoothTime);
    t.Field("oriMoveSpeed", &Unit::oriMoveSpeed);
    t.Field("followDis", &Unit::followDis);
    t.Property("footEffect", &TextOf<&Unit::footEffect>, &SetTextOf<&Unit::footEffect>);
    t.Property("footSE", &TextOf<&Unit::footSE>, &SetTextOf<&Unit::footSE>);
    t.Field("m_shadowType", &Unit::m_shadowType);
    t.Field("m_shadowEnable", &Unit::m_shadowEnable);
})

Unit::Unit() {
    SetFrameHooks(kUpdate | kLateUpdate);
}

void Unit::Awake() {
    ScriptComponent::Awake();
    m_animator = Ref(sceneObject()->GetComponentInChildren<Animator>(true));
    if (m_animator) SetCullingMode(Animator::CullingMode::CullCompletely);
    m_smRender = Ref(sceneObject()->GetComponentInChildren<SkinnedMeshRenderer>(true));
    m_createTime = Time::realtimeSinceStartup();
    // Needs the scene object's children in place, since the layer is passed down to them.
    setLayer(Layer::sUnit);
}

void Unit::OnEnable() {
    ScriptComponent::OnEnable();
    m_isActive = true;
}

void Unit::OnDisable() {
    ScriptComponent::OnDisable();
    m_isActive = false;
}

void Unit::OnDestroy() {
    ScriptComponent::OnDestroy();
    ClearRender();
    ClearGUI(true);
    // Units that follow or ride each other would otherwise keep each other alive.
    followTarget = {};
    horse = {};
    // Stored callbacks can hold on to whatever they captured, so they are dropped with the unit.
    m_pathFindDoneAction = {};
    m_pathFindBreakAction = {};
    // Only the shared unit clears the shared reference, so that the next emptyUnit call makes a
    // new one.
    if (m_emptyUnit.get() == this) m_emptyUnit = {};
}

void Unit::OnBecameVisible() {
    m_isVisible = true;
}

void Unit::OnBecameInvisible() {
    m_isVisible = false;
    // The GUI is removed as soon as the unit leaves view.
    ClearGUI(true);
}

Animator* Unit::animator() const noexcept {
    return m_animator ? m_animator.get() : nullptr;
}

void Unit::Update() {
    // Comes first because the movement below uses the frame time it stores.
    UpdateTime();
    // One movement at most runs per frame: a remaining knock-back suspends navigation, and
    // navigation suspends turning. Following and collision handling are checked separately and run
    // beside any of them.
    if (m_hitBackRemainDis > 0.0f)
        UpdateHitBack(m_timeDelta);
    else if (m_isNavMoving)
        UpdateNavMoving(m_timeDelta);
    else if (m_isFacing)
        UpdateFace(m_curFaceAngle, m_timeDelta);
    if (followTarget) UpdateFollow();
    if (navEnable()) UpdateNavCollision();
}

void Unit::LateUpdate() {
    UpdateMotion();
    UpdateShadow();
    UpdateGUI();
    UpdateFindPathAction();
}

void Unit::UpdateTime() {
    m_timeDelta = Time::deltaTime();
    m_timeElapse += m_timeDelta;
}

// Looked up on first use and kept; gives null when there is no scene object to ask.
Transform* Unit::cachedTransform() {
    if (!m_cacheTrans && sceneObject()) m_cacheTrans = Ref(&sceneObject()->transform());
    return m_cacheTrans ? m_cacheTrans.get() : nullptr;
}

int Unit::layer() const {
    return sceneObject() ? sceneObject()->layer() : 0;
}

void Unit::setLayer(int value) {
    SceneObject* go = sceneObject();
    // When the object already has the layer, its children are not visited either, even if theirs
    // differ.
    if (!go || go->layer() == value) return;
    Layer::SetAllLayer(&go->transform(), value);
    go->setLayer(value);
}

Vector3 Unit::position() const {
    return transform() ? transform()->position() : Vector3::zero();
}

float Unit::angle() const {
    return transform() ? transform()->eulerAngles().y : 0.0f;
}

void Unit::setAngle(float value) {
    // Sets the whole rotation, so any tilt about x or z is lost.
    if (Transform* t = cachedTransform()) t->setEulerAngles({0.0f, value, 0.0f});
}

float Unit::scale() const {
    // The x axis stands for all three, which holds as long as the scale is set through setScale.
    return transform() ? transform()->localScale().x : 1.0f;
}

void Unit::setScale(float value) {
    if (Transform* t = cachedTransform()) t->setLocalScale({value, value, value});
}

Collider* Unit::cacheCollider() {
    if (m_cacheCollider) return m_cacheCollider.get();
    // A failed search is remembered, so units without a collider do not repeat it on each size
    // query. While the flag is set, a collider added later is not picked up here.
    if (m_noCollider || !sceneObject()) return nullptr;
    m_cacheCollider = Ref(sceneObject()->GetComponent<Collider>());
    if (!m_cacheCollider) m_noCollider = true;
    return m_cacheCollider ? m_cacheCollider.get() : nullptr;
}

// Gives the unscaled size of a box, sphere or capsule. A capsule of radius 0.5 and height 2 gives
// (1, 2, 1), taking its height along y. A missing collider fails each cast and ends, like other
// collider types, in the zero vector.
Vector3 Unit::boundSize() {
    Collider* c = cacheCollider();
    if (auto* box = dynamic_cast<BoxCollider*>(c)) return box->size();
    if (auto* sphere = dynamic_cast<SphereCollider*>(c)) {
        const float d = sphere->radius() * 2.0f;
        return {d, d, d};
    }
    if (auto* capsule = dynamic_cast<CapsuleCollider*>(c)) {
        const float d = capsule->radius() * 2.0f;
        return {d, capsule->height(), d};
    }
    return Vector3::zero();
}

Vector3 Unit::boundCenter() {
    Collider* c = cacheCollider();
    // Accepts the same three shapes as boundSize, so size and center are zero together for the
    // rest.
    if (dynamic_cast<BoxCollider*>(c) || dynamic_cast<SphereCollider*>(c) ||
        dynamic_cast<CapsuleCollider*>(c))
        return c->center();
    return Vector3::zero();
}

Vector3 Unit::boundSizeScaled() {
    // Uses the local scale only; scaling of parent objects is not included.
    return Vector3::Scale(boundSize(), transform() ? transform()->localScale() : Vector3::one());
}

Vector3 Unit::boundCenterScaled() {
    return Vector3::Scale(boundCenter(), transform() ? transform()->localScale() : Vector3::one());
}

float Unit::height() {
    // The correction is added after scaling: a height of 2 at scale 1.5 with fixHeight 0.2 gives
    // 3.2.
    return boundSizeScaled().y + fixHeight;
}

float Unit::radius() {
    // Half the scaled x size: a capsule of radius 0.5 at scale 1.5 gives 0.75. For a box only the
    // x side counts.
    return boundSizeScaled().x * 0.5f;
}

bool Unit::rigidBodyEnable() const {
    // A body that has been made non-kinematic counts as not enabled.
    return m_rigidBody && m_rigidBody->isKinematic;
}

void Unit::setRigidBodyEnable(bool enable) {
    if (!sceneObject()) return;
    if (enable) {
        if (!m_rigidBody) m_rigidBody = Ref(sceneObject()->GetOrAddComponent<Rigidbody>());
        // Kinematic and without gravity, the body takes part in collision detection while the
        // unit's own movement code keeps control of its position.
        m_rigidBody->useGravity = false;
        m_rigidBody->isKinematic = true;
        m_rigidBody->detectCollisions = true;
    } else if (m_rigidBody) {
        // At once, so that switching it on again in the same frame adds a fresh one.
        DestroyImmediate(m_rigidBody.get());
        m_rigidBody = {};
    }
}

// Creates the shared unit on first use, and again after its reference has been cleared. The caller
// gets a plain pointer and does not own the unit.
Unit* Unit::emptyUnit() {
    if (!m_emptyUnit) {
        Ref<SceneObject> go = SceneObject::Create("EmptyUnit");
        Unit* unit = go->AddComponent<Unit>();
        unit->m_shadowType = 0;
        // Without this the shared unit would go with the scene in which it was first requested.
        DontDestroyOnLoad(go.get());
        m_emptyUnit = Ref(unit);
    }
    return m_emptyUnit.get();
}

void Unit::ResetStatics() {
    // Drops the references only; the empty unit's object is not destroyed here.
    m_emptyUnit = nullptr;
    s_realLight = nullptr;
}
