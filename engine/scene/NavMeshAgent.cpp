/*
 * Walks an object along path corners over the active navigation mesh, sharing the work with the
 * mesh's crowd. Placing the agent finds a mesh point and joins that crowd; setting a path only
 * stores corners, and movement waits for the next crowd step. Each step, PrepareCrowdStep turns
 * the path into a wanted velocity, the crowd moves its agents, and FinishCrowdStep reads the
 * result back, advances the corner index and writes the transform. m_position is the point on the
 * mesh; the transform sits m_baseOffset above it.
 */
#include "engine/scene/NavMeshAgent.h"

#include <cmath>

#include "engine/core/Serialization.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/NavMesh.h"
#include "engine/scene/NavMeshCrowd.h"

namespace KestroEngine {

namespace {
// How far OnEnable and Warp search for a mesh point; with none in range the agent is not placed.
constexpr float kPlaceRadius = 1.0f;
// Lower bound for the stopping distance, so the default of 0 still ends a path despite float
// rounding.
constexpr float kCornerReached = 0.01f;
// A corner counts as passed within this distance when avoidance has pushed the agent off its aim.
constexpr float kCornerPassed = 0.1f;
}  // namespace

// Tuning values only: the path, the velocity and isStopped are run state and are not registered,
// nor are updatePosition and updateRotation.
KESTRO_DEFINE_TYPE(NavMeshAgent, &Behaviour::StaticType(), [](auto& t) {
    t.Property("speed", &NavMeshAgent::speed, &NavMeshAgent::setSpeed)
        .Property("angularSpeed", &NavMeshAgent::angularSpeed, &NavMeshAgent::setAngularSpeed)
        .Property("acceleration", &NavMeshAgent::acceleration, &NavMeshAgent::setAcceleration)
        .Property("stoppingDistance", &NavMeshAgent::stoppingDistance, &NavMeshAgent::setStoppingDistance)
        .Property("height", &NavMeshAgent::height, &NavMeshAgent::setHeight)
        .Property("radius", &NavMeshAgent::radius, &NavMeshAgent::setRadius)
        .Property("baseOffset", &NavMeshAgent::baseOffset, &NavMeshAgent::setBaseOffset)
        .Property("obstacleAvoidanceType", &NavMeshAgent::obstacleAvoidanceType,
                  &NavMeshAgent::setObstacleAvoidanceType)
        .Property("avoidancePriority", &NavMeshAgent::avoidancePriority, &NavMeshAgent::setAvoidancePriority)
        .Property("autoTraverseOffMeshLink", &NavMeshAgent::autoTraverseOffMeshLink,
                  &NavMeshAgent::setAutoTraverseOffMeshLink)
        .Property("areaMask", &NavMeshAgent::areaMask, &NavMeshAgent::setAreaMask);
})

NavMeshAgent::NavMeshAgent() : m_path(MakeRef<NavMeshPath>()) {}

// The path and m_nextCorner stay, so clearing the flag resumes the walk at the next step. While it
// is set, PrepareCrowdStep asks the crowd for zero velocity.
void NavMeshAgent::setIsStopped(bool v) noexcept {
    m_isStopped = v;
    if (v) m_velocity = Vector3::zero();
}

// Compares the mesh the agent was placed on with the active one, so after the active mesh is
// swapped this is false until the agent is placed again.
bool NavMeshAgent::isOnNavMesh() const noexcept {
    if (!m_onMesh || !isActiveAndEnabled() || !m_mesh) return false;
    const Ref<NavMesh> active = NavMesh::active();
    return active && active.get() == m_mesh.get();
}

// The last corner rather than the target asked for; on a partial path the two differ.
Vector3 NavMeshAgent::destination() const {
    if (m_hasPath && !m_path->corners().empty()) return m_path->corners().back();
    return m_position;
}

// Measures to the next corner, then corner to corner. At (0,0,0) with (3,0,0) and (3,0,4) ahead
// the result is 3 + 4 = 7.
float NavMeshAgent::remainingDistance() const {
    if (!m_hasPath) return 0.0f;
    const auto& corners = m_path->corners();
    float total = 0.0f;
    Vector3 from = m_position;
    for (size_t i = m_nextCorner; i < corners.size(); ++i) {
        total += Vector3::Distance(from, corners[i]);
        from = corners[i];
    }
    return total;
}

bool NavMeshAgent::CalculatePath(const Vector3& target, NavMeshPath& path) const {
    const Ref<NavMesh> mesh = NavMesh::active();
    if (!mesh || !isOnNavMesh()) return false;
    return mesh->CalculatePath(m_position, target, m_areaMask, path);
}

// Writes straight into m_path, relying on NavMesh::CalculatePath to leave it alone on failure; a
// failed request therefore keeps the agent on its old path.
bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!CalculatePath(target, *m_path)) return false;
    m_hasPath = !m_path->corners().empty();
    m_nextCorner = 0;
    return m_hasPath;
}

bool NavMeshAgent::SetPath(const NavMeshPath& path) {
    if (!isOnNavMesh() || path.status() == NavMeshPathStatus::PathInvalid || path.corners().empty())
        return false;
    // path() hands out m_path itself, so passing that back restarts the walk without assigning the
    // path from its own corners.
    if (&path != m_path.get()) m_path->Assign(path.status(), path.corners());
    m_hasPath = true;
    m_nextCorner = 0;
    return true;
}

// Unlike EndPath, this also empties the corners.
void NavMeshAgent::ResetPath() {
    m_hasPath = false;
    m_nextCorner = 0;
    m_path->ClearCorners();
    m_velocity = Vector3::zero();
    if (m_crowd) m_crowd->RequestVelocity(*this, Vector3::zero());
}

// Samples before changing anything, so a failure leaves the agent's path and place intact.
bool NavMeshAgent::Warp(const Vector3& position) {
    const Ref<NavMesh> mesh = NavMesh::active();
    NavMeshHit hit;
    if (!mesh || !isActiveAndEnabled() || !mesh->SamplePosition(position, hit, kPlaceRadius, m_areaMask))
        return false;
    ResetPath();
    Place(hit.position);
    return true;
}

void NavMeshAgent::Place(const Vector3& meshPoint) {
    const Ref<NavMesh> mesh = NavMesh::active();
    // Leaves before m_mesh changes: the mesh owns its crowd, and dropping the last reference to it
    // destroys both.
    LeaveCrowd();
    m_mesh = mesh;
    m_position = meshPoint;
    // The crowd moves every agent on the mesh; one it cannot place there stays off the mesh.
    m_onMesh = mesh && mesh->crowd().Add(*this, meshPoint);
    if (m_updatePosition) transform()->setPosition(meshPoint + Vector3(0.0f, m_baseOffset, 0.0f));
}

void NavMeshAgent::LeaveCrowd() {
    if (m_crowd) m_crowd->Remove(*this);
    m_crowd = nullptr;
    m_crowdIndex = -1;
}

// Only clears the agent's own fields. The crowd calls this while walking its agent list, so
// calling Remove from here would change that list under the loop.
void NavMeshAgent::LeftCrowd() {
    m_crowd = nullptr;
    m_crowdIndex = -1;
    m_onMesh = false;
    m_hasPath = false;
    m_velocity = Vector3::zero();
}

void NavMeshAgent::OnEnable() {
    Behaviour::OnEnable();
    m_onMesh = false;
    const Ref<NavMesh> mesh = NavMesh::active();
    NavMeshHit hit;
    // Undoes the offset that Place adds: an object at y 1.5 with offset 0.5 searches from y 1.0.
    const Vector3 at = transform()->position() - Vector3(0.0f, m_baseOffset, 0.0f);
    if (mesh && mesh->SamplePosition(at, hit, kPlaceRadius, m_areaMask)) Place(hit.position);
}

void NavMeshAgent::OnDisable() {
    LeaveCrowd();
    m_mesh = nullptr;
    m_onMesh = false;
    m_hasPath = false;
    m_velocity = Vector3::zero();
    Behaviour::OnDisable();
}

// Keeps the corners, so path() still shows the route just walked.
void NavMeshAgent::EndPath() {
    m_hasPath = false;
    m_aiming = false;
    m_velocity = Vector3::zero();
    if (m_crowd) m_crowd->RequestVelocity(*this, Vector3::zero());
}

// Runs only for agents in the crowd's list, hence the unchecked m_crowd; deltaTime must be above
// zero because it divides the aim offset below.
void NavMeshAgent::PrepareCrowdStep(float deltaTime) {
    m_aiming = false;
    if (!m_hasPath || m_isStopped || !isOnNavMesh()) {
        m_crowd->RequestVelocity(*this, Vector3::zero());
        return;
    }
    const auto& corners = m_path->corners();
    // Corner 0 is where the path started.
    if (m_nextCorner == 0 && corners.size() > 1) m_nextCorner = 1;
    const float stopAt = std::max(m_stoppingDistance, kCornerReached);
    if (remainingDistance() <= stopAt) {
        EndPath();
        return;
    }
    // The speed this step can reach, and the point that far along the path: the crowd is asked for the
    // velocity that lands there, so corners are rounded within the step rather than overshot.
    const float targetSpeed = std::max(m_speed, 0.0f);
    // From rest with speed 3.5, acceleration 8 and a step of 0.1 this gives min(3.5, 0.8) = 0.8,
    // so travel is 0.08.
    const float reach = m_acceleration > 0.0f
                            ? std::min(targetSpeed, m_velocity.magnitude() + m_acceleration * deltaTime)
                            : targetSpeed;
    float travel = std::max(reach, 0.0f) * deltaTime;
    Vector3 aim = m_position;
    size_t corner = m_nextCorner;
    // With travel 0.35 and corners 0.2 and then 1.0 further on, the first is consumed, leaving
    // 0.15, and the aim lands 0.15 along the second leg. The division is by a length greater than
    // travel, so never by zero. If the path runs out, the aim is the last corner and the index
    // equals corners.size().
    while (corner < corners.size()) {
        const float length = Vector3::Distance(aim, corners[corner]);
        if (length > travel) {
            aim += (corners[corner] - aim) * (travel / length);
            break;
        }
        aim = corners[corner];
        travel -= length;
        ++corner;
    }
    m_aim = aim;
    m_aimCorner = corner;
    m_aiming = true;
    m_crowd->RequestVelocity(*this, (aim - m_position) / deltaTime);
}

void NavMeshAgent::FinishCrowdStep(float deltaTime) {
    const Vector3 before = m_position;
    m_position = m_crowd->PositionOf(*this);
    m_velocity = m_crowd->VelocityOf(*this);
    if (m_aiming) {
        const auto& corners = m_path->corners();
        // On the aim: every corner before it is behind. Pushed aside: only corners close by.
        if (Vector3::Distance(m_position, m_aim) <= kCornerPassed) {
            m_nextCorner = m_aimCorner;
        } else {
            // Stops at the first corner out of reach, so corners are passed in order and none is
            // skipped.
            while (m_nextCorner < corners.size() &&
                   Vector3::Distance(m_position, corners[m_nextCorner]) <= kCornerPassed)
                ++m_nextCorner;
        }
        // Same arrival test as in PrepareCrowdStep, repeated after the move so that hasPath()
        // turns false in the step that arrives.
        if (m_nextCorner >= corners.size() ||
            remainingDistance() <= std::max(m_stoppingDistance, kCornerReached)) {
            m_hasPath = false;
            m_aiming = false;
            m_crowd->RequestVelocity(*this, Vector3::zero());
        }
    }
    // An agent that did not move leaves its transform untouched.
    if (m_position == before) return;
    if (m_updatePosition) transform()->setPosition(m_position + Vector3(0.0f, m_baseOffset, 0.0f));
    const Vector3 moved = m_position - before;
    const Vector3 flat(moved.x, 0.0f, moved.z);
    // Turns about the vertical only, ignoring climb. Moves under 0.0001 give no dependable heading
    // and are skipped. At 120 degrees per second, a step of 0.02 turns at most 2.4 degrees.
    if (m_updateRotation && flat.sqrMagnitude() > 1e-8f)
        transform()->setRotation(Quaternion::RotateTowards(transform()->rotation(),
                                                           Quaternion::LookRotation(flat),
                                                           std::max(m_angularSpeed, 0.0f) * deltaTime));
}

}  // namespace KestroEngine
