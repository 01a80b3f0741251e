// A unit's navigation agent, its settings, placing on the mesh, path actions and reachability. Until an
// agent exists (no mesh near the unit) every operation behaves as without navigation.
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/scene/NavMesh.h"
#include "scene/NavMeshTool.h"
#include "scene/Unit.h"

using namespace KestroEngine;

namespace {

// The search found nothing when it answers (close to) the zero vector.
constexpr float kNoPosition = 0.001f;

// snprintf cuts the text at the buffer's size, so huge coordinates shorten the message instead of
// overrunning it.
std::string VectorText(const Vector3& v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return text;
}

}  // namespace

// Creates the agent on first use and returns the same one afterwards. Creation moves the unit onto
// the mesh, so even a call that only wants the agent can shift it. When no mesh is found nothing
// is remembered, and the next call searches again.
NavMeshAgent* Unit::navMeshAgent() {
    if (m_navMeshAgent) return m_navMeshAgent.get();
    SceneObject* go = sceneObject();
    Transform* t = cachedTransform();
    if (!go || !t) return nullptr;
    const Vector3 found = NavMeshTool::CheckValidNavMeshPos(t->position(), NavMeshTool::areaWalkable);
    if (found.magnitude() < kNoPosition) return nullptr;
    t->setPosition(found);
    NavMeshAgent* agent = go->AddComponent<NavMeshAgent>();
    // Starts disabled, so navEnableRaw() stays false until setNavEnable(true) turns navigation on.
    agent->setEnabled(false);
    agent->setSpeed(oriMoveSpeed);
    agent->setAngularSpeed(m_oriFaceSpeed);
    agent->setAcceleration(MaxAcceleration);
    agent->setStoppingDistance(0.1f);
    agent->setHeight(fixHeight + boundSize().y);
    agent->setRadius(boundSize().x * navCollisionScale);
    agent->setBaseOffset(0.0f);
    // Any navCollisionType other than 0 starts without avoidance; UpdateNavCollision then chooses
    // the level from the unit's state.
    agent->setObstacleAvoidanceType(navCollisionType != 0
                                        ? ObstacleAvoidanceType::NoObstacleAvoidance
                                        : static_cast<ObstacleAvoidanceType>(m_navAvoidanceType));
    agent->setAutoTraverseOffMeshLink(false);
    agent->setAreaMask(NavMeshTool::areaWalkable);
    m_navMeshAgent = Ref(agent);
    return agent;
}

// Enough for reading and writing the agent's settings, which does not require the unit's object to
// be active.
bool Unit::navEnableRaw() const {
    return m_navMeshAgent && m_navMeshAgent->enabled();
}

// The stricter test, used before path work such as moving, warping or stopping: the object must
// also be active in the scene.
bool Unit::navEnable() const {
    return navEnableRaw() && sceneObject() && sceneObject()->activeInHierarchy();
}

// Enabling may create the agent; disabling never does. The unit is placed on the mesh before the
// agent is switched on, so the agent starts from a valid point.
void Unit::setNavEnable(bool enable) {
    if (enable) {
        NavMeshAgent* agent = navMeshAgent();
        if (!agent) return;
        // The mesh may have changed since the agent was made; with nothing found the unit stays put.
        const Vector3 found = NavMeshTool::CheckValidNavMeshPos(position(), agent->areaMask());
        if (found.magnitude() >= kNoPosition) cachedTransform()->setPosition(found);
        agent->setEnabled(true);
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

// Reports 0 while navCollisionType is in charge, whatever level the agent is using at that moment.
int Unit::navAvoidanceType() const {
    if (navCollisionType != 0 || !navEnableRaw()) return 0;
    return static_cast<int>(m_navMeshAgent->obstacleAvoidanceType());
}

// Ignored while navCollisionType governs avoidance. Otherwise the level is kept even without an
// enabled agent, for navMeshAgent() and UpdateNavCollision to apply. A type of 7 is stored as 4,
// and -1 as 0.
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

// The zero vector stands for "not moving", so callers cannot tell it from a destination at the
// origin.
Vector3 Unit::curNavPos() const noexcept {
    return m_isNavMoving ? m_curNavPos : Vector3::zero();
}

// With navigation on, the current path is dropped and the agent is warped, so agent and transform
// stay together. If the exact point is refused, the mesh point found for it is tried; if there is
// none, the unit stays where it is and a warning is logged.
void Unit::setPosition(const Vector3& value) {
    Transform* t = cachedTransform();
    if (!t) return;
    float shadowHeight = 0.01f;
    if (navEnable()) {
        m_navMeshAgent->setIsStopped(true);
        m_navMeshAgent->ResetPath();
        if (!m_navMeshAgent->Warp(value)) {
            const Vector3 found = NavMeshTool::CheckValidNavMeshPos(value, m_navMeshAgent->areaMask());
            if (found.magnitude() < kNoPosition)
                Log::Warning("Invalid nav position: " + VectorText(value));
            else
                m_navMeshAgent->Warp(found);
        }
        // The blob shadow hangs below the unit, so the agent's base offset is taken off to keep it
        // just above the ground: an offset of 0.5 gives a local height of -0.49. UpdateShadow uses
        // the same sum.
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

// Needs an existing agent. Type 0 applies the configured level and leaves the priority alone. Type
// 1 avoids others only while moving, with priority 60, and has priority 0 at rest. Other types get
// no avoidance and priority 50.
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
    // The agent is written to only when a value differs, so calling this repeatedly costs little.
    if (agent->obstacleAvoidanceType() != level) agent->setObstacleAvoidanceType(level);
    if (agent->avoidancePriority() != priority) agent->setAvoidancePriority(priority);
}

// MoveTo and StopMove end here, so a move ordered by other code cancels the pending path action.
// m_isPathFindAction is set while UpdateFindPathAction issues its own MoveTo, which must not
// cancel the action it serves.
void Unit::BreakPathActionFromOutside() {
    if (m_pathFindDoneAction && !m_isPathFindAction) BreakFindPathAction();
}

void Unit::FindPathWithAction(const Vector3& targetPos, System::Action doneAction, System::Action breakAction,
                              float stopDistance) {
    if (!doneAction) Log::Warning(objectName() + " (Unit) FindPathWithAction action is null");
    Vector3 target = targetPos;
    if (NavMeshAgent* agent = navMeshAgent()) {
        // A vertical probe through the target, sampled every unit.
        const NavMeshHit hit = NavMeshTool::Raycast(targetPos + FixableMistake, targetPos - FixableMistake,
                                                    agent->areaMask(), 1.0f);
        // Moving the target onto the mesh lets the distance test in UpdateFindPathAction be met
        // when the requested point floats above or lies below the ground.
        if (hit.hit) target = hit.position;
    }
    m_pathFindTargetPos = target;
    m_pathFindStopDistance = stopDistance;
    // A non-empty done action is what marks a path action as pending; with a null one,
    // UpdateFindPathAction does nothing.
    m_pathFindDoneAction = std::move(doneAction);
    m_pathFindBreakAction = std::move(breakAction);
    m_isPathFindAction = false;
}

// The state is cleared before the callback runs, so a break action may start a new
// FindPathWithAction without having it wiped afterwards.
void Unit::BreakFindPathAction() {
    const System::Action breakAction = std::move(m_pathFindBreakAction);
    m_pathFindDoneAction = {};
    m_pathFindBreakAction = {};
    m_isPathFindAction = false;
    if (breakAction) breakAction();
}

// Advances the pending action: finishes it within the stop distance, otherwise makes sure the unit
// is heading for the target.
void Unit::UpdateFindPathAction() {
    if (!m_pathFindDoneAction) return;
    if (Vector3::Distance(position(), m_pathFindTargetPos) <= m_pathFindStopDistance) {
        // The order matters. StopMove would run the break action if the done action were still
        // set, so the fields are emptied first. done() comes last, so that it may order a new move
        // or path action.
        const System::Action done = std::move(m_pathFindDoneAction);
        m_pathFindDoneAction = {};
        m_pathFindBreakAction = {};
        m_isPathFindAction = false;
        FaceTo(m_pathFindTargetPos);
        StopMove();
        done();
        return;
    }
    // Already on the way to this target, so the path is not calculated again.
    if (m_isNavMoving && Vector3::Distance(m_curNavPos, m_pathFindTargetPos) < 0.1f) return;
    m_isPathFindAction = true;
    MoveTo(m_pathFindTargetPos);
    m_isPathFindAction = false;
}

// srcUnit is the one that changes: it takes over targetUnit's move and path action. The move comes
// first because MoveTo and StopMove break srcUnit's own pending action; copied earlier, the new
// action would be broken at once.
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

// Compares the end of the calculated path with pos: with a mistake of 0.5, a path ending 2 units
// short answers false. GetCorner reads the path just calculated, so no other path query may come
// between the two calls. Without navigation every point counts as reachable.
bool Unit::IsReachable(const Vector3& pos, float mistake) {
    if (!navEnable()) return true;
    const int corners = NavMeshTool::CalculatePath(m_navMeshAgent.get(), pos);
    if (corners <= 0) return false;
    return Vector3::Distance(NavMeshTool::GetCorner(corners - 1), pos) <= mistake;
}

// Asks only for mesh within 1 unit of the point, not for a path to it. With navigation on but no
// active mesh the answer is false.
bool Unit::IsValidPos(const Vector3& targetPos) {
    if (!navEnable()) return true;
    const Ref<NavMesh> mesh = NavMesh::active();
    NavMeshHit hit;
    return mesh && mesh->SamplePosition(targetPos, hit, 1.0f, m_navMeshAgent->areaMask());
}
