/*
 * Moves the scene camera in LateUpdate, after the frame's other updates. The attached unit's
 * camera fields, the clip factors and the zoom factors combine into a look-at point, yaw, pitch
 * and distance, and UpdateByAttachUnit damps the camera towards them. Clips act through the factor
 * fields, while a camera path suspends the follow until it ends. Both share one signal, one name
 * and one finish callback, and both save the final pose so that the follow resumes from it. Shakes
 * move the parent object, so they add to the orbit instead of fighting it.
 */
#include "scene/CameraManager.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/TemplateInstantiate.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Serialization.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "scene/Layer.h"
#include "tools/MathTool.h"
#include "tools/Utility.h"

using KestroEngine::Ref;
using KestroEngine::Vector3;

KESTRO_DEFINE_TYPE(CameraManager, &KestroEngine::ScriptComponent::StaticType(), [](auto& t) {
    t.Field("m_topCamera", &CameraManager::m_topCamera);
    t.Field("m_fightCamera", &CameraManager::m_fightCamera);
    t.Field("m_cloudTransMat", &CameraManager::m_cloudTransMat);
    t.Field("shakerMinDis", &CameraManager::shakerMinDis);
    t.Field("shakerMaxDis", &CameraManager::shakerMaxDis);
    // The factors that camera clips animate.
    t.Field("aniSmoothFactor", &CameraManager::aniSmoothFactor);
    t.Field("aniHeightFactor", &CameraManager::aniHeightFactor);
    t.Field("aniYawFactor", &CameraManager::aniYawFactor);
    t.Field("aniDisFactor", &CameraManager::aniDisFactor);
    t.Field("aniPitchFactor", &CameraManager::aniPitchFactor);
    t.Field("emptyUnitEnable", &CameraManager::emptyUnitEnable);
    t.Field("emptyUnitPos", &CameraManager::emptyUnitPos);
    t.Field("emptyUnitSmoothTime", &CameraManager::emptyUnitSmoothTime);
    t.Field("emptyUnitYaw", &CameraManager::emptyUnitYaw);
    t.Field("emptyUnitDis", &CameraManager::emptyUnitDis);
    t.Field("emptyUnitPitch", &CameraManager::emptyUnitPitch);
    t.Field("oriUnitUpdate", &CameraManager::oriUnitUpdate);
    t.Field("oriUnitSmoothTime", &CameraManager::oriUnitSmoothTime);
    t.Field("oriUnitYaw", &CameraManager::oriUnitYaw);
    t.Field("oriUnitDis", &CameraManager::oriUnitDis);
    t.Field("oriUnitPitch", &CameraManager::oriUnitPitch);
})

namespace {

constexpr float kImmediate = 0.001f;
constexpr float kShakeStep = 0.05f;
constexpr float kMaxShakeLevel = 12;
constexpr float kMinShakeDelay = 0.001f;
constexpr float kCloudBack = 100;
constexpr float kCloudShort = 0.5f;

// Brings an angle into 0 to 360, as fmod keeps the sign: -30 becomes 330 and 725 becomes 5.
float Wrap360(float angle) {
    float a = std::fmod(angle, 360.0f);
    if (a < 0) a += 360.0f;
    return a;
}

// Asks the Ref's own bool test before handing out the pointer, so a Ref that tests false comes out
// as nullptr.
Unit* Live(const Ref<Unit>& unit) {
    return unit ? unit.get() : nullptr;
}

}  // namespace

CameraManager::CameraManager() : m_aniSignal(KestroEngine::MakeRef<WaitForSignal>()) {
    SetFrameHooks(kLateUpdate);
    // Camera clips call these by name as animation events.
    HandleMessage("OnAnimationFinish", [this](const std::string&) { OnAnimationFinish(); });
    HandleMessage("OnAnimationShakeScreen",
                  [this](const std::string& param) { OnAnimationShakeScreen(param); });
    HandleMessage("ResetAniFactors", [this](const std::string&) { ResetAniFactors(); });
}

void CameraManager::Awake() {
    MonoSingleton::Awake();
    m_cacheCamera = Ref(sceneObject()->GetComponent<KestroEngine::Camera>());
    // The cast drops the fraction: a camera at 45.7 is stored as 45 and set to 45.
    if (m_cacheCamera) setFov(static_cast<int>(m_cacheCamera->fieldOfView()));
    m_shakerObj = KestroEngine::SceneObject::Create("ShakerLayer");
    KestroEngine::DontDestroyOnLoad(m_shakerObj.get());
    // The camera hangs below the shaker object. LateUpdate writes only the camera's local
    // position, so an offset on the parent stays visible on top of it.
    sceneObject()->transform().SetParent(&m_shakerObj->transform(), true);
    ResetAniFactors();
}

KestroEngine::Transform* CameraManager::cachedTransform() {
    if (!m_cacheTrans) m_cacheTrans = Ref(&sceneObject()->transform());
    return m_cacheTrans.get();
}

// Puts the factors at their neutral values, 1 where they multiply and 0 where they add, and ends
// both unit overrides. The emptyUnit and oriUnit values themselves stay, as they are read only
// while their flag is set.
void CameraManager::ResetAniFactors() {
    aniSmoothFactor = 1;
    aniHeightFactor = 0;
    aniYawFactor = 0;
    aniDisFactor = 1;
    aniPitchFactor = 1;
    emptyUnitEnable = false;
    oriUnitUpdate = false;
}

Unit* CameraManager::attachUnit() const {
    return Live(m_attachUnit);
}

void CameraManager::setAttachUnit(Unit* unit) {
    // Setting the same unit again changes nothing, so the damping under way is not disturbed.
    if (unit == attachUnit()) return;
    m_attachUnit = Ref(unit);
    // With null the camera simply stays where it is, because LateUpdate skips the follow when no
    // unit is attached.
    if (!unit || unit->IsDestroyed()) return;
    // The velocities belong to the move towards the previous unit and must not carry over into
    // this one.
    m_tempSmoothVelocityPos = Vector3::zero();
    m_tempSmoothVelocityLook = Vector3::zero();
    UpdateByAttachUnit(unit, true);
}

void CameraManager::setFov(int value) {
    // Relies on m_fov matching the camera. Code that restores the view after a path therefore
    // writes to the camera directly, since this test would turn the call away.
    if (value == m_fov) return;
    m_fov = value;
    if (m_cacheCamera) m_cacheCamera->setFieldOfView(static_cast<float>(value));
}

void CameraManager::LateUpdate() {
    KestroEngine::Transform* camera = cachedTransform();
    // Puts back, once, the pose saved when a clip or path ended. It has to come before the follow,
    // which in keep-distance mode reads its starting angles and distance from the transform.
    if (m_fixNeed) {
        m_fixNeed = false;
        camera->setLocalPosition(m_fixPos);
        camera->setLocalRotation(m_fixAngle);
    }
    Unit* unit = attachUnit();
    // While a path runs it owns the camera, so neither the follow nor the see-through check takes
    // place.
    if (!unit || m_pathAnimator) return;
    // For a mounted unit the horse's position and camera fields are used. The attached unit itself
    // stays the rider.
    if (Unit* horse = Live(unit->horse)) unit = horse;
    UpdateByAttachUnit(unit, false);
    UpdateCloudTrans(unit);
}

void CameraManager::UpdateByAttachUnit(Unit* unit, bool forceUpdate) {
    if (emptyUnitEnable) {
        // Only the first frame of the override gets in here. Later frames already pass the empty
        // unit, and storing that one would lose the unit to return to.
        if (unit != Unit::emptyUnit()) {
            m_oriUnit = Ref(unit);
            unit = Unit::emptyUnit();
            m_attachUnit = Ref(unit);
        }
        // The clip's values go into the unit's own camera fields, so the calculation below needs
        // no special case.
        unit->cameraSmoothTime = emptyUnitSmoothTime;
        unit->cameraYaw = emptyUnitYaw;
        unit->cameraPitch = emptyUnitPitch;
        unit->cameraDis = emptyUnitDis;
        unit->setPosition(emptyUnitPos);
        m_keepFollowDisMode = false;
    } else if (oriUnitUpdate) {
        // Hands the camera back to the unit remembered above. m_oriUnit is cleared, so this
        // happens once, while the values below are written in each frame that the flag is set.
        if (Unit* previous = Live(m_oriUnit)) {
            unit = previous;
            m_attachUnit = Ref(unit);
            m_oriUnit = nullptr;
        }
        unit->cameraSmoothTime = oriUnitSmoothTime;
        unit->cameraYaw = oriUnitYaw;
        unit->cameraPitch = oriUnitPitch;
        unit->cameraDis = oriUnitDis;
        m_keepFollowDisMode = false;
    }

    KestroEngine::Transform* camera = cachedTransform();
    const float smooth = unit->cameraSmoothTime * aniSmoothFactor;
    // cameraHeight is a share of the unit's height, and aniHeightFactor is an absolute offset. A
    // height of 2 with cameraHeight 0.8 and an offset of 0.5 looks 2.1 above the unit's position.
    const Vector3 lookAt =
        unit->position() + Vector3{0, unit->height() * unit->cameraHeight + aniHeightFactor, 0};
    const float yaw = unit->cameraYaw + aniYawFactor;
    // The multiplying factors stack: a distance of 10 with a clip factor of 0.5 and a zoom factor
    // of 1.2 gives 6.
    const float pitch = unit->cameraPitch * aniPitchFactor * m_zoomPitchFactor;
    const float dis = unit->cameraDis * aniDisFactor * m_zoomDisFactor;

    // Practically no smoothing time means a jump. A clip can force it by animating aniSmoothFactor
    // to 0.
    if (smooth < kImmediate) {
        m_lastLookAtPos = lookAt;
        m_lastPos = lookAt + MathTool::BuildPosByYawPitchDis(yaw, pitch, dis);
    } else if (!m_keepFollowDisMode || disableKeepDisMode) {
        // Damps position and look-at point separately, in a straight line each, so the distance to
        // the unit may vary on the way. This is the mode while a clip plays.
        const Vector3 target = lookAt + MathTool::BuildPosByYawPitchDis(yaw, pitch, dis);
        m_lastPos = MathTool::SafeSmoothDampVec3(m_lastPos, target, m_tempSmoothVelocityPos, smooth);
        m_lastLookAtPos =
            MathTool::SafeSmoothDampVec3(m_lastLookAtPos, lookAt, m_tempSmoothVelocityLook, smooth);
    } else {
        // Keep-distance mode damps yaw, pitch and distance instead, so the camera swings around
        // the unit. After a change of unit the distance has to be measured to the new unit, not to
        // the old look-at point.
        if (forceUpdate) m_lastLookAtPos = lookAt;
        const Vector3 euler = camera->localEulerAngles();
        const float currentPitch = Wrap360(euler.x);
        // The camera faces the unit, so its heading is opposite to the orbit yaw: a heading of 270
        // gives 450, wrapped to 90.
        const float currentYaw = Wrap360(euler.y + 180.0f);
        // The camera still stands where the last frame left it, so the distance is taken to that
        // frame's look-at point.
        const float currentDis = (camera->localPosition() - m_lastLookAtPos).magnitude();
        // In this mode x, y and z of the position velocity serve as the speeds of pitch, yaw and
        // distance.
        const float p =
            MathTool::SafeSmoothDampAngle(currentPitch, Wrap360(pitch), m_tempSmoothVelocityPos.x, smooth);
        const float y =
            MathTool::SafeSmoothDampAngle(currentYaw, Wrap360(yaw), m_tempSmoothVelocityPos.y, smooth);
        const float d = MathTool::SafeSmoothDamp(currentDis, dis, m_tempSmoothVelocityPos.z, smooth);
        m_lastPos = lookAt + MathTool::BuildPosByYawPitchDis(y, p, d);
        // The look-at point is not damped here, so the camera moves along with the unit directly.
        m_lastLookAtPos = lookAt;
    }

    camera->setLocalPosition(m_lastPos);
    if (m_shakerTween) {
        // The camera keeps its rotation while a shake runs.
        if (m_shakerTween->enabled()) return;
        // The shake is over; dropping the tween lets LookAt run again from this very frame.
        m_shakerTween = nullptr;
    }
    camera->LookAt(m_lastLookAtPos, Vector3::up());
}

// The pointer leads into the vector, so it is valid only until an entry is added or erased.
CameraManager::CloudTransInfo* CameraManager::CloudContains(const KestroEngine::SceneObject* go) {
    for (CloudTransInfo& info : m_cloudTransMats)
        if (info.go.get() == go) return &info;
    return nullptr;
}

void CameraManager::UpdateCloudTrans(Unit* unit) {
    if (!cloudTransEnable || !m_cacheCamera) return;
    const Vector3 target = unit->sceneObject()->transform().position();
    const Vector3 eye = m_cacheCamera->sceneObject()->transform().position();
    // Mark and sweep: each known object is assumed to have left, a hit clears the mark, and the
    // last loop restores those still marked.
    for (CloudTransInfo& info : m_cloudTransMats) info.leave = true;
    const Vector3 dir = (target - eye).normalized();
    // The ray starts 100 behind the camera, so it can enter a collider that the camera itself
    // stands in.
    const Vector3 origin = eye - dir * kCloudBack;
    // Stops 0.5 short of the unit's position. With the camera 10 away, the ray is 100 + 10 - 0.5 =
    // 109.5 long.
    const float range = (origin - target).magnitude() - kCloudShort;
    static std::array<KestroEngine::RaycastHit, kMaxCloudHits> s_hits;  // made once, reused every frame
    const int count = KestroEngine::Physics::RaycastNonAlloc(KestroEngine::Ray(origin, dir), s_hits, range,
                                                             Layer::mkDefault);
    for (int i = 0; i < count; ++i) {
        KestroEngine::SceneObject* go =
            s_hits[size_t(i)].collider ? s_hits[size_t(i)].collider->sceneObject() : nullptr;
        if (!go) continue;
        // Also catches an object hit a second time through another collider. Without this its
        // see-through copy would be recorded as the original material.
        if (CloudTransInfo* known = CloudContains(go)) {
            known->leave = false;
            continue;
        }
        CloudTransInfo info;
        info.go = Ref(go);
        for (KestroEngine::Renderer* renderer : go->GetComponentsInChildren<KestroEngine::Renderer>(false))
            info.renders.emplace_back(renderer);
        // Sized to match renders, because the two lists are paired by index.
        info.oriMats.resize(info.renders.size());
        for (size_t r = info.renders.size(); r-- > 0;) {
            KestroEngine::Renderer& renderer = *info.renders[r];
            // Has to be read before setMaterial replaces it, as this is what gets restored later.
            info.oriMats[r] = renderer.sharedMaterial();
            // Without a see-through material the object is still tracked, but it keeps its look.
            if (!m_cloudTransMat) continue;
            // Each renderer its own copy, so each keeps its own texture.
            Ref<KestroEngine::Material> copy = m_cloudTransMat->Clone();
            if (info.oriMats[r]) copy->setMainTexture(info.oriMats[r]->mainTexture());
            renderer.setMaterial(copy);
        }
        m_cloudTransMats.push_back(std::move(info));
    }
    // Runs backwards so that erasing an entry does not shift the ones still to be visited.
    for (size_t i = m_cloudTransMats.size(); i-- > 0;) {
        CloudTransInfo& info = m_cloudTransMats[i];
        if (!info.leave) continue;
        for (size_t r = 0; r < info.renders.size(); ++r)
            if (info.renders[r]) info.renders[r]->setSharedMaterial(info.oriMats[r]);
        m_cloudTransMats.erase(m_cloudTransMats.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void CameraManager::ShakeScreen(float level, float time, float delay) {
    if (level <= 0) return;
    // Level 4 moves the layer by up to 0.2 on each axis. Levels above 12 count as 12, which gives
    // 0.6.
    const float a = kShakeStep * std::min(kMaxShakeLevel, level);
    TweenShake* tween =
        TweenShake::Begin(m_shakerObj.get(), {a, a, a}, time, std::max(delay, kMinShakeDelay));
    if (!tween) return;
    // The shake goes on at normal speed when the game is slowed or paused through the time scale.
    tween->ignoreTimeScale = true;
    m_shakerTween = Ref(tween);
}

// Weakens the shake with the camera's distance from pos: the full level up to shakerMinDis, a
// linear fall to shakerMaxDis, and nothing beyond it.
void CameraManager::ShakeScreen3D(float level, const Vector3& pos, float time, float delay) {
    if (!m_cacheCamera) return;
    const float d = (m_cacheCamera->sceneObject()->transform().position() - pos).magnitude();
    if (d > shakerMaxDis) return;
    if (d > shakerMinDis) {
        const float range = shakerMaxDis - shakerMinDis;
        const float scaled = range > 0 ? (1 - (d - shakerMinDis) / range) * level : 0.0f;
        // Halves go to the even number.
        level = std::max(1.0f, std::nearbyint(scaled));
    }
    ShakeScreen(level, time, delay);
}

void CameraManager::OnAnimationShakeScreen(const std::string& param) {
    const KestroEngine::Vector2 v = Utility::TryPraseVec2(param, ',');
    // The first number is the level and the second the time. The delay of 0 is raised to 0.001 by
    // ShakeScreen.
    ShakeScreen(v.x, v.y, 0);
}

void CameraManager::SetZoomFactors(float disFactorTo, float pitchFactorTo, float duration) {
    // Two running zooms would overwrite each other's factors each frame. The new one starts from
    // wherever the old one got to.
    if (m_zoomRoutine) StopRoutine(m_zoomRoutine);
    m_zoomRoutine = StartRoutine(ZoomFactors(disFactorTo, pitchFactorTo, duration));
}

KestroEngine::Routine CameraManager::ZoomFactors(float disFactorTo, float pitchFactorTo, float duration) {
    const float disFrom = m_zoomDisFactor;
    const float pitchFrom = m_zoomPitchFactor;
    // Real time is used, so the zoom runs independently of the time scale.
    const float start = KestroEngine::Time::realtimeSinceStartup();
    for (;;) {
        const float elapsed = KestroEngine::Time::realtimeSinceStartup() - start;
        // A duration of zero or less ends the loop at once, before the division, and the targets
        // are set directly.
        if (!(elapsed < duration)) break;
        // Going from 1 to 2 over 4 seconds, one second in gives f = 0.25 and a factor of 1.25.
        const float f = elapsed / duration;
        m_zoomDisFactor = disFrom + (disFactorTo - disFrom) * f;
        m_zoomPitchFactor = pitchFrom + (pitchFactorTo - pitchFrom) * f;
        co_await KestroEngine::NextFrame{};
    }
    // The last step inside the loop stops short of the end, so the exact targets are written here.
    m_zoomDisFactor = disFactorTo;
    m_zoomPitchFactor = pitchFactorTo;
}

void CameraManager::InitializeFromAssetBundle(const Ref<KestroEngine::ResourcePack>& pack) {
    m_assetBundle = pack;
    auto* animator = sceneObject()->GetOrAddComponent<KestroEngine::Animator>();
    m_animator = Ref(animator);
    // The animator stays off until PlayAnimation, so an idle controller does not write to the
    // camera.
    animator->setEnabled(false);
    animator->setCullingMode(KestroEngine::Animator::CullingMode::AlwaysAnimate);
    animator->setUpdateMode(KestroEngine::Animator::UpdateMode::UnscaledTime);
    animator->setRuntimeAnimatorController(
        pack ? pack->LoadAsset<KestroEngine::AnimatorController>("SceneCamera")
             : Ref<KestroEngine::AnimatorController>());
}

// Starts a state of the controller by name. A refused call returns before anything is changed, so
// the running clip or path goes on undisturbed.
void CameraManager::PlayAnimation(const std::optional<std::string>& aniName, System::Action finishCallback,
                                  bool ignoreTimeScale, bool canBreak) {
    if (!m_animator) {
        KestroEngine::Log::Warning("PlayAnimation failed: animator not initialize.");
        return;
    }
    if (m_pathAnimator) {
        KestroEngine::Log::Warning("PlayAnimation failed: path animator is runing.");
        return;
    }
    if (m_aniName && !m_aniName->empty() && !m_curAniCanBreak) {
        KestroEngine::Log::Warning("PlayAnimation failed: current animation can't break: " + *m_aniName);
        return;
    }
    m_curAniCanBreak = canBreak;
    // No name means stopping: the current clip is finished as if its own end event had come.
    if (!aniName || aniName->empty()) {
        OnAnimationFinish();
        return;
    }
    m_aniSignal->setIsDone(false);
    // Keep-distance mode would hide the clip's straight moves behind its orbit; OnAnimationFinish
    // switches it on again.
    m_keepFollowDisMode = false;
    // Clears what an earlier clip left in the factors, as the new one may animate only some of
    // them.
    ResetAniFactors();
    if (!m_animator->enabled()) m_animator->setEnabled(true);
    const auto mode = ignoreTimeScale ? KestroEngine::Animator::UpdateMode::UnscaledTime
                                      : KestroEngine::Animator::UpdateMode::Normal;
    if (m_animator->updateMode() != mode) m_animator->setUpdateMode(mode);
    // Starts the state on layer 0 from its beginning, even if the same state is already playing.
    m_animator->Play(KestroEngine::Animator::StringToHash(*aniName), 0, 0.0f);
    m_finishCallback = std::move(finishCallback);
    m_aniName = aniName;
}

void CameraManager::SaveFix() {
    KestroEngine::Transform* camera = cachedTransform();
    m_fixPos = camera->localPosition();
    m_fixAngle = camera->localRotation();
    m_fixNeed = true;
}

// Nothing here polls the animator; a clip ends when its event calls this method. An empty
// PlayAnimation and a starting camera path also come through here.
void CameraManager::OnAnimationFinish() {
    m_aniSignal->setIsDone(true);
    m_keepFollowDisMode = true;
    ResetAniFactors();
    if (m_animator) m_animator->setEnabled(false);
    m_aniName.reset();
    m_curAniCanBreak = true;
    // Taken after the animator is switched off; the next LateUpdate applies it before the follow
    // moves on.
    SaveFix();
    // The callback is taken out of the member before it is called. It may start another play,
    // whose own callback then stays in place.
    const System::Action callback = std::exchange(m_finishCallback, {});
    if (callback) callback();
}

void CameraManager::PlayCameraPath(const std::optional<std::string>& aniName, System::Action finishCallback) {
    if (!m_assetBundle) {
        KestroEngine::Log::Warning("PlayCameraPath failed: assetbundle not initialize.");
        return;
    }
    if (!aniName || aniName->empty()) {
        if (m_pathAnimator) {
            m_pathAnimator->Stop();
            m_pathAnimator = nullptr;
            if (m_cacheCamera) m_cacheCamera->setFieldOfView(static_cast<float>(m_fov));
        }
        return;
    }
    const Ref<KestroEngine::Object> asset = m_assetBundle->LoadAsset(*aniName, "SceneObject");
    // The pack may deliver either a template or a ready scene object, and both lead to an instance
    // below.
    const auto templ = KestroEngine::RefCast<KestroEngine::TemplateAsset>(asset);
    const auto prefab = KestroEngine::RefCast<KestroEngine::SceneObject>(asset);
    if (!templ && !prefab) {
        KestroEngine::Log::Warning("PlayCameraPath failed: prefab not existed: " + *aniName);
        return;
    }
    Ref<KestroEngine::SceneObject> object;
    // Building the instance may throw. Catching it here leaves the current clip or path running.
    try {
        object = templ ? KestroEngine::InstantiateTemplate(*templ) : KestroEngine::Instantiate(*prefab);
    } catch (const std::exception& e) {
        KestroEngine::Log::Warning("PlayCameraPath failed: " + *aniName + ": " + e.what());
        return;
    }
    auto* path = object->GetComponent<KestroEngine::CameraPathAnimator>();
    if (!path) {
        KestroEngine::Log::Warning("PlayCameraPath failed: prefab is not a " +
                                   std::string(KestroEngine::CameraPathAnimator::StaticType().name()) + ": " +
                                   *aniName);
        // The instance already exists at this point, so it has to be removed when it carries no
        // path.
        KestroEngine::Destroy(object.get());
        return;
    }
    // Has to come before the new signal state and callback are set, as it marks the signal done
    // and consumes the stored callback.
    if (m_animator && m_animator->enabled()) OnAnimationFinish();
    if (m_pathAnimator) {
        m_pathAnimator->Stop();
        m_pathAnimator = nullptr;
    }
    m_aniSignal->setIsDone(false);
    m_pathAnimator = Ref(path);
    path->finishedCallback = [this] { OnCameraPathFinish(); };
    path->Play();
    m_finishCallback = std::move(finishCallback);
    m_aniName = aniName;
}

void CameraManager::OnCameraPathFinish() {
    m_aniSignal->setIsDone(true);
    m_aniName.reset();
    // The path may have changed the camera's view angle. m_fov still holds the value last given to
    // setFov.
    if (m_cacheCamera) m_cacheCamera->setFieldOfView(static_cast<float>(m_fov));
    // Releases the camera: with this cleared, LateUpdate follows the unit again.
    m_pathAnimator = nullptr;
    SaveFix();
    const System::Action callback = std::exchange(m_finishCallback, {});
    if (callback) callback();
}

// Returns the camera to its default clear mode, clip planes and follow mode, and releases whoever
// waits on the signal. The attached unit, the zoom factors and the field of view are kept.
void CameraManager::Clear() {
    m_aniSignal->setIsDone(true);
    ResetAniFactors();
    if (m_animator) m_animator->setEnabled(false);
    if (m_cacheCamera) {
        m_cacheCamera->setClearFlags(KestroEngine::CameraClearFlags::Skybox);
        m_cacheCamera->setNearClipPlane(0.3f);
        m_cacheCamera->setFarClipPlane(1000.0f);
    }
    m_keepFollowDisMode = true;
    disableKeepDisMode = false;
    setEnabled(true);
}
