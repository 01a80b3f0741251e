#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/NavMeshPath.h"

namespace KestroEngine {

enum class ObstacleAvoidanceType {
    NoObstacleAvoidance = 0,
    LowQualityObstacleAvoidance = 1,
    MedQualityObstacleAvoidance = 2,
    GoodQualityObstacleAvoidance = 3,
    HighQualityObstacleAvoidance = 4,
};

class NavMesh;
class NavMeshCrowd;

// Moves its object along paths over the active navigation mesh. It steers corner to corner at `speed`,
// reaching it at `acceleration`, and turns toward its heading at `angularSpeed`. Agents on a mesh move
// together in its crowd (NavMeshCrowd, DetourCrowd): an agent with an avoidance type above none steers
// round the agents near it at that quality and is kept its radius apart from them. The avoidance
// priority is kept for scripts; DetourCrowd weighs every agent alike.
class NavMeshAgent : public Behaviour {
    KESTRO_COMPONENT(NavMeshAgent)

public:
    NavMeshAgent();

    float speed() const noexcept { return m_speed; }
    void setSpeed(float v) noexcept { m_speed = v; }
    float angularSpeed() const noexcept { return m_angularSpeed; }
    void setAngularSpeed(float v) noexcept { m_angularSpeed = v; }
    float acceleration() const noexcept { return m_acceleration; }
    void setAcceleration(float v) noexcept { m_acceleration = v; }
    float stoppingDistance() const noexcept { return m_stoppingDistance; }
    void setStoppingDistance(float v) noexcept { m_stoppingDistance = v; }
    float height() const noexcept { return m_height; }
    void setHeight(float v) noexcept { m_height = v; }
    float radius() const noexcept { return m_radius; }
    void setRadius(float v) noexcept { m_radius = v; }
    float baseOffset() const noexcept { return m_baseOffset; }
    void setBaseOffset(float v) noexcept { m_baseOffset = v; }
    ObstacleAvoidanceType obstacleAvoidanceType() const noexcept { return m_avoidance; }
    void setObstacleAvoidanceType(ObstacleAvoidanceType v) noexcept { m_avoidance = v; }
    int avoidancePriority() const noexcept { return m_avoidancePriority; }
    void setAvoidancePriority(int v) noexcept { m_avoidancePriority = v; }
    bool autoTraverseOffMeshLink() const noexcept { return m_autoTraverseOffMeshLink; }
    void setAutoTraverseOffMeshLink(bool v) noexcept { m_autoTraverseOffMeshLink = v; }
    int areaMask() const noexcept { return m_areaMask; }
    void setAreaMask(int v) noexcept { m_areaMask = v; }
    bool updatePosition() const noexcept { return m_updatePosition; }
    void setUpdatePosition(bool v) noexcept { m_updatePosition = v; }
    bool updateRotation() const noexcept { return m_updateRotation; }
    void setUpdateRotation(bool v) noexcept { m_updateRotation = v; }
    bool isStopped() const noexcept { return m_isStopped; }
    void setIsStopped(bool v) noexcept;

    // Whether the agent stands on the active mesh (checked when enabled and by Warp).
    bool isOnNavMesh() const noexcept;
    // The agent's place on the mesh (its object's position less the base offset while it is placed).
    const Vector3& nextPosition() const noexcept { return m_position; }
    const Vector3& velocity() const noexcept { return m_velocity; }
    // The end of the current path; the agent's position without one.
    Vector3 destination() const;
    bool hasPath() const noexcept { return m_hasPath; }
    const NavMeshPath& path() const noexcept { return *m_path; }
    // Along the corners still ahead; 0 without a path.
    float remainingDistance() const;

    // A path from the agent's place to target over its areas; false (path untouched) when the agent is
    // off the mesh, disabled or no path exists.
    bool CalculatePath(const Vector3& target, NavMeshPath& path) const;
    // Calculates and follows a path to target.
    bool SetDestination(const Vector3& target);
    // Follows a copy of the given path; false for an invalid or empty one.
    bool SetPath(const NavMeshPath& path);
    void ResetPath();
    // Places the agent on the mesh point nearest position (within 1); false, nothing moved, if none.
    bool Warp(const Vector3& position);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshCrowd;

    void Place(const Vector3& meshPoint);
    void LeaveCrowd();
    // Called by the crowd: its mesh went away.
    void LeftCrowd();
    // Around the crowd's step: the velocity wanted along the path, then the move the crowd made.
    void PrepareCrowdStep(float deltaTime);
    void FinishCrowdStep(float deltaTime);
    void EndPath();

    float m_speed = 3.5f;
    float m_angularSpeed = 120.0f;
    float m_acceleration = 8.0f;
    float m_stoppingDistance = 0.0f;
    float m_height = 2.0f;
    float m_radius = 0.5f;
    float m_baseOffset = 0.0f;
    ObstacleAvoidanceType m_avoidance = ObstacleAvoidanceType::HighQualityObstacleAvoidance;
    int m_avoidancePriority = 50;
    bool m_autoTraverseOffMeshLink = true;
    int m_areaMask = -1;
    bool m_updatePosition = true;
    bool m_updateRotation = true;
    bool m_isStopped = false;

    bool m_onMesh = false;
    bool m_hasPath = false;
    size_t m_nextCorner = 0;
    Vector3 m_position;
    Vector3 m_velocity;
    Ref<NavMeshPath> m_path;
    Ref<NavMesh> m_mesh;              // the mesh the agent stands on
    NavMeshCrowd* m_crowd = nullptr;  // that mesh's crowd while the agent is in it
    int m_crowdIndex = -1;
    // This step's aim: the point it should reach and the corner it then heads for.
    Vector3 m_aim;
    size_t m_aimCorner = 0;
    bool m_aiming = false;
};

}  // namespace KestroEngine
