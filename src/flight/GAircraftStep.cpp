// The aircraft's physics step in its fixed order, the pause switches, the inertia redistribution
// and the crash monitor.
#include "flight/GAircraft.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/physics/RigidBody.h"

namespace vyr {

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
    if (!body)
        return;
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

    GAircraftDropPointVelocity = false;
    rigidbodyVelocity_lastValue = rigidbodyVelocity;
}

void GAircraft::StartKinetics() {
    RigidBody* body = rigidbody.get();
    if (!body || kineticsInertiaTensor != Vector3::zero())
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
    if (crashType == TCrashType::none || time().realtimeSinceStartup() <= ignoreCrashUntil)
        return;
    const float a = (rigidbodyVelocity - rigidbodyVelocity_lastValue).magnitude();
    if (isCrashed) {
        crashAcceleration1HoldTime_count = 0;
        crashAcceleration2HoldTime_count = 0;
        return;
    }
    // The counters hold the seconds for which the velocity change per step stayed above its
    // threshold; holding it for the hold time is a crash.
    const float dt = time().fixedDeltaTime();
    crashAcceleration1HoldTime_count =
        a > crashAcceleration1Threshold ? crashAcceleration1HoldTime_count + dt : 0;
    crashAcceleration2HoldTime_count =
        a > crashAcceleration2Threshold ? crashAcceleration2HoldTime_count + dt : 0;
    // Half a step of slack: five steps of 0.02 s hold for 0.1 s despite the float sum.
    const float held1 = crashAcceleration1HoldTime_count + dt / 2;
    const float held2 = crashAcceleration2HoldTime_count + dt / 2;
    if ((a > crashAcceleration1Threshold && held1 >= crashAcceleration1HoldTime) ||
        (a > crashAcceleration2Threshold && held2 >= crashAcceleration2HoldTime)) {
        isCrashed = true;
        log::info("{}: crashed (velocity change {:.1f} m/s in one step)", gameObject().name(), a);
    }
}

void GAircraft::ignore_check_simulation_broken() {
    ignoreCrashUntil = time().realtimeSinceStartup() + 1;
}

} // namespace vyr
