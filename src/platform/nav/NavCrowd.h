#pragma once
// The crowd of walking agents on the current navigation mesh: every enabled NavMeshAgent is
// registered here, joins the crowd when there is a mesh under it, and is moved with the others
// in one update per frame so they steer around each other.

#include "platform/engine/math/Vector3.h"

#include <vector>

class dtCrowd;
class dtNavMesh;
class dtNavMeshQuery;

namespace vyr {

class NavMeshAgent;

class NavCrowd {
public:
    NavCrowd();
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // A new mesh (or none): the crowd is rebuilt on it and every registered agent joins again
    // where it stands, keeping its destination.
    void setMesh(dtNavMesh* mesh, float agentRadius);
    // Registers an enabled agent (once; a second add is ignored).
    void add(NavMeshAgent& agent);
    void remove(NavMeshAgent& agent);
    // Forgets every agent (the service is going away).
    void detachAll();
    // Moves every agent by dt scaled seconds.
    void update(float dt);

    int agentCount() const { return int(agents_.size()); }
    int capacity() const { return capacity_; }

    // --- for NavMeshAgent ------------------------------------------------------------------
    dtCrowd* detour() { return crowd_; }
    const dtNavMeshQuery* query() const;
    // The crowd's query filter slot for an area mask; a mask beyond the sixteen slots walks all
    // areas (logged once).
    int filterFor(int areaMask);
    // The agent's crowd slot, joined at position (snapped onto the mesh nearby), or -1 when no
    // mesh is near. Grows the crowd when it is full.
    int join(NavMeshAgent& agent, Vector3 position);
    // Length in metres of the straight path through an agent's corridor, from its position to
    // its target.
    float corridorLength(int index);

private:
    // A new Detour crowd; every agent but `placing` (which the caller places) rejoins it.
    void rebuild(int capacity, NavMeshAgent* placing = nullptr);

    std::vector<NavMeshAgent*> agents_;
    dtNavMesh* mesh_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    int capacity_ = 128;
    float maxAgentRadius_ = 2.0f; // metres; the crowd's neighbour grid is sized by it
    int filterMasks_[16] = {};
    int filterCount_ = 0;
    std::vector<float> straight_; // reused by corridorLength
};

} // namespace vyr
