/*
 * Keeps one character in step with its slot in a Detour crowd. Setting a destination only files a
 * request; the walking itself happens in the crowd's update. beforeUpdate belongs ahead of that
 * update, rejoining the crowd if needed and handing over the agent's fields, and afterUpdate
 * belongs behind it, reading back place and velocities, detecting arrival and moving the object.
 * index_ ties the two sides together: at -1 there is no slot, so the queries report no path and
 * beforeUpdate tries to join again.
 */
#include "platform/nav/NavMeshAgent.h"

#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMesh.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vyr {

namespace {

// How far (metres, half-sizes of a box) a destination may lie off the mesh and still be walked
// to: a player standing on a kerb or in a car is still a target.
constexpr float DestinationExtents[3] = {2.0f, 4.0f, 2.0f};
// Below this speed (metres per second) the object keeps facing where it faced.
constexpr float TurnMinSpeed = 0.1f;
// Moved by more than this (metres) since the walk last placed it, the object was moved by game
// code and the agent continues from there.
constexpr float MovedTolerance = 1e-3f;
// Seconds a measured path length is trusted, less the distance walked since; measuring walks the
// whole corridor, too dear to do for every pedestrian every frame.
constexpr float RemainingRefresh = 0.5f;

Vector3 toVector(const float* v) {
    return {v[0], v[1], v[2]};
}

} // namespace

void NavMeshAgent::reflect(TypeBuilder<NavMeshAgent>& t) {
    t.field("speed", &NavMeshAgent::speed)
        .field("acceleration", &NavMeshAgent::acceleration)
        .field("angularSpeed", &NavMeshAgent::angularSpeed)
        .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .field("autoBraking", &NavMeshAgent::autoBraking)
        .field("radius", &NavMeshAgent::radius)
        .field("height", &NavMeshAgent::height)
        .field("areaMask", &NavMeshAgent::areaMask)
        .field("updatePosition", &NavMeshAgent::updatePosition)
        .field("updateRotation", &NavMeshAgent::updateRotation)
        .field("isStopped", &NavMeshAgent::isStopped)
        .state("destination", &NavMeshAgent::destination_)
        .state("velocity", &NavMeshAgent::velocity_)
        .op("ResetPath", &NavMeshAgent::resetPath);
}

// --- game side -------------------------------------------------------------------------------

bool NavMeshAgent::setDestination(Vector3 target) {
    if (!crowd_ || index_ < 0)
        return false;
    // requestTarget reads destination_, so the new target has to be stored first; the old pair is
    // put back when no polygon lies near the new one.
    const Vector3 previous = destination_;
    const bool had = hasDestination_;
    destination_ = target;
    hasDestination_ = true;
    if (!requestTarget(*crowd_)) {
        destination_ = previous;
        hasDestination_ = had;
        return false;
    }
    return true;
}

// destination() still returns the old target afterwards; hasDestination_ is what marks it as void
// and keeps rejoin from planning it again.
void NavMeshAgent::resetPath() {
    hasDestination_ = false;
    arrived_ = false;
    endInSight_ = false;
    remainingCached_ = false;
    if (crowd_ && index_ >= 0)
        crowd_->detour()->resetMoveTarget(index_);
}

bool NavMeshAgent::warp(Vector3 position) {
    if (!crowd_ || index_ < 0)
        return false;
    // Only let go of the current place once the new one is known to be on the mesh.
    const dtCrowd* crowd = crowd_->detour();
    const float at[3] = {position.x, position.y, position.z};
    dtPolyRef ref = 0;
    float nearest[3];
    // This is the box and filter Detour itself uses to place a new agent, so a hit here means the
    // join below should find ground too.
    crowd_->query()->findNearestPoly(at, crowd->getQueryHalfExtents(),
                                     crowd->getFilter(crowd_->filterFor(areaMask)), &ref, nearest);
    if (!ref)
        return false;
    // Rejoining takes a fresh slot, which drops all momentum and requests the destination again
    // from the new place.
    rejoin(*crowd_, position);
    return index_ >= 0;
}

bool NavMeshAgent::pathPending() const {
    const dtCrowdAgent* ag = crowdAgent();
    if (!ag || !hasDestination_ || arrived_)
        return false;
    return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavMeshAgent::hasPath() const {
    const dtCrowdAgent* ag = crowdAgent();
    // Arrival clears the move target in Detour, so the slot no longer says VALID; arrived_ keeps
    // the walked path counting as one.
    return ag && hasDestination_ && (arrived_ || ag->targetState == DT_CROWDAGENT_TARGET_VALID);
}

float NavMeshAgent::remainingDistance() const {
    if (!crowdAgent() || !hasDestination_)
        return 0;
    // An agent that halted 2 m short because of stoppingDistance goes on reporting about 2 here,
    // not 0.
    if (arrived_)
        return Vector3::distance(position_, pathEnd_);
    if (pathPending())
        return std::numeric_limits<float>::infinity();
    if (!hasPath())
        return 0;
    if (endInSight_)
        return cornerDistance_;
    // Measured only when asked for; afterUpdate then ages the value and takes off the distance
    // walked, so repeated calls between updates cost nothing.
    if (!remainingCached_) {
        remainingCache_ = crowd_->corridorLength(index_);
        remainingAge_ = 0;
        remainingCached_ = true;
    }
    return remainingCache_;
}

void NavMeshAgent::onEnable() {
    if (crowd_)
        return;
    NavMesh* nav = world().services().get<NavMesh>();
    if (!nav)
        return;
    // Back where the object stands, whatever the walk did before it was switched off.
    placed_ = false;
    nav->crowd().add(*this);
}

void NavMeshAgent::onDisable() {
    if (crowd_)
        crowd_->remove(*this);
    velocity_ = Vector3::zero();
    desiredVelocity_ = Vector3::zero();
}

// --- crowd side ------------------------------------------------------------------------------

const dtCrowdAgent* NavMeshAgent::crowdAgent() const {
    // Null when disabled, off the mesh or without a crowd; the path queries above treat all three
    // as having no path.
    if (!crowd_ || index_ < 0 || !crowd_->detour())
        return nullptr;
    return crowd_->detour()->getAgent(index_);
}

Vector3 NavMeshAgent::joinPosition() const {
    return updatePosition || !placed_ ? transform().position() : position_;
}

void NavMeshAgent::fillParams(NavCrowd& crowd, dtCrowdAgentParams& params) const {
    const float r = std::max(radius, 0.0f);
    const float accel = std::max(acceleration, 0.0f);
    float maxSpeed = isStopped ? 0.0f : std::max(speed, 0.0f);
    // Braking ahead of the stop: no faster than a stop at full deceleration allows.
    if (autoBraking && endInSight_ && !arrived_) {
        // From v² = 2·a·d: with acceleration 8, 1 m left allows 4 m/s, so the default speed of 3.5
        // still holds, while 0.25 m left allows only 2. The distance is the one the last
        // afterUpdate measured.
        const float left = std::max(cornerDistance_ - stoppingDistance, 0.0f);
        maxSpeed = std::min(maxSpeed, std::sqrt(2 * accel * left));
    }
    params.radius = r;
    params.height = std::max(height, 0.01f);
    params.maxAcceleration = accel;
    params.maxSpeed = maxSpeed;
    // Both ranges grow with the radius: 0.5 gives 6 m for neighbours and 15 m for path shortcuts.
    // The 0.1 floor keeps an agent of zero radius from having ranges of zero.
    params.collisionQueryRange = std::max(r, 0.1f) * 12;
    params.pathOptimizationRange = std::max(r, 0.1f) * 30;
    params.separationWeight = 2;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE |
                         DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    params.obstacleAvoidanceType = 0;
    // Looked up again on each call, so a changed areaMask reaches Detour with the next
    // beforeUpdate.
    params.queryFilterType = (unsigned char)crowd.filterFor(areaMask);
    params.userData = const_cast<NavMeshAgent*>(this);
}

void NavMeshAgent::rejoin(NavCrowd& crowd, Vector3 at) {
    leave(crowd);
    velocity_ = Vector3::zero();
    desiredVelocity_ = Vector3::zero();
    endInSight_ = false;
    remainingCached_ = false;
    // A failed join leaves index_ at -1 with the destination kept, so a later attempt can still
    // take the walk up again.
    index_ = crowd.join(*this, at);
    if (index_ < 0)
        return;
    position_ = toVector(crowd.detour()->getAgent(index_)->npos);
    placed_ = true;
    if (updatePosition) {
        transform().setPosition(position_);
        written_ = position_;
    }
    // Comes after the join because the request needs the new slot. It also clears arrived_, so an
    // agent moved away after arriving walks back to its destination.
    if (hasDestination_)
        requestTarget(crowd);
}

void NavMeshAgent::leave(NavCrowd& crowd) {
    // The Detour crowd may already be gone, and its slots with it; the index is forgotten either
    // way.
    if (index_ >= 0 && crowd.detour())
        crowd.detour()->removeAgent(index_);
    index_ = -1;
}

bool NavMeshAgent::requestTarget(NavCrowd& crowd) {
    dtCrowd* detour = crowd.detour();
    const float target[3] = {destination_.x, destination_.y, destination_.z};
    dtPolyRef ref = 0;
    float nearest[3];
    crowd.query()->findNearestPoly(target, DestinationExtents,
                                   detour->getFilter(crowd.filterFor(areaMask)), &ref, nearest);
    if (!ref)
        return false;
    arrived_ = false;
    endInSight_ = false;
    remainingCached_ = false;
    pathEnd_ = toVector(nearest);
    // Detour only notes the request here and searches for the path during its own update. index_
    // must be a live slot.
    return detour->requestMoveTarget(index_, ref, nearest);
}

// Comparing the object with written_ tells a move by game code from the walk's own: a shift of 2
// mm exceeds the 1 mm tolerance and causes a rejoin, which resets the velocity. With
// updatePosition off, moving the object has no such effect.
void NavMeshAgent::beforeUpdate(NavCrowd& crowd) {
    // Off the mesh: try again where the object stands now (it may have been carried onto it).
    if (index_ < 0 || (updatePosition && (transform().position() - written_).sqrMagnitude() >
                                             MovedTolerance * MovedTolerance))
        rejoin(crowd, joinPosition());
    if (index_ < 0)
        return;
    dtCrowdAgentParams params{};
    fillParams(crowd, params);
    crowd.detour()->updateAgentParameters(index_, &params);
}

// Needs a live slot, as the agent's Detour state is read straight away.
void NavMeshAgent::afterUpdate(NavCrowd& crowd, float dt) {
    dtCrowd* detour = crowd.detour();
    const dtCrowdAgent* ag = detour->getAgent(index_);
    const Vector3 before = position_;
    position_ = toVector(ag->npos);
    velocity_ = toVector(ag->vel);
    desiredVelocity_ = toVector(ag->nvel);
    endInSight_ = false;
    // At 3.5 m/s a measured 10 m has shrunk to about 8.25 after half a second, when the flag drops
    // and the next query measures afresh.
    if (remainingCached_) {
        remainingCache_ = std::max(remainingCache_ - Vector3::distance(before, position_), 0.0f);
        remainingAge_ += dt;
        remainingCached_ = remainingAge_ < RemainingRefresh;
    }

    if (hasDestination_ && !arrived_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
        const int n = ag->ncorners;
        // Detour lists just the next few corners, so the END flag on the last one means the whole
        // remaining way is known and can be summed exactly.
        if (n == 0 || (ag->cornerFlags[n - 1] & DT_STRAIGHTPATH_END)) {
            endInSight_ = true;
            float left = 0;
            Vector3 from = position_;
            for (int i = 0; i < n; ++i) {
                const Vector3 corner = toVector(&ag->cornerVerts[i * 3]);
                left += Vector3::distance(from, corner);
                from = corner;
            }
            // Corners practically reached are dropped from the list, so with none left the
            // straight line to the corridor's target is the rest of the way.
            if (n == 0)
                left = Vector3::distance(position_, toVector(ag->corridor.getTarget()));
            cornerDistance_ = left;
            if (left <= stoppingDistance + ArrivalTolerance) {
                // For a partial path this is the reachable end, which may lie far from the snapped
                // destination stored by requestTarget.
                pathEnd_ = toVector(ag->corridor.getTarget());
                detour->resetMoveTarget(index_);
                // Clearing the target does not clear the slot's velocities; left as they were,
                // they would carry the agent past its stop.
                dtCrowdAgent* stopped = detour->getEditableAgent(index_);
                dtVset(stopped->vel, 0, 0, 0);
                dtVset(stopped->nvel, 0, 0, 0);
                dtVset(stopped->dvel, 0, 0, 0);
                velocity_ = Vector3::zero();
                desiredVelocity_ = Vector3::zero();
                arrived_ = true;
                endInSight_ = false;
                remainingCached_ = false;
            }
        }
    }

    if (updatePosition) {
        transform().setPosition(position_);
        written_ = position_;
    }
    // Height is ignored so that slopes do not tilt the object. Arrival has zeroed the velocity, so
    // a stopped agent keeps its facing. At 120 degrees per second, a frame of 1/60 s turns it by 2
    // degrees at most.
    const Vector3 flat{velocity_.x, 0, velocity_.z};
    if (updateRotation && flat.sqrMagnitude() > TurnMinSpeed * TurnMinSpeed) {
        Transform& t = transform();
        t.setRotation(Quaternion::rotateTowards(t.rotation(), Quaternion::lookRotation(flat),
                                                angularSpeed * dt));
    }
}

} // namespace vyr
