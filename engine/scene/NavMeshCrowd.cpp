/*
 * Runs a DetourCrowd for each navigation mesh and steps them all after the engine's update stage.
 * Agents join through Add and then hold their crowd and slot index themselves, so those fields,
 * m_agents and Detour's slots have to change together. A step pushes each agent's settings and
 * wanted velocity into Detour, updates the crowd once, then lets the agents take over their new
 * positions. Live crowds register in one shared list, which StepAll walks.
 */
#include "engine/scene/NavMeshCrowd.h"

#include <algorithm>
#include <cmath>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourObstacleAvoidance.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/scene/NavMesh.h"
#include "engine/scene/NavMeshAgent.h"
#include "engine/scene/NavMeshData.h"

namespace KestroEngine {

namespace {

// Capacity doubles from here whenever the crowd is full: 64, 128, 256.
constexpr int kFirstCapacity = 64;
// Agents larger than this still move; it sizes the crowd's neighbour grid and placement box.
constexpr float kMaxAgentRadius = 2.0f;
// How far an agent looks for others, in radii.
constexpr float kQueryRangeRadii = 12.0f;

struct CrowdFree {
    void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};

// Holds plain pointers: a crowd enters in its constructor and leaves in its destructor. Being a
// local static, the list exists by the time the first crowd registers.
std::vector<NavMeshCrowd*>& Crowds() {
    static std::vector<NavMeshCrowd*> crowds;
    return crowds;
}

// One stage hook per engine; scene handles are never reused across engines.
void InstallCrowdStep() {
    static int installed = -1;
    Engine* engine = Engine::currentOrNull();
    // Add calls this every time, so it returns early once the hook is in. Without an engine
    // nothing is recorded, and a later Add tries again.
    if (!engine || installed == engine->survivorScene().handle()) return;
    installed = engine->survivorScene().handle();
    engine->AddStageHook(FrameStage::AfterUpdate, [] { NavMeshCrowd::StepAll(Time::deltaTime()); });
}

// Sampling of the four avoidance qualities (1 low .. 4 high); level 0 does not avoid.
void ConfigureAvoidance(dtCrowd& crowd) {
    const struct {
        unsigned char divs, rings, depth;
    } levels[] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    // Slot 0 serves as the template and is left alone; quality i + 1 goes in slot i + 1. Quality 4
    // reads levels[3]: 7 divisions, 3 rings, depth 3.
    for (int i = 0; i < 4; ++i) {
        dtObstacleAvoidanceParams p = *crowd.getObstacleAvoidanceParams(0);
        p.velBias = 0.5f;
        p.adaptiveDivs = levels[i].divs;
        p.adaptiveRings = levels[i].rings;
        p.adaptiveDepth = levels[i].depth;
        crowd.setObstacleAvoidanceParams(i + 1, &p);
    }
}

// Relies on x, y and z lying next to each other as floats; the pointer lasts only as long as the
// vector.
const float* Raw(const Vector3& v) {
    return &v.x;
}

}  // namespace

// The mesh is held by reference and must outlive this. The masks are kept beside the crowd, not in
// it, so they survive when Init replaces it.
struct NavMeshCrowd::Detour {
    dtNavMesh& mesh;
    std::unique_ptr<dtCrowd, CrowdFree> crowd;
    int capacity = 0;
    int masks[DT_CROWD_MAX_QUERY_FILTER_TYPE] = {};
    int filterCount = 0;

    // Used for the first crowd and for each larger one. It drops the previous crowd with its
    // agents, then refills the filters in the same slots, so slot numbers keep their meaning.
    bool Init(int agents, const NavMesh& owner) {
        crowd.reset(dtAllocCrowd());
        if (!crowd || !crowd->init(agents, kMaxAgentRadius, &mesh)) return false;
        capacity = agents;
        ConfigureAvoidance(*crowd);
        for (int i = 0; i < filterCount; ++i) SetFilter(i, masks[i], owner);
        return true;
    }
    void SetFilter(int slot, int areaMask, const NavMesh& owner) {
        dtQueryFilter* filter = crowd->getEditableFilter(slot);
        // Detour's include flags are 16 bits, and a polygon passes if it shares one with them.
        // Mask 5 admits flag bits 0 and 2; -1 becomes 0xffff and admits each of the 16.
        filter->setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
        filter->setExcludeFlags(0);
        for (int a = 0; a < NavMeshData::kAreaCount; ++a) filter->setAreaCost(a, owner.GetAreaCost(a));
    }
};

NavMeshCrowd::NavMeshCrowd(NavMesh& mesh, dtNavMesh& detourMesh)
    : m_mesh(mesh), m_detour(std::make_unique<Detour>(Detour{detourMesh, {}, 0, {}, 0})) {
    m_detour->Init(kFirstCapacity, m_mesh);
    Crowds().push_back(this);
}

// LeftCrowd touches only the agent, so m_agents stays unchanged during the loop, and no agent is
// left pointing at a dead crowd.
NavMeshCrowd::~NavMeshCrowd() {
    std::erase(Crowds(), this);
    for (NavMeshAgent* agent : m_agents) agent->LeftCrowd();
}

// Gives each distinct mask its own filter slot: masks -1, 5, -1 yield slots 0, 1, 0. Slots are not
// given back when agents leave.
int NavMeshCrowd::FilterFor(int areaMask) {
    Detour& d = *m_detour;
    for (int i = 0; i < d.filterCount; ++i)
        if (d.masks[i] == areaMask) return i;
    // More distinct masks than filters: the rest share the last filter's areas.
    if (d.filterCount == DT_CROWD_MAX_QUERY_FILTER_TYPE) return DT_CROWD_MAX_QUERY_FILTER_TYPE - 1;
    d.masks[d.filterCount] = areaMask;
    d.SetFilter(d.filterCount, areaMask, m_mesh);
    return d.filterCount++;
}

// Runs on joining and before every step, which is why the agent's setters can simply store values:
// a change takes effect at the next step.
void NavMeshCrowd::ApplyParameters(NavMeshAgent& agent) {
    dtCrowdAgentParams p{};
    p.radius = std::max(agent.radius(), 0.0f);
    p.height = std::max(agent.height(), 0.01f);
    p.maxAcceleration = std::max(agent.acceleration(), 0.0f);
    p.maxSpeed = std::max(agent.speed(), 0.0f);
    const int level = static_cast<int>(agent.obstacleAvoidanceType());
    // Values outside 1 to 4 count as no avoidance. For the rest the search range grows with size:
    // radius 0.5 looks 6 units around, and very small agents still get 0.5.
    const bool avoids = level > 0 && level <= 4;
    // An agent that does not avoid looks at no one, so it neither steers round nor is pushed by others.
    p.collisionQueryRange = avoids ? std::max(p.radius * kQueryRangeRadii, 0.5f) : 0.0f;
    p.pathOptimizationRange = std::max(p.radius * 30.0f, 1.0f);
    p.separationWeight = 0.0f;
    // Detour's own path-following flags stay off, since corner steering is done by NavMeshAgent
    // and the crowd receives just a velocity.
    p.updateFlags = avoids ? DT_CROWD_OBSTACLE_AVOIDANCE : 0;
    p.obstacleAvoidanceType = static_cast<unsigned char>(avoids ? level : 0);
    p.queryFilterType = static_cast<unsigned char>(FilterFor(agent.areaMask()));
    p.userData = &agent;
    m_detour->crowd->updateAgentParameters(agent.m_crowdIndex, &p);
}

bool NavMeshCrowd::Add(NavMeshAgent& agent, const Vector3& meshPoint) {
    if (agent.m_crowd == this && agent.m_crowdIndex >= 0) Remove(agent);
    if (static_cast<int>(m_agents.size()) >= m_detour->capacity) Grow();
    // Temporary values to obtain a slot; ApplyParameters needs the slot index and replaces them
    // below.
    dtCrowdAgentParams p{};
    p.radius = 0.1f;
    p.height = 1.0f;
    p.collisionQueryRange = 0.1f;
    p.pathOptimizationRange = 1.0f;
    const int index = m_detour->crowd->addAgent(Raw(meshPoint), &p);
    if (index < 0) return false;
    // Detour hands out a slot even when it finds no polygon at the point, so the slot is given
    // back before reporting failure.
    if (m_detour->crowd->getAgent(index)->state == DT_CROWDAGENT_STATE_INVALID) {
        m_detour->crowd->removeAgent(index);
        return false;
    }
    agent.m_crowd = this;
    agent.m_crowdIndex = index;
    m_agents.push_back(&agent);
    ApplyParameters(agent);
    InstallCrowdStep();
    return true;
}

// Does nothing for an agent of another crowd or one already removed. The other agents keep their
// slot numbers.
void NavMeshCrowd::Remove(NavMeshAgent& agent) {
    if (agent.m_crowd != this || agent.m_crowdIndex < 0) return;
    m_detour->crowd->removeAgent(agent.m_crowdIndex);
    std::erase(m_agents, &agent);
    agent.m_crowd = nullptr;
    agent.m_crowdIndex = -1;
}

void NavMeshCrowd::Grow() {
    // DetourCrowd cannot grow in place: start a larger crowd and put every agent back where it stands.
    std::vector<Vector3> at;
    // Positions must be read before Init, which discards the crowd holding them.
    for (NavMeshAgent* agent : m_agents) at.push_back(PositionOf(*agent));
    // The list is moved out because Add appends to m_agents as it puts each agent back.
    const std::vector<NavMeshAgent*> agents = std::move(m_agents);
    m_agents.clear();
    m_detour->Init(m_detour->capacity * 2, m_mesh);
    for (size_t i = 0; i < agents.size(); ++i) {
        // The old index means nothing in the new crowd. Clearing it keeps Add from calling Remove
        // with it and freeing another agent's slot. Paths live in the agents, so the next step
        // requests their velocities again.
        agents[i]->m_crowdIndex = -1;
        agents[i]->m_crowd = nullptr;
        if (!Add(*agents[i], at[i])) agents[i]->LeftCrowd();
    }
}

void NavMeshCrowd::RequestVelocity(NavMeshAgent& agent, const Vector3& velocity) {
    if (agent.m_crowd != this || agent.m_crowdIndex < 0) return;
    // A zero request clears the move target instead of setting a target velocity of zero.
    if (velocity.sqrMagnitude() > 0.0f)
        m_detour->crowd->requestMoveVelocity(agent.m_crowdIndex, Raw(velocity));
    else
        m_detour->crowd->resetMoveTarget(agent.m_crowdIndex);
}

// getAgent returns null for an index out of range such as -1, and the result is then the zero
// vector.
Vector3 NavMeshCrowd::PositionOf(const NavMeshAgent& agent) const {
    const dtCrowdAgent* a = m_detour->crowd->getAgent(agent.m_crowdIndex);
    return a ? Vector3{a->npos[0], a->npos[1], a->npos[2]} : Vector3::zero();
}

Vector3 NavMeshCrowd::VelocityOf(const NavMeshAgent& agent) const {
    const dtCrowdAgent* a = m_detour->crowd->getAgent(agent.m_crowdIndex);
    return a ? Vector3{a->vel[0], a->vel[1], a->vel[2]} : Vector3::zero();
}

// All requests go in before the single update, so agents avoid each other on settings and wishes
// from the same frame.
void NavMeshCrowd::Step(float deltaTime) {
    for (NavMeshAgent* agent : m_agents) {
        ApplyParameters(*agent);
        agent->PrepareCrowdStep(deltaTime);
    }
    m_detour->crowd->update(deltaTime, nullptr);
    // Finishing moves transforms only; it never calls out, so the list stays as it is.
    for (NavMeshAgent* agent : m_agents) agent->FinishCrowdStep(deltaTime);
}

void NavMeshCrowd::StepAll(float deltaTime) {
    // Written as a negation so NaN is refused along with zero and negative steps; PrepareCrowdStep
    // divides by this value.
    if (!(deltaTime > 0.0f)) return;
    // Walks a copy, so a change to the shared list during a step cannot invalidate the loop.
    const std::vector<NavMeshCrowd*> crowds = Crowds();
    for (NavMeshCrowd* crowd : crowds)
        if (!crowd->m_agents.empty()) crowd->Step(deltaTime);
}

}  // namespace KestroEngine
