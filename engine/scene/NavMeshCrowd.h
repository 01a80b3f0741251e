#pragma once

#include <memory>
#include <vector>

#include "engine/math/Vector3.h"

class dtNavMesh;

namespace KestroEngine {

class NavMesh;
class NavMeshAgent;

// The agents standing on one navigation mesh, moved together through DetourCrowd once a frame (after
// the frame's updates and routines, before the late updates). Each agent asks for a velocity along its
// own path; the crowd bends it around the agents nearby (obstacle avoidance at the agent's quality,
// collisions pushed apart), accelerates toward it and keeps the agent on the mesh surface. Agents
// without avoidance neither look at others nor push them. A crowd grows as agents join.
class NavMeshCrowd {
public:
    explicit NavMeshCrowd(NavMesh& mesh, dtNavMesh& detourMesh);
    ~NavMeshCrowd();
    NavMeshCrowd(const NavMeshCrowd&) = delete;
    NavMeshCrowd& operator=(const NavMeshCrowd&) = delete;

    // Puts the agent on the mesh at `meshPoint`; false when the crowd has no polygon there.
    bool Add(NavMeshAgent& agent, const Vector3& meshPoint);
    void Remove(NavMeshAgent& agent);
    // Asks for the agent's velocity this step (zero: stand still at once).
    void RequestVelocity(NavMeshAgent& agent, const Vector3& velocity);
    Vector3 PositionOf(const NavMeshAgent& agent) const;
    Vector3 VelocityOf(const NavMeshAgent& agent) const;
    size_t agentCount() const noexcept { return m_agents.size(); }

    // Every crowd with agents takes one step of `deltaTime`; the engine's frame calls this.
    static void StepAll(float deltaTime);

private:
    struct Detour;
    void Step(float deltaTime);
    void Grow();
    void ApplyParameters(NavMeshAgent& agent);
    int FilterFor(int areaMask);

    NavMesh& m_mesh;
    std::unique_ptr<Detour> m_detour;
    std::vector<NavMeshAgent*> m_agents;  // not owning: an agent leaves on disable
};

}  // namespace KestroEngine
