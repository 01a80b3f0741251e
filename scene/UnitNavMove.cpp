// A unit's move: the path to a point, the per-frame move step with its move motion, foot effect and step
// sounds, and stopping.
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "scene/AudioManager.h"
#include "scene/EffectManager.h"
#include "scene/NavMeshTool.h"
#include "scene/Unit.h"

using namespace KestroEngine;

namespace {

// Close enough on the mesh: 0.1 across, 1 in height.
bool WithinMoveMistake(const Vector3& a, const Vector3& b) {
    return Mathf::Abs(a.x - b.x) < 0.1f && Mathf::Abs(a.y - b.y) < 1.0f && Mathf::Abs(a.z - b.z) < 0.1f;
}

bool SamePath(const NavMeshPath& a, const NavMeshPath& b) {
    return a.corners().size() == b.corners().size() && !a.corners().empty() &&
           a.corners().front() == b.corners().front() && a.corners().back() == b.corners().back();
}

}  // namespace

void Unit::MoveTo(const Vector3& pos) {
    if (WithinMoveMistake(position(), pos)) return;
    if (!(curMoveSpeed() > Mathf::Epsilon)) return;
    if (navEnable()) {
        NavMeshAgent& agent = *m_navMeshAgent;
        if (!m_isNavMoving) {
            agent.ResetPath();
            agent.setIsStopped(false);
        }
        if (!m_curNavMeshPath) m_curNavMeshPath = MakeRef<NavMeshPath>();
        NavMeshPath& path = *m_curNavMeshPath;
        bool found = agent.CalculatePath(pos, path);
        if (!found && agent.SetDestination(pos)) found = agent.CalculatePath(agent.destination(), path);
        const int corners = found ? NavMeshTool::CachePathCorners(path) : 0;
        if (corners <= 0) {
            StopMove();
            return;
        }
        m_curNavPos = NavMeshTool::GetCorner(corners - 1);
        m_isNavMoving = true;
    }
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
    if (m_moveFootEffectTrans)
        if (EffectManager* effects = EffectManager::instance())
            effects->Pool(m_moveFootEffectTrans.get(), 0.0f);
    // The pool hands a finished source to other sounds: stop it only while it still plays this step.
    if (m_moveFootSeSource && m_moveFootSeSource->playCount() == m_moveFootSePlay) m_moveFootSeSource->Stop();
    m_moveFootEffectTrans = {};
    m_moveFootSeSource = {};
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
        // The agent speeds up with the blend into the move motion and waits until it begins.
        const bool inMove = a->GetCurrentAnimatorStateInfo(0).fullPathHash == m_defaultMoveMotionHash;
        if (!inMove && !a->IsInTransition(0)) return;
        const float acceleration =
            inMove ? MaxAcceleration
                   : MaxAcceleration * Mathf::Clamp01(a->GetAnimatorTransitionInfo(0).normalizedTime);
        // Also while switched off mid-move, so the agent resumes at the blend's pace.
        if (m_navMeshAgent) m_navMeshAgent->setAcceleration(acceleration);
    }
    if (navEnable()) {
        NavMeshAgent& agent = *m_navMeshAgent;
        if (!agent.updatePosition()) agent.setUpdatePosition(true);
        if (!agent.updateRotation()) agent.setUpdateRotation(true);
        if (!m_curNavMeshPath) m_curNavMeshPath = MakeRef<NavMeshPath>();
        // The agent restarts a path it is handed from its first corner, so a path it already follows is
        // not handed again.
        const bool following =
            agent.hasPath() && agent.isOnNavMesh() && SamePath(agent.path(), *m_curNavMeshPath);
        if (following || agent.SetPath(*m_curNavMeshPath)) {
            m_curNavPos = agent.destination();
        } else if (agent.SetDestination(m_curNavPos)) {
            m_curNavMeshPath->Assign(agent.path().status(), agent.path().corners());
        } else {
            Log::Warning("nav move error");
        }
    } else {
        // The agent went away mid-move: walk straight on, never past the destination, so the next step
        // finds the unit arrived instead of swinging round it.
        const Vector3 toTarget = m_curNavPos - position();
        const Vector3 dir = toTarget.normalized();
        const float step = curMoveSpeed() * deltaTime;
        if (Transform* t = cachedTransform())
            t->setPosition(step >= toTarget.magnitude() ? m_curNavPos : t->position() + dir * step);
        if (dir.sqrMagnitude() > 0.0f) UpdateFace(Quaternion::LookRotation(dir).eulerAngles().y, deltaTime);
    }
    const int lastFootCount = m_footCount;
    m_footCount = static_cast<int>(GetCurMotionProcess()) + 1;
    if (footSE && m_footCount != lastFootCount) {
        if (AudioManager* audio = AudioManager::instance()) {
            AudioSource* source = audio->PlaySE(*footSE, position(), 0.0f);
            m_moveFootSeSource = Ref(source);
            m_moveFootSePlay = source ? source->playCount() : 0;
        }
    }
    if (footEffect && !m_moveFootEffectTrans)
        if (EffectManager* effects = EffectManager::instance())
            m_moveFootEffectTrans = Ref(effects->Spawn(*footEffect, Vector3::zero(), Quaternion::identity(),
                                                       cachedTransform(), 0.0f));
}
