/*
 * Holds the state behind the follow camera, whose pieces are tied together by a few flags. The
 * public factor fields are inputs that clips write and the follow reads, while the private last
 * and velocity vectors carry the damping from frame to frame. Clips and paths report through one
 * shared signal, which isDone exposes. m_pathAnimator and m_keepFollowDisMode decide whether and
 * how the follow runs.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/assets/ResourcePack.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Camera.h"
#include "engine/scene/CameraPathAnimator.h"
#include "engine/scene/Renderer.h"
#include "scene/Unit.h"
#include "script/SystemDelegates.h"
#include "script/WaitForSignal.h"
#include "tools/MonoSingleton.h"
#include "widgets/TweenShake.h"

// The scene camera: after each frame's updates it orbits the attached unit (or its horse) at the unit's
// camera height, yaw, pitch and distance, immediately or smoothed, and on top of that plays camera
// animations (animator states of the pack's "SceneCamera" controller driving the factor fields), camera
// paths, shakes on its parent "ShakerLayer", zooms, and makes what stands between camera and unit
// see-through. One instance, kept across scene loads.
class CameraManager : public MonoSingleton<CameraManager> {
    KESTRO_COMPONENT(CameraManager)

public:
    // One object made see-through, with what is needed to undo it. renders and oriMats have equal
    // length and are paired by index; an entry in oriMats may be null.
    struct CloudTransInfo {
        KestroEngine::Ref<KestroEngine::SceneObject> go;
        std::vector<KestroEngine::Ref<KestroEngine::Renderer>> renders;
        std::vector<KestroEngine::Ref<KestroEngine::Material>> oriMats;
        // Set for all entries at the start of a check and cleared by a hit; those still set are
        // restored and removed.
        bool leave = false;
    };
    // Size of the ray's hit buffer, and so the most hits handled in one frame.
    static constexpr int kMaxCloudHits = 20;

    CameraManager();

    // Animated by camera clips; reset by ResetAniFactors.
    float aniSmoothFactor = 1;
    float aniHeightFactor = 0;
    float aniYawFactor = 0;
    float aniDisFactor = 1;
    float aniPitchFactor = 1;
    // While set, the camera follows the shared empty unit, driven by the emptyUnit values below.
    // It wins over oriUnitUpdate.
    bool emptyUnitEnable = false;
    KestroEngine::Vector3 emptyUnitPos;
    float emptyUnitSmoothTime = 0;
    float emptyUnitYaw = 0;
    float emptyUnitDis = 1;
    float emptyUnitPitch = 0;
    // While set and emptyUnitEnable is not, the camera returns to the remembered unit and writes
    // the oriUnit values into its camera fields.
    bool oriUnitUpdate = false;
    float oriUnitSmoothTime = 0;
    float oriUnitYaw = 0;
    float oriUnitDis = 1;
    float oriUnitPitch = 0;

    // Up to this distance ShakeScreen3D uses the full level; past shakerMaxDis it does nothing.
    float shakerMinDis = 8;
    float shakerMaxDis = 20;
    // Forces the straight-line damping even when m_keepFollowDisMode is set.
    bool disableKeepDisMode = false;
    bool cloudTransEnable = false;

    KestroEngine::Ref<KestroEngine::Camera> m_topCamera;
    KestroEngine::Ref<KestroEngine::Camera> m_fightCamera;
    KestroEngine::Ref<KestroEngine::Material> m_cloudTransMat;

    KestroEngine::Camera* currentCamera() const { return m_cacheCamera.get(); }
    KestroEngine::Camera* topCamera() const { return m_topCamera.get(); }
    KestroEngine::Camera* fightCamera() const { return m_fightCamera.get(); }
    KestroEngine::Transform* cachedTransform();
    // False from the start of a clip or path until it finishes or Clear is called.
    bool isDone() const { return m_aniSignal->isDone(); }
    const std::optional<std::string>& aniName() const noexcept { return m_aniName; }
    bool curAniCanBreak() const noexcept { return m_curAniCanBreak; }
    Unit* attachUnit() const;
    // Moves the camera towards the new unit within the call, without waiting for LateUpdate.
    void setAttachUnit(Unit* unit);
    int fov() const noexcept { return m_fov; }
    void setFov(int value);

    void Clear() override;
    void ShakeScreen3D(float level, const KestroEngine::Vector3& pos, float time, float delay);
    void ShakeScreen(float level, float time, float delay);
    void SetZoomFactors(float disFactorTo, float pitchFactorTo, float duration);
    void InitializeFromAssetBundle(const KestroEngine::Ref<KestroEngine::ResourcePack>& pack);
    void PlayAnimation(const std::optional<std::string>& aniName, System::Action finishCallback,
                       bool ignoreTimeScale, bool canBreak);
    void PlayCameraPath(const std::optional<std::string>& aniName, System::Action finishCallback);

    // Called by camera clips as animation events (by name) and by the two plays above.
    void OnAnimationFinish();
    void OnAnimationShakeScreen(const std::string& param);
    void ResetAniFactors();

    void UpdateByAttachUnit(Unit* unit, bool forceUpdate);
    void UpdateCloudTrans(Unit* unit);

    float zoomDisFactor() const noexcept { return m_zoomDisFactor; }
    float zoomPitchFactor() const noexcept { return m_zoomPitchFactor; }
    KestroEngine::SceneObject* shakerObject() const { return m_shakerObj.get(); }
    TweenShake* shakerTween() const { return m_shakerTween ? m_shakerTween.get() : nullptr; }
    KestroEngine::Animator* animator() const { return m_animator.get(); }
    KestroEngine::CameraPathAnimator* pathAnimator() const { return m_pathAnimator.get(); }
    const std::vector<CloudTransInfo>& cloudTransMats() const noexcept { return m_cloudTransMats; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void OnCameraPathFinish();
    void SaveFix();
    KestroEngine::Routine ZoomFactors(float disFactorTo, float pitchFactorTo, float duration);
    CloudTransInfo* CloudContains(const KestroEngine::SceneObject* go);

    KestroEngine::Ref<KestroEngine::Camera> m_cacheCamera;
    KestroEngine::Ref<KestroEngine::Transform> m_cacheTrans;
    KestroEngine::Ref<Unit> m_attachUnit;
    // The unit that was followed before the empty unit took over; null once it has been handed
    // back.
    KestroEngine::Ref<Unit> m_oriUnit;
    KestroEngine::Ref<KestroEngine::ResourcePack> m_assetBundle;
    KestroEngine::Ref<KestroEngine::Animator> m_animator;
    KestroEngine::Ref<KestroEngine::CameraPathAnimator> m_pathAnimator;
    // Belongs to the running clip or path, and is emptied before it is called.
    System::Action m_finishCallback;
    // Created once in the constructor and reused, so a holder of it sees later plays too.
    KestroEngine::Ref<WaitForSignal> m_aniSignal;
    std::optional<std::string> m_aniName;
    // When false, PlayAnimation refuses a new clip until the current one has finished.
    bool m_curAniCanBreak = true;
    float m_zoomDisFactor = 1;
    float m_zoomPitchFactor = 1;
    KestroEngine::Ref<KestroEngine::RoutineState> m_zoomRoutine;
    // The wanted angle in whole degrees. A path may change the camera without changing this.
    int m_fov = 60;
    KestroEngine::Ref<KestroEngine::SceneObject> m_shakerObj;
    // Kept to know whether a shake is running, during which the camera does not turn.
    KestroEngine::Ref<TweenShake> m_shakerTween;
    KestroEngine::Vector3 m_lastPos;
    // In keep-distance mode its x, y and z hold the speeds of pitch, yaw and distance instead of a
    // movement.
    KestroEngine::Vector3 m_tempSmoothVelocityPos;
    KestroEngine::Vector3 m_lastLookAtPos;
    KestroEngine::Vector3 m_tempSmoothVelocityLook;
    // True selects damping by angle and distance around the unit, false damping in straight lines.
    bool m_keepFollowDisMode = true;
    // Tells the next LateUpdate to apply m_fixPos and m_fixAngle once.
    bool m_fixNeed = false;
    KestroEngine::Vector3 m_fixPos;
    KestroEngine::Quaternion m_fixAngle;
    std::vector<CloudTransInfo> m_cloudTransMats;
};
