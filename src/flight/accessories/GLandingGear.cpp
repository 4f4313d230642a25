#include "flight/accessories/GLandingGear.h"

#include "flight/AnyPivots.h"
#include "flight/GAircraft.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/math/Mathf.h"
#include "platform/physics/WheelCollider.h"

#include <cmath>

namespace vyr {

void GLandingGear::reflect(TypeBuilder<GLandingGear>& t) {
    registerEnum<GLandingGearRotatingAxis>({{"none", GLandingGearRotatingAxis::none},
                                            {"right", GLandingGearRotatingAxis::right},
                                            {"up", GLandingGearRotatingAxis::up},
                                            {"forward", GLandingGearRotatingAxis::forward}});
    t.state("gAircraft", &GLandingGear::gAircraft)
        .state("wheelcollider", &GLandingGear::wheelcollider)
        .state("brakeForce_filtered", &GLandingGear::brakeForce_filtered)
        .state("brakeForce_unfiltered", &GLandingGear::brakeForce_unfiltered)
        .field("brakeForce_filter", &GLandingGear::brakeForce_filter)
        .field("brakeForce", &GLandingGear::brakeForce)
        .field("brakeForceHighSpeed", &GLandingGear::brakeForceHighSpeed)
        .field("brakeForceHighSpeedThreshold", &GLandingGear::brakeForceHighSpeedThreshold)
        .field("brakeForceHighSpeedExponent", &GLandingGear::brakeForceHighSpeedExponent)
        .field("enabledParkAutoBrake", &GLandingGear::enabledParkAutoBrake)
        .field("parkAutoBrakeSpeedThreshold", &GLandingGear::parkAutoBrakeSpeedThreshold)
        .field("parkAutoBrakeSpeedThresholdForce", &GLandingGear::parkAutoBrakeSpeedThresholdForce)
        .field("parkAutoBrakeForce", &GLandingGear::parkAutoBrakeForce)
        .field("brakeResidualForce", &GLandingGear::brakeResidualForce)
        .field("brakeBrokenForce", &GLandingGear::brakeBrokenForce)
        .field("frictionExponentBaseCoefficient", &GLandingGear::frictionExponentBaseCoefficient)
        .field("frictionExponentDivisorCoefficient",
               &GLandingGear::frictionExponentDivisorCoefficient)
        .field("forwardFrictionExtremumValue", &GLandingGear::forwardFrictionExtremumValue)
        .field("forwardFrictionAsymptoteValue", &GLandingGear::forwardFrictionAsymptoteValue)
        .field("sidewaysFrictionExtremumValue", &GLandingGear::sidewaysFrictionExtremumValue)
        .field("sidewaysFrictionAsymptoteValue", &GLandingGear::sidewaysFrictionAsymptoteValue)
        .state("forwardFriction", &GLandingGear::forwardFriction)
        .state("sidewaysFriction", &GLandingGear::sidewaysFriction)
        .field("visibleWheelRotating", &GLandingGear::visibleWheelRotating)
        .field("visibleWheelRotatingAxis", &GLandingGear::visibleWheelRotatingAxis)
        .field("visibleWheelSuspension", &GLandingGear::visibleWheelSuspension)
        .field("enableTorque", &GLandingGear::enableTorque)
        .field("torqueUsePivot", &GLandingGear::torqueUsePivot)
        .field("torqueUsePivotMultiplier", &GLandingGear::torqueUsePivotMultiplier)
        .state("visibleWheelInitialPositionRelative",
               &GLandingGear::visibleWheelInitialPositionRelative)
        .state("hitPosition", &GLandingGear::hitPosition);
}

// Checks the object itself first, then up to maxdeep ancestors, and takes the nearest aircraft. A
// failed search clears any earlier reference.
bool GLandingGear::FindGAircraft(GameObject& obj, int maxdeep) {
    Transform* t = &obj.transform();
    for (int up = 0; t && up <= maxdeep; ++up, t = t->parent()) {
        if (GAircraft* a = t->gameObject().getComponent<GAircraft>()) {
            gAircraft = a;
            return true;
        }
    }
    gAircraft = nullptr;
    return false;
}

void GLandingGear::start() {
    FindGAircraft(gameObject(), 29);
    wheelcollider = getComponent<WheelCollider>();
    if (WheelCollider* w = wheelcollider.get()) {
        forwardFriction = w->forwardFriction;
        sidewaysFriction = w->sidewaysFriction;
        // The collider's own curve becomes the reference for the speed scaling, replacing whatever
        // the scene set in these four fields.
        forwardFrictionExtremumValue = forwardFriction.extremumValue;
        forwardFrictionAsymptoteValue = forwardFriction.asymptoteValue;
        sidewaysFrictionExtremumValue = sidewaysFriction.extremumValue;
        sidewaysFrictionAsymptoteValue = sidewaysFriction.asymptoteValue;
    }
    // The rest position supplies the local x and z that placeSuspension keeps.
    if (GameObject* s = visibleWheelSuspension.get())
        visibleWheelInitialPositionRelative = s->transform().localPosition();
}

float GLandingGear::requestedBrakeTorque(const GAircraft& aircraft) const {
    const float speed = aircraft.speed;
    const float b = aircraft.inputBrakes().output;
    const bool parked = enabledParkAutoBrake && speed < parkAutoBrakeSpeedThreshold;
    if (aircraft.isCrashed)
        return std::abs(brakeBrokenForce);
    if (parkAutoBrakeSpeedThresholdForce && parked)
        return std::abs(parkAutoBrakeForce);
    if (std::abs(b) > 0.1f) {
        if (speed > brakeForceHighSpeedThreshold)
            return std::abs(brakeForceHighSpeed * std::pow(speed, brakeForceHighSpeedExponent)) * b;
        return b * std::abs(brakeForce);
    }
    return parked ? std::abs(parkAutoBrakeForce) : brakeResidualForce;
}

void GLandingGear::fixedUpdate() {
    WheelCollider* wheel = wheelcollider.get();
    if (!wheel)
        return;
    if (const GAircraft* aircraft = gAircraft.get()) {
        brakeForce_unfiltered = requestedBrakeTorque(*aircraft);
        brakeForce_filtered = brakeForce_filtered * (1 - brakeForce_filter) +
                              brakeForce_filter * brakeForce_unfiltered;
        wheel->brakeTorque = brakeForce_filtered;

        const float s = aircraft->isCrashed ? -10.0f : -aircraft->speed;
        const float g =
            std::pow(frictionExponentBaseCoefficient, s / frictionExponentDivisorCoefficient);
        forwardFriction.extremumValue = forwardFrictionExtremumValue * g;
        forwardFriction.asymptoteValue = forwardFrictionAsymptoteValue * g;
        sidewaysFriction.extremumValue = sidewaysFrictionExtremumValue * g;
        sidewaysFriction.asymptoteValue = sidewaysFrictionAsymptoteValue * g;
        wheel->forwardFriction = forwardFriction;
        wheel->sidewaysFriction = sidewaysFriction;

        if (enableTorque) {
            const float source = torqueUsePivot == "throttle" ? aircraft->inputThrottle().output
                                                              : getAnyPivot(torqueUsePivot);
            wheel->motorTorque = source * torqueUsePivotMultiplier;
        }
    }
    if (visibleWheelSuspension)
        placeSuspension(*wheel);
    if (visibleWheelRotating && visibleWheelRotatingAxis != GLandingGearRotatingAxis::none)
        spinVisibleWheel(*wheel);
}

void GLandingGear::placeSuspension(WheelCollider& wheel) {
    const Transform& wt = wheel.transform();
    if (wheel.getGroundHit(hit))
        hitPosition = hit.point;
    else
        hitPosition =
            wt.transformPoint(wheel.center) - wt.up() * (wheel.suspensionDistance + wheel.radius);
    Transform& part = visibleWheelSuspension->transform();
    // The world position is set first so that the transform converts it to local space. Restoring
    // x and z then leaves movement along the parent's y axis only, so the leg does not slide
    // sideways with the contact point.
    part.setPosition(hitPosition);
    Vector3 local = part.localPosition();
    local.x = visibleWheelInitialPositionRelative.x;
    local.z = visibleWheelInitialPositionRelative.z;
    part.setLocalPosition(local);
}

// Turns the part by a fixed amount per call, in proportion to the wheel's rpm: 600 rpm gives 10 /
// pi * 0.25, about 0.8 radians or 46 degrees. The step length is not involved, so the visible
// speed follows the physics rate.
void GLandingGear::spinVisibleWheel(const WheelCollider& wheel) {
    const float radians = wheel.rpm() / 60 / mathf::PI * 0.25f;
    Vector3 axis = Vector3::right();
    if (visibleWheelRotatingAxis == GLandingGearRotatingAxis::up)
        axis = Vector3::up();
    else if (visibleWheelRotatingAxis == GLandingGearRotatingAxis::forward)
        axis = Vector3::forward();
    // Rotating in the part's own space keeps the axis attached to the wheel as the gear or
    // aircraft turns.
    visibleWheelRotating->transform().rotate(axis, radians * mathf::Rad2Deg, Space::Self);
}

} // namespace vyr
