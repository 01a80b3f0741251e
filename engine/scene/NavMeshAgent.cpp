#include "engine/scene/NavMeshAgent.h"

#include <cmath>

#include "engine/core/Serialization.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/NavMesh.h"

namespace KestroEngine {

namespace {
constexpr float kPlaceRadius = 1.0f;
constexpr float kCornerReached = 0.01f;
}  // namespace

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

NavMeshAgent::NavMeshAgent() : m_path(MakeRef<NavMeshPath>()) {
    SetFrameHooks(kUpdate);
}

void NavMeshAgent::setIsStopped(bool v) noexcept {
    m_isStopped = v;
    if (v) m_velocity = Vector3::zero();
}

bool NavMeshAgent::isOnNavMesh() const noexcept {
    return m_onMesh && isActiveAndEnabled() && static_cast<bool>(NavMesh::active());
}

Vector3 NavMeshAgent::destination() const {
    if (m_hasPath && !m_path->corners().empty()) return m_path->corners().back();
    return m_position;
}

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

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!CalculatePath(target, *m_path)) return false;
    m_hasPath = !m_path->corners().empty();
    m_nextCorner = 0;
    return m_hasPath;
}

bool NavMeshAgent::SetPath(const NavMeshPath& path) {
    if (!isOnNavMesh() || path.status() == NavMeshPathStatus::PathInvalid || path.corners().empty())
        return false;
    if (&path != m_path.get()) m_path->Assign(path.status(), path.corners());
    m_hasPath = true;
    m_nextCorner = 0;
    return true;
}

void NavMeshAgent::ResetPath() {
    m_hasPath = false;
    m_nextCorner = 0;
    m_path->ClearCorners();
    m_velocity = Vector3::zero();
}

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
    m_onMesh = true;
    m_position = meshPoint;
    if (m_updatePosition) transform()->setPosition(meshPoint + Vector3(0.0f, m_baseOffset, 0.0f));
}

void NavMeshAgent::OnEnable() {
    Behaviour::OnEnable();
    m_onMesh = false;
    const Ref<NavMesh> mesh = NavMesh::active();
    NavMeshHit hit;
    const Vector3 at = transform()->position() - Vector3(0.0f, m_baseOffset, 0.0f);
    if (mesh && mesh->SamplePosition(at, hit, kPlaceRadius, m_areaMask)) Place(hit.position);
}

void NavMeshAgent::OnDisable() {
    m_onMesh = false;
    m_hasPath = false;
    m_velocity = Vector3::zero();
    Behaviour::OnDisable();
}

void NavMeshAgent::Update() {
    Step(Time::deltaTime());
}

void NavMeshAgent::Step(float deltaTime) {
    if (!m_hasPath || m_isStopped || !isOnNavMesh() || !(deltaTime > 0.0f)) return;
    const auto& corners = m_path->corners();
    // Corner 0 is where the path started.
    if (m_nextCorner == 0 && corners.size() > 1) m_nextCorner = 1;
    const float stopAt = std::max(m_stoppingDistance, kCornerReached);
    if (remainingDistance() <= stopAt) {
        m_hasPath = false;
        m_velocity = Vector3::zero();
        return;
    }
    const float targetSpeed = std::max(m_speed, 0.0f);
    float currentSpeed = m_velocity.magnitude();
    currentSpeed = m_acceleration > 0.0f ? std::min(targetSpeed, currentSpeed + m_acceleration * deltaTime)
                                         : targetSpeed;
    float travel = currentSpeed * deltaTime;
    Vector3 heading;
    while (travel > 0.0f && m_nextCorner < corners.size()) {
        const Vector3 toCorner = corners[m_nextCorner] - m_position;
        const float length = toCorner.magnitude();
        if (length > 0.0f) heading = toCorner / length;
        if (length <= travel) {
            m_position = corners[m_nextCorner];
            travel -= length;
            ++m_nextCorner;
        } else {
            m_position += heading * travel;
            travel = 0.0f;
        }
    }
    m_velocity = heading * currentSpeed;
    if (m_nextCorner >= corners.size()) m_hasPath = false;
    if (m_updatePosition) transform()->setPosition(m_position + Vector3(0.0f, m_baseOffset, 0.0f));
    const Vector3 flat(heading.x, 0.0f, heading.z);
    if (m_updateRotation && flat.sqrMagnitude() > 1e-8f)
        transform()->setRotation(Quaternion::RotateTowards(transform()->rotation(),
                                                           Quaternion::LookRotation(flat),
                                                           std::max(m_angularSpeed, 0.0f) * deltaTime));
}

}  // namespace KestroEngine
