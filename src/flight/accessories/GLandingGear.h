#pragma once
// A wheel of an aircraft, beside the engine's wheel collider: turns the brake channel into brake
// torque (park brake, high-speed law, crash lock), weakens the tyre grip as speed rises, can
// drive the wheel from the throttle or a named value, and places and spins the visible wheel.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/math/Vector3.h"
#include "platform/physics/WheelFrictionCurve.h"
#include "platform/physics/WheelHit.h"

#include <cstdint>
#include <string>

namespace vyr {

class GAircraft;
class GameObject;
class WheelCollider;

// The local axis the visible wheel spins about.
enum class GLandingGearRotatingAxis : int32_t { none = 0, right = 1, up = 2, forward = 3 };

class GLandingGear : public Component {
public:
    static void reflect(TypeBuilder<GLandingGear>& t);

    Ref<GAircraft> gAircraft;                 // the aircraft above this wheel (runtime)
    Ref<WheelCollider> wheelcollider;         // the wheel collider on the same object (runtime)
    float brakeForce_filtered = 0;            // N·m, brake torque applied (runtime)
    float brakeForce_unfiltered = 0;          // N·m, brake torque requested this step (runtime)
    float brakeForce_filter = 0.25f;          // share of the request taken per step
    float brakeForce = 1000;                  // N·m per unit brake input at low speed
    float brakeForceHighSpeed = 1000;         // N·m coefficient of the high-speed law
    float brakeForceHighSpeedThreshold = 999; // m/s above which the high-speed law applies
    float brakeForceHighSpeedExponent = 0;    // exponent of speed in the high-speed law
    bool enabledParkAutoBrake = true;         // hold the aircraft when it is nearly still
    float parkAutoBrakeSpeedThreshold = 2;    // m/s below which the park brake holds
    bool parkAutoBrakeSpeedThresholdForce = true;  // the park brake overrides the brake input
    float parkAutoBrakeForce = 25;                 // N·m of the park brake
    float brakeResidualForce = 1;                  // N·m when nothing brakes (bearing drag)
    float brakeBrokenForce = 100000;               // N·m once the aircraft has crashed
    float frictionExponentBaseCoefficient = 2;     // base of the grip decay with speed
    float frictionExponentDivisorCoefficient = 30; // m/s per division of the grip by the base
    // Reference grip at rest; replaced by the collider's own values before the first frame.
    float forwardFrictionExtremumValue = 20000;
    float forwardFrictionAsymptoteValue = 10000;
    float sidewaysFrictionExtremumValue = 20000;
    float sidewaysFrictionAsymptoteValue = 10000;
    WheelFrictionCurve forwardFriction;   // working copy of the collider's curve (runtime)
    WheelFrictionCurve sidewaysFriction;  // working copy of the collider's curve (runtime)
    Ref<GameObject> visibleWheelRotating; // the wheel mesh that spins (optional)
    GLandingGearRotatingAxis visibleWheelRotatingAxis = GLandingGearRotatingAxis::none;
    Ref<GameObject> visibleWheelSuspension;  // the part whose height follows the ground (optional)
    bool enableTorque = false;               // drive the wheel
    std::string torqueUsePivot = "throttle"; // "throttle" or the name of a shared value
    float torqueUsePivotMultiplier = 10;     // N·m per unit of the drive source
    Vector3 visibleWheelInitialPositionRelative; // the suspension part's local position at start
    WheelHit hit;                                // the last ground contact (runtime)
    Vector3 hitPosition; // world point the suspension part was put at, m (runtime)

    // Finds the aircraft on obj or up to maxdeep parents above it; stores it in gAircraft.
    bool FindGAircraft(GameObject& obj, int maxdeep);

protected:
    void start() override;
    void fixedUpdate() override;

private:
    // The brake torque this step's state asks for, N·m.
    float requestedBrakeTorque(const GAircraft& aircraft) const;
    void placeSuspension(WheelCollider& wheel);
    void spinVisibleWheel(const WheelCollider& wheel);
};

} // namespace vyr
