#pragma once

#include <memory>
#include <optional>
#include <string>

#include "bridge/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/ScriptComponent.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Animator.h"
#include "engine/scene/AudioSource.h"
#include "engine/scene/Light.h"
#include "engine/scene/NavMeshAgent.h"
#include "engine/scene/NavMeshPath.h"
#include "engine/scene/SkinnedMeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "scene/MotionHash.h"
#include "script/SystemDelegates.h"
#include "ui/UIHeadInfo.h"

// The component on the root of every character model. Scripts place, turn, scale, knock back and move it,
// make it follow another unit and ask it for motions; the unit does its frame work itself: each frame its
// clocks, then at most one of knock-back, move or turn, then following and avoidance; after the frame's
// updates its motion, shadow, head GUI and path action steps. Main thread only.
class Unit : public KestroEngine::ScriptComponent {
    KESTRO_COMPONENT(Unit)

public:
    // Called with (unit, flag); scripts answer with a number.
    struct UnitEventTag;
    using UnitEvent = KestroLua::Delegate<int(Unit*, int), UnitEventTag>;

    // Which parts of the head GUI are shown.
    enum GUIFlag {
        eNone = 0,
        eName = 1,
        eTitle = 2,
        eLogos = 4,
        eHP = 8,
        eBuff = 16,
        eStatus = 32,
        eMP = 64,
        eStatusEffect = 128,
    };

    static inline const KestroEngine::Vector3 FixableMistake{0.0f, 5.0f, 0.0f};
    static constexpr float MaxAcceleration = 100.0f;
    static constexpr float HitBackSpeed = 7.0f;
    // 0: each unit's own avoidance level; 1: avoid only while moving; anything else: no avoidance.
    static inline int navCollisionType = 2;
    // Agent radius as a fraction of the collider width.
    static inline float navCollisionScale = 0.2f;

    Unit();

    // Fields scripts read and write.
    // Free text of the scripts; none until set.
    std::optional<std::string> customTag;
    float fixHeight = 0.0f;
    float cameraHeight = 0.5f;
    float cameraDis = 7.0f;
    float cameraPitch = 45.0f;
    float cameraYaw = 120.0f;
    float cameraSmoothTime = 0.0f;
    float oriMoveSpeed = 3.3f;
    KestroEngine::Ref<Unit> followTarget;
    float followDis = 1.5f;
    // Effect spawned under the unit and sound played at each step while it moves; none by default.
    std::optional<std::string> footEffect;
    std::optional<std::string> footSE;
    // The mount; only the camera follows it.
    KestroEngine::Ref<Unit> horse;

    // Set by the unit itself.
    float createTime() const noexcept { return m_createTime; }
    bool isVisible() const noexcept { return m_isVisible; }
    bool isActive() const noexcept { return m_isActive; }
    // The first animator of the model, while it lives.
    KestroEngine::Animator* animator() const noexcept;
    float timeDelta() const noexcept { return m_timeDelta; }
    float timeElapse() const noexcept { return m_timeElapse; }
    void setTimeElapse(float value) noexcept { m_timeElapse = value; }

    // Visibility hooks of a renderer on the unit's own object (the engine's visibility pass calls them);
    // becoming invisible clears the head GUI.
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

    // Placement.
    KestroEngine::Transform* cachedTransform();
    int layer() const;
    void setLayer(int layer);
    KestroEngine::Vector3 position() const;
    void setPosition(const KestroEngine::Vector3& position);
    float angle() const;
    void setAngle(float angle);
    float scale() const;
    void setScale(float scale);

    // Size from the root object's first collider.
    KestroEngine::Collider* cacheCollider();
    KestroEngine::Vector3 boundSize();
    KestroEngine::Vector3 boundCenter();
    KestroEngine::Vector3 boundSizeScaled();
    KestroEngine::Vector3 boundCenterScaled();
    float height();
    float radius();

    // Speeds.
    void SetSpeed(float oirMoveSpeed, float curMoveSpeed, float curFaceSpeed);
    float curMoveSpeed() const;
    void setCurMoveSpeed(float speed);
    float curFaceSpeed() const;
    void setCurFaceSpeed(float speed);
    float curMoveSpeedScale() const;

    // Facing.
    void FaceBack();
    void FaceLeft();
    void FaceRight();
    void FaceTo(const KestroEngine::Vector3& vPos);
    void FaceToAngle(float angle);
    void FaceToDir(const KestroEngine::Vector3& vDir);
    void StopFace() noexcept { m_isFacing = false; }
    float curFaceAngle() const noexcept { return m_isFacing ? m_curFaceAngle : -1.0f; }
    bool isFacing() const noexcept { return m_isFacing; }

    // Knock-back: travels dis along dir at HitBackSpeed, suspending moves and turns.
    void HitBack(const KestroEngine::Vector3& dir, float dis);

    // Rigid body: kinematic, no gravity, collisions detected.
    bool rigidBodyEnable() const;
    void setRigidBodyEnable(bool enable);

    // Navigation agent and moves.
    KestroEngine::NavMeshAgent* navMeshAgent();
    bool navEnableRaw() const;
    bool navEnable() const;
    void setNavEnable(bool enable);
    float navRadius() const;
    void setNavRadius(float radius);
    int navAvoidanceType() const;
    void setNavAvoidanceType(int type);
    int navAvoidancePriority() const;
    void setNavAvoidancePriority(int priority);
    KestroEngine::Vector3 curNavPos() const noexcept;
    bool isNavMoving() const noexcept { return m_isNavMoving; }
    bool isPathFinding() const noexcept { return static_cast<bool>(m_pathFindDoneAction); }
    void MoveTo(const KestroEngine::Vector3& pos);
    void StopMove();
    void FindPathWithAction(const KestroEngine::Vector3& targetPos, System::Action doneAction,
                            System::Action breakAction, float stopDistance);
    void BreakFindPathAction();
    static void SyncMoveState(Unit* srcUnit, Unit* targetUnit);
    bool IsReachable(const KestroEngine::Vector3& pos, float mistake);
    bool IsValidPos(const KestroEngine::Vector3& targetPos);

    // Motions, by the full-path hash of the animator state.
    int defaultIdleMotionHash() const noexcept { return m_defaultIdleMotionHash; }
    void setDefaultIdleMotionHash(int hash);
    int defaultMoveMotionHash() const noexcept { return m_defaultMoveMotionHash; }
    void setDefaultMoveMotionHash(int hash) noexcept { m_defaultMoveMotionHash = hash; }
    int GetCurMotionHash() const;
    float GetCurMotionProcess() const;
    float GetCurMotionExitTime() const;
    float GetCurMotionLength() const;
    void AddCustomMotionBase(int nameHash, int priority, float exitTime, float faceExitTime, int rePlayGroup,
                             bool fallbackIdle);
    bool IsChangeMotionEnable(int nameHash, bool useCustomMotionMap);
    bool IsChangeFaceEnable(bool useCustomMotionMap);
    bool ChangeMotion(int nameHash, float speedScale, bool useCustomMotionMap);
    void ChangeMotionForce(int nameHash, float speedScale, bool useCustomMotionMap);
    bool ChangeAttackedMotion(int nameHash);
    bool ChangeIdleMotion(bool force);
    // The requested motion the animator has not reached yet (0 none), and its speed.
    int nextMotionNameHash() const noexcept { return m_nextMotionNameHash; }
    float nextMotionSpeed() const noexcept { return m_nextMotionSpeed; }

    // Shadow switches; the shadow step acts on them.
    int shadowType() const noexcept { return m_shadowType; }
    void setShadowType(int type) noexcept { m_shadowType = type; }
    bool shadowEnable() const noexcept { return m_shadowEnable; }
    void setShadowEnable(bool enable) noexcept { m_shadowEnable = enable; }
    // Real shadows are allowed (for all units, for the player's unit) only while the real light is enabled.
    static bool realShadow();
    static void setRealShadow(bool allowed) noexcept { s_realShadow = allowed; }
    static bool realShadowPlayer();
    static void setRealShadowPlayer(bool allowed) noexcept { s_realShadowPlayer = allowed; }
    // The light tagged "RealLight"; without one a disabled light "no_real_light" is made.
    static KestroEngine::Light* realLight();
    // The first skinned mesh renderer of the model, found at creation.
    KestroEngine::SkinnedMeshRenderer* smRender() const noexcept;

    // Head GUI content; the head GUI step rebuilds and places the widgets.
    void SetGuiFootMode(bool footMode);
    void SetGuiName(const std::optional<std::string>& name);
    void SetGuiTitle(const std::optional<std::string>& title);
    void SetGuiLogos(const std::optional<std::string>& logos);
    void SetGuiHp(float hpPercent);
    void SetGuiMp(float mpPercent);
    void SetGuiBuffs(const std::optional<std::string>& buffs);
    void SetGuiStatus(const std::optional<std::string>& status);
    void SetGuiStatusEffect(const std::optional<std::string>& effect, float height);
    void SetGuiTalk(const std::optional<std::string>& text, float duration);
    int guiFlag() const noexcept { return m_guiFlag; }
    UIHeadInfo* guiHeadInfo() const noexcept;
    KestroEngine::Transform* guiStatusEffectTrans() const noexcept;
    KestroEngine::RectTransform* guiTalk() const noexcept;
    KestroEngine::CanvasGroup* guiTalkAlpha() const noexcept;
    KestroEngine::Transform* shadowTrans() const noexcept;
    // A point on the unit (pivot 0 the feet, 1 the top of the head) in canvas units from the screen centre.
    KestroEngine::Vector2 GetScreenPos(float pivot);
    // An effect on the unit: free where it stands, at its head, body or feet, or on a bone by name.
    KestroEngine::Transform* PlayEffect(const std::optional<std::string>& effect,
                                        const std::optional<std::string>& bindBone);
    // A trigger volume reporting other units entering (1), staying (2) and leaving (3).
    void SetTrigger(UnitEvent callback, const KestroEngine::Vector3& size);

    // The placeholder unit the camera attaches to when it shows a fixed point; made again once destroyed.
    static Unit* emptyUnit();
    // Shut-down and tests: forget the empty unit and the real light.
    static void ResetStatics();

    // Frame steps, in the order the unit runs them.
    void UpdateTime();
    void UpdateHitBack(float deltaTime);
    void UpdateNavMoving(float deltaTime);
    void UpdateFace(float destAngle, float deltaTime);
    void UpdateFollow();
    void UpdateNavCollision();
    void UpdateMotion();
    void UpdateShadow();
    void UpdateGUI();
    void UpdateFindPathAction();
    // Head GUI and mesh release.
    void RefreshGUI();
    void ClearGUI(bool clearTalk);
    void ClearTalk();
    void ClearRender();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    const MotionHash::MotionMap* Table(bool useCustomMotionMap) const noexcept {
        return useCustomMotionMap ? m_customMotionMap.get() : nullptr;
    }
    // Restarts a state at once from its start.
    void JumpToState(KestroEngine::Animator& animator, int nameHash);
    void SetCullingMode(KestroEngine::Animator::CullingMode mode);
    // Ends a pending path action unless the path action itself is moving the unit.
    void BreakPathActionFromOutside();
    void PlaceGUI();
    void UpdateTalk();
    void SetShadowCasting(bool cast);
    void DestroyShadow();

    KestroEngine::Ref<KestroEngine::Transform> m_cacheTrans;
    float m_createTime = 0.0f;
    bool m_isVisible = false;
    bool m_isActive = false;
    KestroEngine::Ref<KestroEngine::Animator> m_animator;
    std::unique_ptr<MotionHash::MotionMap> m_customMotionMap;
    int m_nextMotionNameHash = 0;
    float m_nextMotionSpeed = 1.0f;
    int m_defaultIdleMotionHash = MotionHash::Idle;
    int m_defaultMoveMotionHash = MotionHash::Run;
    KestroEngine::Ref<KestroEngine::Collider> m_cacheCollider;
    bool m_noCollider = false;
    KestroEngine::Vector3 m_pathFindTargetPos;
    System::Action m_pathFindDoneAction;
    System::Action m_pathFindBreakAction;
    float m_pathFindStopDistance = 3.0f;
    bool m_isPathFindAction = false;
    KestroEngine::Ref<UIHeadInfo> m_guiHeadInfo;
    KestroEngine::Ref<KestroEngine::Transform> m_guiStatusEffectTrans;
    std::optional<std::string> m_guiName;
    std::optional<std::string> m_guiTitle;
    std::optional<std::string> m_guiLogos;
    std::optional<std::string> m_guiStatus;
    std::optional<std::string> m_guiStatusEffect;
    float m_guiStatusEffectHeight = 0.0f;
    float m_guiPercent = -1.0f;
    float m_guiMPPercent = -1.0f;
    std::optional<std::string> m_guiBuffs;
    int m_guiFlag = eNone;
    bool m_guiFootMode = false;
    bool m_guiChanged = false;
    KestroEngine::Ref<KestroEngine::RectTransform> m_guiTalk;
    KestroEngine::Ref<KestroEngine::CanvasGroup> m_guiTalkAlpha;
    float m_guiTalkTimeElapse = 0.0f;
    float m_guiTalkDuration = 2.0f;
    float m_oriFaceSpeed = 3600.0f;
    float m_angularSmoothVelocity = 0.0f;
    KestroEngine::Ref<KestroEngine::NavMeshAgent> m_navMeshAgent;
    KestroEngine::Ref<KestroEngine::NavMeshPath> m_curNavMeshPath;
    int m_navAvoidanceType = 1;
    KestroEngine::Vector3 m_curNavPos;
    bool m_isNavMoving = false;
    float m_curFaceAngle = 0.0f;
    bool m_isFacing = false;
    KestroEngine::Vector3 m_hitBackDir{1.0f, 1.0f, 1.0f};
    float m_hitBackRemainDis = -1.0f;
    int m_footCount = 0;
    KestroEngine::Ref<KestroEngine::Transform> m_moveFootEffectTrans;
    KestroEngine::Ref<KestroEngine::AudioSource> m_moveFootSeSource;
    int m_moveFootSePlay = 0;  // the source's play count when the step sound started
    KestroEngine::Ref<KestroEngine::Rigidbody> m_rigidBody;
    KestroEngine::Ref<KestroEngine::SkinnedMeshRenderer> m_smRender;
    int m_shadowType = 1;
    bool m_shadowEnable = true;
    KestroEngine::Ref<KestroEngine::Transform> m_shadowTrans;
    float m_timeElapse = 0.0f;
    float m_timeDelta = 0.0f;

    static inline KestroEngine::Ref<Unit> m_emptyUnit;
    static inline KestroEngine::Ref<KestroEngine::Light> s_realLight;
    static inline bool s_realShadow = true;
    static inline bool s_realShadowPlayer = true;
};
