/*
 * Keeps a list of registered agents beside a Detour crowd that can be thrown away and built again.
 * The list outlives each crowd: a new mesh or a full crowd leads to rebuild, which clears the
 * agents' slots and lets them rejoin. During update, agents prepare first, Detour then moves them
 * together, and those holding a slot take over the result. An agent's index_ is its crowd slot, or
 * -1, while registry_ is its place in the list.
 */
#include "platform/nav/NavCrowd.h"

#include "platform/engine/Log.h"
#include "platform/nav/NavMeshAgent.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cassert>

namespace vyr {

namespace {
// Corners of the longest straight path measured for remainingDistance: the crowd keeps
// corridors of at most 256 polygons, and each adds at most one corner.
constexpr int MaxStraightCorners = 256;
} // namespace

NavCrowd::NavCrowd()
    : straight_(size_t(MaxStraightCorners) * 3) {}

NavCrowd::~NavCrowd() {
    dtFreeCrowd(crowd_);
}

void NavCrowd::setMesh(dtNavMesh* mesh, float agentRadius) {
    mesh_ = mesh;
    maxAgentRadius_ = std::max(2.0f, 2 * agentRadius);
    rebuild(capacity_);
}

void NavCrowd::rebuild(int capacity, NavMeshAgent* placing) {
    // Slots belong to the crowd about to be freed, so they are cleared before anything can fail.
    // If there is no mesh or the setup fails, the agents stay registered without a slot.
    for (NavMeshAgent* agent : agents_) {
        agent->index_ = -1;
        agent->velocity_ = Vector3::zero();
        agent->desiredVelocity_ = Vector3::zero();
    }
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    capacity_ = capacity;
    if (!mesh_)
        return;
    crowd_ = dtAllocCrowd();
    if (!crowd_ || !crowd_->init(capacity_, maxAgentRadius_, mesh_)) {
        log::error("navigation: the crowd could not be set up for {} agents", capacity_);
        dtFreeCrowd(crowd_);
        crowd_ = nullptr;
        return;
    }
    // Avoidance of middling quality: enough for pedestrians on pavements, cheap for a hundred.
    dtObstacleAvoidanceParams avoidance{};
    avoidance.velBias = 0.5f;
    avoidance.weightDesVel = 2.0f;
    avoidance.weightCurVel = 0.75f;
    avoidance.weightSide = 0.75f;
    avoidance.weightToi = 2.5f;
    avoidance.horizTime = 2.5f;
    avoidance.gridSize = 33;
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 2;
    crowd_->setObstacleAvoidanceParams(0, &avoidance);
    // Filters live inside the crowd, so a new one needs them again. They go back under the same
    // numbers, which keeps the slots handed out by filterFor valid.
    for (int i = 0; i < filterCount_; ++i) {
        dtQueryFilter* filter = crowd_->getEditableFilter(i);
        filter->setIncludeFlags((unsigned short)(filterMasks_[i] & 0xffff));
        filter->setExcludeFlags(0);
    }
    for (NavMeshAgent* agent : agents_)
        if (agent != placing)
            agent->rejoin(*this, agent->joinPosition());
}

void NavCrowd::add(NavMeshAgent& agent) {
    if (agent.crowd_)
        return;
    // Registration is complete before the agent joins, because a join that makes the crowd grow
    // walks this list.
    agent.crowd_ = this;
    agent.registry_ = int(agents_.size());
    agents_.push_back(&agent);
    agent.rejoin(*this, agent.joinPosition());
}

// The last agent fills the gap, so removal takes constant time but changes the order. Removing
// entry 1 of 4 moves entry 3 to place 1. If the agent is itself the last, it is written over
// itself and popped, which is why its registry_ is reset only afterwards.
void NavCrowd::remove(NavMeshAgent& agent) {
    assert(agent.crowd_ == this && agents_[size_t(agent.registry_)] == &agent);
    agent.leave(*this);
    NavMeshAgent* last = agents_.back();
    agents_[size_t(agent.registry_)] = last;
    last->registry_ = agent.registry_;
    agents_.pop_back();
    agent.registry_ = -1;
    agent.crowd_ = nullptr;
}

void NavCrowd::detachAll() {
    for (NavMeshAgent* agent : agents_) {
        agent->index_ = -1;
        agent->registry_ = -1;
        agent->crowd_ = nullptr;
    }
    agents_.clear();
    // With neither mesh nor agents left, rebuild only frees the crowd.
    mesh_ = nullptr;
    rebuild(capacity_);
}

void NavCrowd::update(float dt) {
    if (!crowd_)
        return;
    // By index: an agent that makes the crowd grow rebuilds it under the loop, which only
    // changes crowd slots, never this list.
    for (size_t i = 0; i < agents_.size(); ++i)
        agents_[i]->beforeUpdate(*this);
    // Checked again because a rebuild during the loop above can fail and leave no crowd.
    if (!crowd_)
        return;
    crowd_->update(dt, nullptr);
    for (NavMeshAgent* agent : agents_)
        if (agent->index_ >= 0)
            agent->afterUpdate(*this, dt);
}

const dtNavMeshQuery* NavCrowd::query() const {
    return crowd_ ? crowd_->getNavMeshQuery() : nullptr;
}

// Slots are given out in order of first request and are not released. The recursive call for -1
// ends because that mask skips the limit check.
int NavCrowd::filterFor(int areaMask) {
    for (int i = 0; i < filterCount_; ++i)
        if (filterMasks_[i] == areaMask)
            return i;
    // The last slot is kept for "every area", where masks past the limit go.
    if (areaMask != -1 && filterCount_ >= DT_CROWD_MAX_QUERY_FILTER_TYPE - 1) {
        if (log::firstTime("navigation: area masks"))
            log::warn("navigation: more than {} different agent area masks; mask {} walks every "
                      "area",
                      DT_CROWD_MAX_QUERY_FILTER_TYPE - 1, areaMask);
        return filterFor(-1);
    }
    const int slot = filterCount_++;
    filterMasks_[slot] = areaMask;
    // Without a crowd the mask is only recorded, and the next rebuild puts it into the filter.
    // Detour's polygon flags have 16 bits, so only the low half of the mask counts.
    if (crowd_) {
        dtQueryFilter* filter = crowd_->getEditableFilter(slot);
        filter->setIncludeFlags((unsigned short)(areaMask & 0xffff));
        filter->setExcludeFlags(0);
    }
    return slot;
}

int NavCrowd::join(NavMeshAgent& agent, Vector3 position) {
    if (!crowd_)
        return -1;
    dtCrowdAgentParams params{};
    agent.fillParams(*this, params);
    const float pos[3] = {position.x, position.y, position.z};
    int index = crowd_->addAgent(pos, &params);
    if (index < 0) {
        // Full: a crowd twice the size, everyone else rejoining where they stand.
        rebuild(capacity_ * 2, &agent);
        if (!crowd_)
            return -1;
        index = crowd_->addAgent(pos, &params);
    }
    // Detour hands out a slot even when it finds no polygon near the position and marks the agent
    // invalid. The slot is given back so that such agents do not fill the crowd.
    if (index >= 0 && crowd_->getAgent(index)->state == DT_CROWDAGENT_STATE_INVALID) {
        crowd_->removeAgent(index);
        index = -1;
    }
    return index;
}

// Needs a live crowd and a valid slot. Corners are stored as x, y, z triples: (0,0,0), (3,0,4) and
// (3,0,10) add up to 5 + 6 = 11. Fewer than two corners give 0.
float NavCrowd::corridorLength(int index) {
    const dtCrowdAgent* ag = crowd_->getAgent(index);
    const dtPathCorridor& corridor = ag->corridor;
    int count = 0;
    crowd_->getNavMeshQuery()->findStraightPath(
        corridor.getPos(), corridor.getTarget(), corridor.getPath(), corridor.getPathCount(),
        straight_.data(), nullptr, nullptr, &count, MaxStraightCorners);
    float length = 0;
    for (int i = 1; i < count; ++i) {
        const float* a = &straight_[size_t(i - 1) * 3];
        const float* b = &straight_[size_t(i) * 3];
        length += dtVdist(a, b);
    }
    return length;
}

} // namespace vyr
