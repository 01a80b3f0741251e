// A unit's navigation agent settings, moves and path actions. Agent creation, path calculation and the
// agent-driven move belong with the navigation-mesh tools and join here; until an agent exists every
// operation behaves as without navigation.
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "scene/Unit.h"

using namespace KestroEngine;

namespace {

// Close enough on the mesh: 0.1 across, 1 in height.
bool WithinMoveMistake(const Vector3& a, const Vector3& b) {
    return Mathf::Abs(a.x - b.x) < 0.1f && Mathf::Abs(a.y - b.y) < 1.0f && Mathf::Abs(a.z - b.z) < 0.1f;
}

}  // namespace

NavMeshAgent* Unit::navMeshAgent() {
    return m_navMeshAgent ? m_navMeshAgent.get() : nullptr;
}

bool Unit::navEnableRaw() const {
    return m_navMeshAgent && m_navMeshAgent->enabled();
}

bool Unit::navEnable() const {
    return navEnableRaw() && sceneObject() && sceneObject()->activeInHierarchy();
}

void Unit::setNavEnable(bool enable) {
    if (enable) {
        if (NavMeshAgent* agent = navMeshAgent()) agent->setEnabled(true);
    } else if (m_navMeshAgent) {
        m_navMeshAgent->setEnabled(false);
    }
}

float Unit::navRadius() const {
    return navEnableRaw() ? m_navMeshAgent->radius() : 0.0f;
}

void Unit::setNavRadius(float value) {
    if (navEnableRaw()) m_navMeshAgent->setRadius(value);
}

int Unit::navAvoidanceType() const {
    if (navCollisionType != 0 || !navEnableRaw()) return 0;
    return static_cast<int>(m_navMeshAgent->obstacleAvoidanceType());
}

void Unit::setNavAvoidanceType(int type) {
    if (navCollisionType != 0) return;
    // The agent knows levels 0 to 4 only.
    m_navAvoidanceType = Mathf::Clamp(type, 0, 4);
    if (navEnableRaw())
        m_navMeshAgent->setObstacleAvoidanceType(static_cast<ObstacleAvoidanceType>(m_navAvoidanceType));
}

int Unit::navAvoidancePriority() const {
    return navEnableRaw() ? m_navMeshAgent->avoidancePriority() : 0;
}

void Unit::setNavAvoidancePriority(int priority) {
    if (navEnableRaw()) m_navMeshAgent->setAvoidancePriority(priority);
}

Vector3 Unit::curNavPos() const noexcept {
    return m_isNavMoving ? m_curNavPos : Vector3::zero();
}

void Unit::setPosition(const Vector3& value) {
    Transform* t = cachedTransform();
    if (!t) return;
    float shadowHeight = 0.01f;
    if (navEnable()) {
        m_navMeshAgent->setIsStopped(true);
        m_navMeshAgent->ResetPath();
        m_navMeshAgent->Warp(value);
        shadowHeight -= m_navMeshAgent->baseOffset();
    } else {
        t->setPosition(value);
    }
    if (m_shadowTrans) {
        Vector3 local = m_shadowTrans->localPosition();
        local.y = shadowHeight;
        m_shadowTrans->setLocalPosition(local);
    }
}

void Unit::MoveTo(const Vector3& pos) {
    if (WithinMoveMistake(position(), pos)) return;
    if (!(curMoveSpeed() > Mathf::Epsilon)) return;
    BreakPathActionFromOutside();
}

void Unit::StopMove() {
    if (navEnable()) {
        m_navMeshAgent->setAcceleration(MaxAcceleration);
        m_navMeshAgent->setIsStopped(true);
    }
    if (GetCurMotionHash() == m_defaultMoveMotionHash &&
        (m_nextMotionNameHash == 0 || m_nextMotionNameHash == m_defaultMoveMotionHash))
        ChangeMotion(m_defaultIdleMotionHash, -1.0f, false);
    m_isNavMoving = false;
    m_footCount = 0;
    m_moveFootEffectTrans = {};
    BreakPathActionFromOutside();
}

void Unit::UpdateNavMoving(float deltaTime) {
    if (WithinMoveMistake(position(), m_curNavPos)) {
        StopMove();
        return;
    }
    if (Animator* a = animator()) {
        m_nextMotionNameHash = m_defaultMoveMotionHash;
        m_nextMotionSpeed = curMoveSpeedScale();
        SetCullingMode(Animator::CullingMode::CullUpdateTransforms);
        if (a->GetCurrentAnimatorStateInfo(0).fullPathHash != m_defaultMoveMotionHash &&
            !a->IsInTransition(0))
            return;
    }
    if (navEnable()) return;
    // The agent went away mid-move: walk straight on.
    const Vector3 dir = (m_curNavPos - position()).normalized();
    if (Transform* t = cachedTransform()) t->setPosition(t->position() + dir * curMoveSpeed() * deltaTime);
    if (dir.sqrMagnitude() > 0.0f) UpdateFace(Quaternion::LookRotation(dir).eulerAngles().y, deltaTime);
}

void Unit::UpdateNavCollision() {
    NavMeshAgent* agent = m_navMeshAgent.get();
    ObstacleAvoidanceType level = ObstacleAvoidanceType::NoObstacleAvoidance;
    int priority = 50;
    if (navCollisionType == 0) {
        level = static_cast<ObstacleAvoidanceType>(m_navAvoidanceType);
        priority = agent->avoidancePriority();
    } else if (navCollisionType == 1) {
        level = m_isNavMoving ? ObstacleAvoidanceType::LowQualityObstacleAvoidance
                              : ObstacleAvoidanceType::NoObstacleAvoidance;
        priority = m_isNavMoving ? 60 : 0;
    }
    if (agent->obstacleAvoidanceType() != level) agent->setObstacleAvoidanceType(level);
    if (agent->avoidancePriority() != priority) agent->setAvoidancePriority(priority);
}

void Unit::BreakPathActionFromOutside() {
    if (m_pathFindDoneAction && !m_isPathFindAction) BreakFindPathAction();
}

void Unit::FindPathWithAction(const Vector3& targetPos, System::Action doneAction, System::Action breakAction,
                              float stopDistance) {
    if (!doneAction) Log::Warning(objectName() + " (Unit) FindPathWithAction action is null");
    m_pathFindTargetPos = targetPos;
    m_pathFindStopDistance = stopDistance;
    m_pathFindDoneAction = std::move(doneAction);
    m_pathFindBreakAction = std::move(breakAction);
    m_isPathFindAction = false;
}

void Unit::BreakFindPathAction() {
    const System::Action breakAction = std::move(m_pathFindBreakAction);
    m_pathFindDoneAction = {};
    m_pathFindBreakAction = {};
    m_isPathFindAction = false;
    if (breakAction) breakAction();
}

void Unit::UpdateFindPathAction() {
    if (!m_pathFindDoneAction) return;
    if (Vector3::Distance(position(), m_pathFindTargetPos) <= m_pathFindStopDistance) {
        const System::Action done = std::move(m_pathFindDoneAction);
        m_pathFindDoneAction = {};
        m_pathFindBreakAction = {};
        m_isPathFindAction = false;
        FaceTo(m_pathFindTargetPos);
        StopMove();
        done();
        return;
    }
    if (m_isNavMoving && Vector3::Distance(m_curNavPos, m_pathFindTargetPos) < 0.1f) return;
    m_isPathFindAction = true;
    MoveTo(m_pathFindTargetPos);
    m_isPathFindAction = false;
}

void Unit::SyncMoveState(Unit* srcUnit, Unit* targetUnit) {
    if (!srcUnit || srcUnit->IsDestroyed() || !targetUnit || targetUnit->IsDestroyed()) return;
    if (targetUnit->m_isNavMoving)
        srcUnit->MoveTo(targetUnit->m_curNavPos);
    else
        srcUnit->StopMove();
    srcUnit->m_pathFindTargetPos = targetUnit->m_pathFindTargetPos;
    srcUnit->m_pathFindDoneAction = targetUnit->m_pathFindDoneAction;
    srcUnit->m_pathFindBreakAction = targetUnit->m_pathFindBreakAction;
    srcUnit->m_pathFindStopDistance = targetUnit->m_pathFindStopDistance;
    srcUnit->m_isPathFindAction = targetUnit->m_isPathFindAction;
}

bool Unit::IsReachable(const Vector3& /*pos*/, float /*mistake*/) {
    return true;
}

bool Unit::IsValidPos(const Vector3& /*targetPos*/) {
    return true;
}
