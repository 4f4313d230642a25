// The aircraft's physics step in its fixed order, the pause switches, the inertia redistribution
// and the crash monitor.
#include "flight/GAircraft.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

#include <cmath>

namespace vyr {

namespace {

bool finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A body whose state is no longer a number would fill every later step with the same: it is
// stopped where it last was, with one error line, and the aircraft steps no more.
void stopBrokenBody(GAircraft& a, RigidBody& body, const char* what) {
    a.simulationBroken = true;
    log::error("{}: the flight stopped, its {} is not a finite number", a.gameObject().name(),
               what);
    body.clearPendingForces();
    body.isKinematic = true;
    body.setVelocity(Vector3::zero());
    body.setAngularVelocity(Vector3::zero());
    Transform& t = a.transform();
    if (!finite(t.position()))
        t.setPosition(a.speed_lastPosition);
}

// What of the body is not finite at the head of a step, or null when all is.
const char* brokenState(const GAircraft& a, const RigidBody& body) {
    if (!finite(a.transform().position()))
        return "position";
    if (!finite(body.velocity()))
        return "velocity";
    if (!finite(body.angularVelocity()))
        return "angular velocity";
    return nullptr;
}

// The velocity change from this step's head to the next one's that the aircraft itself makes:
// what it set straight away, then gravity and what it pushed for the physics step, m/s.
Vector3 expectedVelocityChange(const GAircraft& a, const RigidBody& body) {
    if (body.isKinematic || body.mass <= 0)
        return Vector3::zero();
    const float dt = a.time().fixedDeltaTime();
    const PhysicsWorld* physics = a.world().services().get<PhysicsWorld>();
    const Vector3 gravity = physics && body.useGravity ? physics->gravity() : Vector3::zero();
    return body.velocity() - a.rigidbodyVelocity +
           (body.pendingForce() / body.mass + gravity) * dt + body.pendingImpulse() / body.mass;
}

} // namespace

bool GAircraft::checkPausedStatus() {
    RigidBody* body = rigidbody.get();
    const float now = time().realtimeSinceStartup();
    bool paused = false;
    if (wasPaused) {
        if (!isPhysicsPaused && body) {
            body->isKinematic = false;
            wasPaused = false;
        } else {
            paused = true;
        }
    } else {
        if (isPhysicsPaused && body) {
            body->isKinematic = true;
            wasPaused = true;
            ignoreCrashUntil = now;
        }
        paused = wasPaused;
    }
    // No crash is measured during a pause nor in the step right after it.
    if (isSimulationPaused || isPhysicsPaused)
        ignoreCrashUntil = now;
    // A frozen body is paused too: the step must not run against a kinematic body.
    return paused || isSimulationPaused;
}

void GAircraft::simulationStep() {
    AudioSource* nitro = nitroSound.get();
    if (checkPausedStatus()) {
        if (nitro)
            nitro->volume = 0;
        return;
    }
    if (nitro)
        nitro->volume = kThrottle_ntr_multiplier - 1;

    if (simulationFirstFrames > 0) {
        --simulationFirstFrames;
        GAircraftDropPointVelocity = true;
    } else {
        simulationFirstFrames_complete = true;
    }

    RigidBody* body = rigidbody.get();
    if (!body || simulationBroken)
        return;
    if (const char* broken = brokenState(*this, *body)) {
        stopBrokenBody(*this, *body, broken);
        return;
    }
    if (GAircraftDropPointVelocity) {
        rigidbodyVelocity = Vector3::zero();
        rigidbodyVelocity_lastValue = Vector3::zero();
    } else {
        rigidbodyVelocity = body->velocity();
    }
    simulationForcesActive =
        simulationFirstFrames_complete && !(isCrashed && crashType == TCrashType::helicopter);

    ProcessKinetics();
    ProcessInput();
    ProcessDrives();
    ProcessLiftnDrag();
    ProcessPivots(); // begins with the gauges
    ProcessTrails();
    checkBreakOnFixedUpdate();
    if (!body->pendingForcesFinite()) {
        stopBrokenBody(*this, *body, "force");
        return;
    }
    crashExpectedVelocityChange = expectedVelocityChange(*this, *body);

    // A drop step's zero velocity is no measurement: the next step's change is not measured.
    crashVelocityKnown = !GAircraftDropPointVelocity;
    GAircraftDropPointVelocity = false;
    rigidbodyVelocity_lastValue = rigidbodyVelocity;
}

void GAircraft::StartKinetics() {
    RigidBody* body = rigidbody.get();
    if (!body)
        return;
    // An aircraft is the fastest body in the game: at a dive's speed it would sink a metre into
    // the ground within one step before its contact is found.
    body->continuousCollision = true;
    if (kineticsInertiaTensor != Vector3::zero())
        return;
    kineticsInertiaTensor_original = body->inertiaTensor();
    kineticsInertiaTensor = kineticsInertiaTensor_original;
    kineticsInertiaTensor_lastValue = kineticsInertiaTensor_original;
}

void GAircraft::ProcessKinetics() {
    RigidBody* body = rigidbody.get();
    if (!body)
        return;
    const float dx = body_max_x - body_min_x;
    const float dy = body_max_y - body_min_y;
    const float dz = body_max_z - body_min_z;
    tmp_x2 = dx * dx;
    tmp_y2 = dy * dy;
    tmp_z2 = dz * dz;
    const Vector3 r = kineticsMassRedistribution;
    const Vector3 s = kineticsInertiaTensorScale;
    // Nobody changed the tensor since the last step: redistribute the body's own one.
    const bool fromOriginal = kineticsInertiaTensor == kineticsInertiaTensor_lastValue;
    const Vector3 b = fromOriginal ? kineticsInertiaTensor_original : kineticsInertiaTensor;
    const Vector3 tensor{s.x * b.x * (r.y * r.y * tmp_y2 + r.z * r.z * tmp_z2) / (tmp_y2 + tmp_z2),
                         s.y * b.y * (r.x * r.x * tmp_x2 + r.z * r.z * tmp_z2) / (tmp_x2 + tmp_z2),
                         s.z * b.z * (r.x * r.x * tmp_x2 + r.y * r.y * tmp_y2) / (tmp_x2 + tmp_y2)};
    // The body only needs telling when the tensor changed.
    if (tensor != kineticsInertiaTensor_tmp || body->inertiaTensor() != tensor)
        body->setInertiaTensor(tensor);
    kineticsInertiaTensor_tmp = tensor;
    if (fromOriginal) {
        kineticsInertiaTensor = tensor;
        kineticsInertiaTensor_lastValue = tensor;
    }
}

void GAircraft::checkBreakOnFixedUpdate() {
    if (crashType == TCrashType::none || time().realtimeSinceStartup() <= ignoreCrashUntil ||
        !crashVelocityKnown) {
        crashImpactVelocityChange = 0;
        return;
    }
    const Vector3 change = rigidbodyVelocity - rigidbodyVelocity_lastValue;
    const float a = change.magnitude();
    if (isCrashed) {
        crashAcceleration1HoldTime_count = 0;
        crashAcceleration2HoldTime_count = 0;
        crashImpactVelocityChange = 0;
        return;
    }
    // The counters hold the seconds for which the velocity change per step stayed above its
    // threshold.
    const float dt = time().fixedDeltaTime();
    crashAcceleration1HoldTime_count =
        a > crashAcceleration1Threshold ? crashAcceleration1HoldTime_count + dt : 0;
    crashAcceleration2HoldTime_count =
        a > crashAcceleration2Threshold ? crashAcceleration2HoldTime_count + dt : 0;
    // Only what the body hit counts: the aircraft's own forces may turn it as hard as they
    // like. A hit begins with a violent step; the gear's dampers and tyres then take the rest
    // of the stop over a few softer steps, and all of it counts, or a hard landing spread over
    // the gear's travel would never add up. The hit ends when the body is no longer being
    // stopped hard (resting on the gear or the ground holds it up at about 1 g).
    const float hit = (change - crashExpectedVelocityChange).magnitude();
    const bool hitting = crashImpactVelocityChange > 0;
    const float level = (hitting ? crashImpactEndAcceleration : crashImpactAcceleration) * dt;
    crashImpactVelocityChange = hit > level ? crashImpactVelocityChange + hit : 0;
    if (crashImpactVelocityChange > crashAcceleration1Threshold) {
        isCrashed = true;
        log::info("{}: crashed (lost {:.1f} m/s in a hit)", gameObject().name(),
                  crashImpactVelocityChange);
    }
}

void GAircraft::ignore_check_simulation_broken() {
    ignoreCrashUntil = time().realtimeSinceStartup() + 1;
}

} // namespace vyr
