#pragma once
// A character that walks the navigation mesh: pedestrians, street fighters, police and escorted
// agents get a destination and are moved there by the crowd, steering around each other; their
// controllers read the desired velocity, the remaining distance and whether a path is pending.

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/math/Vector3.h"

struct dtCrowdAgent;
struct dtCrowdAgentParams;

namespace vyr {

class NavCrowd;

class NavMeshAgent : public Component {
public:
    static void reflect(TypeBuilder<NavMeshAgent>& t);

    // Closer than this to its stop (metres), an agent has arrived.
    static constexpr float ArrivalTolerance = 0.05f;

    float speed = 3.5f;          // metres per second at most along the path
    float acceleration = 8.0f;   // metres per second squared, speeding up and braking
    float angularSpeed = 120.0f; // degrees per second the object turns toward its motion
    float stoppingDistance = 0;  // metres short of the destination where the agent stops
    bool autoBraking = true;     // brake ahead of the stop rather than stopping dead there
    float radius = 0.5f;         // metres other agents keep clear of
    float height = 2.0f;         // metres
    int areaMask = -1;           // one bit per area the agent may walk on; -1 every area
    bool updatePosition = true;  // the walk moves the object (else only nextPosition moves)
    bool updateRotation = true;  // the object turns toward its motion
    bool isStopped = false;      // holds still on its path (braking) until cleared

    // Plans a walk to target (snapped onto the mesh). False, and nothing changes, when the agent
    // is disabled or not on the mesh, or no mesh is near target. The path is planned at the
    // start of the next frame; until then pathPending() is true.
    bool setDestination(Vector3 target);
    Vector3 destination() const { return destination_; }
    // Forgets the destination; the agent brakes to a stop.
    void resetPath();
    // Moves the agent to position (snapped onto the mesh) at once, keeping its destination.
    // False when the agent is disabled or no mesh is near.
    bool warp(Vector3 position);

    bool isOnNavMesh() const { return index_ >= 0; }
    bool pathPending() const;
    // A path is planned (or walked to its end), until resetPath or a new destination.
    bool hasPath() const;
    // Metres left along the path; infinity while it is still being planned, 0 without a path.
    float remainingDistance() const;
    // Metres per second the agent moves at, and the one it steers for (after avoiding others).
    Vector3 velocity() const { return velocity_; }
    Vector3 desiredVelocity() const { return desiredVelocity_; }
    // Where the walk has taken the agent (the object's position when updatePosition).
    Vector3 nextPosition() const { return position_; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class NavCrowd;

    // Crowd side, called by NavCrowd.
    void fillParams(NavCrowd& crowd, dtCrowdAgentParams& params) const;
    // (Re)joins the crowd at `at` (snapped onto the mesh), planning the destination again.
    void rejoin(NavCrowd& crowd, Vector3 at);
    void leave(NavCrowd& crowd);
    void beforeUpdate(NavCrowd& crowd);
    void afterUpdate(NavCrowd& crowd, float dt);
    bool requestTarget(NavCrowd& crowd);
    const dtCrowdAgent* crowdAgent() const;
    // The object's position, or the walk's own place when it does not move the object.
    Vector3 joinPosition() const;

    NavCrowd* crowd_ = nullptr; // registered with while enabled
    int registry_ = -1;         // slot in the crowd's list of agents
    int index_ = -1;            // slot in the Detour crowd; -1 off the mesh
    Vector3 destination_;       // metres, as set
    bool hasDestination_ = false;
    bool arrived_ = false;     // stopped at the end of the path
    Vector3 pathEnd_;          // metres: the destination snapped onto the mesh
    Vector3 position_;         // metres: the agent's place on the mesh
    bool placed_ = false;      // position_ holds a place (it has been on the mesh since enabled)
    Vector3 written_;          // metres: the position last given to the object
    Vector3 velocity_;         // metres per second
    Vector3 desiredVelocity_;  // metres per second
    bool endInSight_ = false;  // the path's end is among the next corners
    float cornerDistance_ = 0; // metres through those corners to the end, when in sight
    // The measured path length (metres), less the distance walked since, for a while.
    mutable bool remainingCached_ = false;
    mutable float remainingCache_ = 0;
    mutable float remainingAge_ = 0; // seconds since it was measured
};

} // namespace vyr
