#include "flight/HelicopterRotor.h"

#include "flight/AircraftAirflow.h"
#include "flight/DriveParams.h"
#include "flight/GAircraft.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vyr {
namespace {

constexpr float standardGravity = 9.81f; // m/s² when the world has no physics service

// How strongly one axis shakes at this forward speed: grows with the speed past its offset,
// clamped to [min, max].
float overspeedFactor(float speed, float exponent, float offsetSpeed, float atSpeed, float min,
                      float max) {
    // Speeds that do not exceed a negative offset count as 0. With base 2, speed 30, offset -10
    // and atSpeed 20 the result is 2^1 - 1 = 1.
    const float grown =
        std::fabs(std::pow(exponent, std::max(0.0f, std::fabs(speed) + offsetSpeed) / atSpeed) - 1);
    return std::max(min, std::min(max, grown));
}

// new × share + old × (1 − share), stored back; a value that is not a number restarts at 0.
float filtered(float& stored, float value, float share) {
    stored = value * share + stored * (1 - share);
    // Without the reset a NaN would enter each later blend and never leave.
    if (std::isnan(stored))
        stored = 0;
    return stored;
}

// A push of the rotor on the airframe: a world force at a world point.
struct Push {
    Vector3 force, at;
};

// What a velocity change and an angular impulse about the centre of mass (both world axes) do to
// the airframe's kinetic energy in one step: a share s of both changes it by
// s·first + s²·second, with second never negative.
struct PushWork {
    double first = 0, second = 0;
};

PushWork pushWork(const RigidBody& body, Vector3 velocityChange, Vector3 angularImpulse) {
    PushWork w;
    if (body.mass > 0) {
        w.first = double(body.mass) * Vector3::dot(body.velocity(), velocityChange);
        w.second = 0.5 * body.mass * velocityChange.sqrMagnitude();
    }
    // The spin change is the impulse over the moments, in the body's own axes; a moment of zero
    // is an axis that does not turn.
    const Vector3 impulse = Quaternion::inverse(body.rotation()) * angularImpulse;
    const Vector3 moments = body.inertiaTensor();
    const auto over = [](float l, float moment) { return moment > 0 ? double(l) * l / moment : 0; };
    w.first += Vector3::dot(body.angularVelocity(), angularImpulse);
    w.second += 0.5 * (over(impulse.x, moments.x) + over(impulse.y, moments.y) +
                       over(impulse.z, moments.z));
    return w;
}

constexpr double radiansPerSecondPerRpm = 2 * 3.14159265358979323846 / 60;

// Each blade a uniform rod turning about the hub.
double rotorInertia(const DriveParams& d) {
    return std::max(0.0, double(d.bladeNumber) * d.bladeMass * d.bladeLength * d.bladeLength / 3);
}

float rpmForSpinEnergy(const DriveParams& d, double energy) {
    const double inertia = rotorInertia(d);
    return inertia > 0 && energy > 0
               ? float(std::sqrt(2 * energy / inertia) / radiansPerSecondPerRpm)
               : 0;
}

} // namespace

double rotorSpinEnergy(const DriveParams& d) {
    const double w = d.drive_rpm * radiansPerSecondPerRpm;
    return 0.5 * rotorInertia(d) * w * w;
}

void processHelicopterRotor(GAircraft& a, RigidBody& body, DriveParams& d,
                            const Transform& driveTransform, Vector3 flow, float cyclicForward,
                            float cyclicSide) {
    const Vector3 position = driveTransform.position();
    const auto [right, up, forward] = axesOf(driveTransform.rotation());
    const float M = body.mass;
    const PhysicsWorld* physics = a.world().services().get<PhysicsWorld>();
    const float g = physics ? physics->gravity().magnitude() : standardGravity;
    const float dt = a.time().fixedDeltaTime();
    const float throttle = a.inputThrottle().output;
    const float rudder = a.inputRudder().output;

    a.tmp_x = Vector3::dot(flow, right);
    a.tmp_y = Vector3::dot(flow, up);
    a.tmp_z = Vector3::dot(flow, forward);
    a.tmp_xz = std::sqrt(a.tmp_x * a.tmp_x + a.tmp_z * a.tmp_z);
    const float vy = a.tmp_y, h = a.tmp_xz;

    // Spool-up while powered after the start-up countdown, spool-down otherwise.
    const bool engineDrives = a.simulationFirstFrames_complete && d.powered;
    const float pf = d.poweredFactorFilter;
    d.poweredFactor = d.poweredFactor * (1 - pf) + (engineDrives ? pf : 0.0f);
    const float P = d.poweredFactor;

    const float heightAboveGround = position.y - a.yPositionOfGround;
    float groundFactor = 1;
    if (a.kineticsGroundEffect == TGroundEffectType::helicoptersoft &&
        a.distanceToGround < a.kineticsGroundEffectProbeMaxDistance) {
        const float V = a.kineticsGroundEffectMaxValue;
        groundFactor = std::min(
            std::max(V * std::pow(V / a.kineticsGroundEffectCoeficient,
                                  -heightAboveGround / a.kineticsGroundEffectCoeficientDistance),
                     1.0f),
            V);
    }

    // Translational lift: the disc works better once it moves through clean air.
    const float T = std::pow(d.basicRotorVelocityFactor, -d.basicRotorProjectedVelocityFactor / h);

    float damping = -mathf::PI * d.bladeLength * d.bladeLength * d.dumperForceMultiplier * a.kdrag *
                    P * vy * std::fabs(vy);
    if (flow.y < 0)
        damping *= groundFactor;

    d.overspeedPitchFactorAtSpeed = std::max(d.overspeedPitchFactorAtSpeed, 0.1f);
    d.overspeedRollFactorAtSpeed = std::max(d.overspeedRollFactorAtSpeed, 0.1f);
    d.overspeedYawFactorAtSpeed = std::max(d.overspeedYawFactorAtSpeed, 0.1f);
    const float k = a.overspeed_tmp_z_filter;
    a.overspeed_tmp_z_filtered = GAircraft::GAircraftDropPointVelocity
                                     ? 0
                                     : a.overspeed_tmp_z_filtered * (1 - k) + k * a.tmp_z;
    const float zf = a.overspeed_tmp_z_filtered;
    const float factorPitch = overspeedFactor(
        zf, d.overspeedPitchFactorExponent, d.overspeedPitchFactorOffsetSpeed,
        d.overspeedPitchFactorAtSpeed, d.overspeedPitchFactorMin, d.overspeedPitchFactorMax);
    const float factorRoll = overspeedFactor(
        zf, d.overspeedRollFactorExponent, d.overspeedRollFactorOffsetSpeed,
        d.overspeedRollFactorAtSpeed, d.overspeedRollFactorMin, d.overspeedRollFactorMax);
    const float factorYaw = overspeedFactor(
        zf, d.overspeedYawFactorExponent, d.overspeedYawFactorOffsetSpeed,
        d.overspeedYawFactorAtSpeed, d.overspeedYawFactorMin, d.overspeedYawFactorMax);
    const float vibPitch = a.vibration(d.overspeedPitchFactorVibratorId, dt);
    const float vibRoll = a.vibration(d.overspeedRollFactorVibratorId, dt);
    const float vibYaw = a.vibration(d.overspeedYawFactorVibratorId, dt);

    // Climb reduction: less lift the faster the rotor moves, and while climbing on collective.
    const float rv = std::pow(d.climbReductionWithSpeed, h / d.climbReductionWithSpeedAtSpeed);
    const float collective = d.throttleBiasOffset + throttle;
    const bool climbingWithCollective = (vy > 0 && collective > 0) || (vy < 0 && collective < 0);
    const float climbExponent = climbingWithCollective ? std::fabs(vy) : -std::fabs(vy);
    const float B =
        std::min(0.005f, rv * std::pow(d.climbReductionWithVerticalSpeed,
                                       climbExponent / d.climbReductionWithVerticalSpeedAtSpeed));
    const float L = std::min(0.1f, rv);

    // Roll moment, braked by the roll rate.
    const float rollRate = Vector3::dot(body.angularVelocity(), a.transform().forward());
    const float s = d.rollReductionWithSpeedSmooth;
    const float rs = std::pow(d.rollReductionWithSpeed,
                              std::pow(h, s) / std::pow(d.rollReductionWithSpeedAtSpeed, s));
    float roll = M * right.y * std::min(0.1f, d.rollReductionWithMassFactor) * rs +
                 (cyclicSide - 0.5f) * 100 * 1.9f * (L * 20) +
                 P * up.y * up.y * up.y * M *
                     (d.overspeedRollFactorVibration * vibRoll + d.overspeedRollFactorMultiplier) *
                     (factorRoll + d.overspeedRollFactorOffsetValue) *
                     mathf::sign(d.overspeedRollFactor);
    const float q = d.rollReductionWithRollSpeedSmooth;
    const float rho = std::pow(d.rollReductionWithRollSpeed + 1,
                               std::pow(std::fabs(rollRate), q) /
                                   std::pow(d.rollReductionWithRollSpeedAtSpeed, q));
    if (rollRate > 0 && roll < 0)
        roll += M * (rho - 1);
    else if (rollRate <= 0 && roll > 0)
        roll -= M * (rho - 1);
    roll = mathf::clamp(roll, -0.1f * M, 0.1f * M);

    const float pitch =
        M * (d.overspeedPitchFactorVibration * vibPitch + d.overspeedPitchFactorMultiplier) *
            (factorPitch + d.overspeedPitchFactorOffsetValue) +
        (cyclicForward - 0.5f) * 20 * 55.5f * (L * 20) -
        forward.y * M * std::min(0.1f, d.pitchReductionWithMassFactor);
    const float yaw =
        P * M * (d.overspeedYawFactorVibration * vibYaw + d.overspeedYawFactorMultiplier) *
            (factorYaw + d.overspeedYawFactorOffsetValue) +
        d.yawForceMultiplier * (rudder - 0.5f);
    const float common = d.throttleBiasMultiplier * M * g * collective * B;

    const float Fc = filtered(a.engine_force_common_filtered, common, d.commonFilter);
    const float Fp = filtered(a.engine_force_pitch_filtered, pitch, d.pitchFilter);
    const float Fr = filtered(a.engine_force_roll_filtered, roll, d.rollFilter);
    const float Fy = filtered(a.engine_force_yaw_filtered, yaw, d.yawFilter);
    const float Fd = filtered(a.engine_force_dumper_filtered, damping, d.dumperFilter);

    const float projected = T * d.basicRotorProjectedVelocityMultiplier / 6;
    const float FR = d.throttleForwardRearOffset, LR = d.throttleLeftRightOffset;
    const float front =
        mathf::clamp(Fd + P * (d.basicRotorProjectedVelocityForwardOffset + projected) *
                              (Fp + (FR > 0 ? (FR + 1) * Fc : Fc)),
                     -100 * M, 100 * M);
    const float back = mathf::clamp(Fd + P * (d.basicRotorProjectedVelocityRearOffset + projected) *
                                             ((FR < 0 ? (1 - FR) * Fc : Fc) - Fp),
                                    -100 * M, 100 * M);
    const float left = mathf::clamp(Fd + P * (d.basicRotorProjectedVelocityLeftOffset + projected) *
                                             (Fr + (LR < 0 ? (LR + 1) * Fc : Fc)),
                                    -150 * M, 150 * M);
    const float rightForce =
        mathf::clamp(Fd + P * (d.basicRotorProjectedVelocityRightOffset + projected) *
                              ((LR < 0 ? (1 - LR) * Fc : Fc) - Fr),
                     -150 * M, 150 * M);

    // The step meets the turning already damped, so the pushes are weighed against it.
    body.setAngularVelocity(body.angularVelocity() *
                            ((100 - T * d.basicRotorProjectedVelocityMultiplier) / 105));

    const float shakePitch = factorPitch + d.overspeedPitchFactorOffsetValue;
    const float shakeYaw = factorYaw + d.overspeedYawFactorOffsetValue;
    Vector3 shake;
    if (0.1f < std::fabs(shakePitch) || 0.1f < std::fabs(shakeYaw)) {
        const Transform& aircraft = a.transform();
        shake = aircraft.right() * (shakeYaw * d.overspeedYawFactorVibration * vibYaw) +
                aircraft.up() * (shakePitch * d.overspeedPitchFactorVibration * vibPitch);
    }

    const float density =
        std::pow(a.airdensity / d.basicRotorAirdensityBias, d.basicRotorAirdensityExp);
    const float arm = d.basicRotorBladeForcePoint * d.bladeLength;
    const std::array<Push, 5> pushes{{
        {up * (front * density), position + forward * arm},
        {up * (back * density), position - forward * arm},
        {up * (left * density), position - right * arm},
        {up * (rightForce * density), position + right * arm},
        {right * (-Fy * density), driveTransform.transformPoint(d.basicRotorTailOffset)},
    }};

    // Without the engine the blades' spin is all the rotor has: whatever its pushes and its
    // shake give the airframe comes out of it (all of them shrink alike when it cannot pay), and
    // what they take from the airframe goes back into it.
    double spin = rotorSpinEnergy(d);
    float share = 1;
    if (!engineDrives) {
        Vector3 velocityChange = shake, angularImpulse;
        if (a.simulationForcesActive) {
            const Vector3 centre = body.worldCenterOfMass();
            const float perMass = M > 0 ? dt / M : 0;
            for (const Push& p : pushes) {
                velocityChange += p.force * perMass;
                angularImpulse += Vector3::cross(p.at - centre, p.force) * dt;
            }
        }
        const PushWork work = pushWork(body, velocityChange, angularImpulse);
        const double demand = work.first + work.second;
        // s·first + s²·second stays within s·demand for a share s up to 1.
        if (!(demand <= spin))
            share = std::isfinite(demand) ? float(spin / demand) : 0;
        spin -= share * work.first + double(share) * share * work.second;
    }
    if (a.simulationForcesActive)
        for (const Push& p : pushes)
            body.addForceAtPosition(p.force * share, p.at);
    if (shake != Vector3::zero())
        body.setVelocity(body.velocity() + shake * share);

    const float governed = P * d.theoreticalTargetRpms *
                           (d.basicRotorVariationMultiplier * vy /
                                (d.overspeedYawFactorAtSpeed + d.overspeedRollFactorAtSpeed +
                                 d.overspeedPitchFactorAtSpeed) +
                            1);
    // The spool-down still bounds an unpowered rotor: it never turns faster than it would have.
    d.drive_rpm = engineDrives ? governed : std::min(governed, rpmForSpinEnergy(d, spin));
}

} // namespace vyr
