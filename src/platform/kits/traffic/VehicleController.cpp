#include "platform/kits/traffic/VehicleController.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/engine/math/Mathf.h"
#include "platform/kits/traffic/PlayerDriveInput.h"
#include "platform/kits/traffic/TrafficDriver.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"

#include <cmath>

namespace vyr {
namespace {

constexpr float kmhPerMs = 3.6f;
constexpr float creepSpeed = 0.5f;     // m/s: slower than this the pedal changes direction
constexpr float freeRevRate = 6000;    // rpm per second of an engine out of gear
constexpr float minTorqueShare = 0.3f; // of the peak, at the ends of the rev range
constexpr float rpmPerRadPerSecond = 60 / (2 * mathf::PI);
// The anti-lock lets the foot brake use this share of what the tyre can carry: just below the
// peak, so the tyre stays on the rising side of its curve and keeps steering.
constexpr float antiLockShare = 0.95f;
constexpr float antiLockRelease = 0.3f;
// How much faster than the road a driven tyre turns when it pulls hard and still grips.
constexpr float workingSlip = 0.25f;

} // namespace

// The neutral flag outranks currentGear, which keeps 0 or 1 while out of gear depending on the
// side neutral was entered from. That is why reverse is recognised only with neutral off. At the
// top gear, or with no ratios at all, the call changes nothing.
void VehicleController::GearUp() {
    if (currentGear == 0 && !neutral) {
        neutral = true;
    } else if (neutral) {
        neutral = false;
        currentGear = 1;
    } else if (currentGear < int(gearRatios.size())) {
        ++currentGear;
    }
}

void VehicleController::GearDown() {
    if (neutral) {
        neutral = false;
        currentGear = 0;
    } else if (currentGear == 1) {
        neutral = true;
    } else if (currentGear > 1) {
        --currentGear;
    }
}

// Without a body the component still runs: drive then takes the velocity as zero, so the speed
// limits cut no torque and the automatic gearbox changes direction at once.
void VehicleController::awake() {
    body_ = gameObject().getComponentInParent<RigidBody>();
    driver_ = gameObject().getComponentInParent<TrafficDriver>();
    if (!body_)
        log::warnOnce("VehicleController without body",
                      "{} on {}: no Rigidbody at or above it, the speed reads 0", typeName(),
                      gameObject().path());
    rpm = idleRpm;
}

void VehicleController::start() {
    // By now every collider of the vehicle is on the body, so its own centre is known.
    if (RigidBody* b = body_.get(); b && centerOfMassShift != Vector3::zero())
        b->setCenterOfMass(b->centerOfMass() + centerOfMassShift);
}

// Controls come first so that drive works on this step's input and not the previous one's.
void VehicleController::fixedUpdate() {
    takeControls();
    drive(time().fixedDeltaTime());
}

void VehicleController::takeControls() {
    // Only the pedal is cleared here; steering and hand brake keep their last values, and drive
    // still applies them to the wheels.
    if (drivesNoAxle()) {
        accelerator = 0;
        return;
    }
    const TrafficDriver* driver = driver_.get();
    // A missing driver counts as EmptyOff, so the AI and police cases below can use the pointer
    // without a check of their own.
    const VehicleStatus status = driver ? driver->vehicleStatus : VehicleStatus::EmptyOff;
    switch (status) {
    case VehicleStatus::EmptyOff: return;
    case VehicleStatus::EmptyOn:
        accelerator = 0;
        steering = 0;
        brake = false;
        gearShift = false;
        return;
    case VehicleStatus::AI:
    case VehicleStatus::PoliceCar:
        accelerator = mathf::clamp(driver->accelerator(), -1.0f, 1.0f);
        steering = mathf::clamp(driver->steering(), -1.0f, 1.0f);
        brake = driver->brake();
        return;
    case VehicleStatus::Player: break;
    }
    const PlayerDriveInput* player = world().services().get<PlayerDriveInput>();
    if (player && player->activeControlMode() == PlayerDriveInput::touchMode) {
        const TouchDriveControls touch = player->touchControls();
        accelerator =
            mathf::clamp(touch.accelFwd != 0 ? touch.accelFwd : touch.accelBack, -1.0f, 1.0f);
        // The step is per fixed update and not scaled by time: from centre to full lock at 0.07 a
        // step takes 15 updates.
        steering = mathf::moveTowards(steering, mathf::clamp(touch.steerSlider, -1.0f, 1.0f),
                                      touchSteerStep);
        brake = touch.brake;
        gearShift = touch.shift;
        return;
    }
    readKeyboard(controlsLost());
}

// Lost controls and a missing input service both release everything at once, steering included,
// whereas a released key lets steering return by keyboardSteerStep per update.
void VehicleController::readKeyboard(bool lost) {
    Input* input = world().services().get<Input>();
    if (lost || !input) {
        accelerator = 0;
        steering = 0;
        brake = false;
        gearShift = false;
        return;
    }
    if (!horizontal_.valid()) {
        horizontal_ = input->axisId("Horizontal");
        vertical_ = input->axisId("Vertical");
        handBrake_ = input->axisId("X");
    }
    const float target = mathf::clamp(input->getAxis(horizontal_), -1.0f, 1.0f);
    steering = mathf::moveTowards(steering, target, keyboardSteerStep);
    accelerator = mathf::clamp(input->getAxis(vertical_), -1.0f, 1.0f);
    brake = input->getButton(handBrake_);
    gearShift = input->getKey(Key::LeftShift) || input->getKey(Key::RightShift);
}

// A parabola around the strongest rpm, floored at minTorqueShare. With the defaults, 2000 rpm
// gives off = -0.5, a share of 0.875 and 262.5 N·m. The check on peakTorqueRpm also guards the
// division below.
float VehicleController::engineTorque(float engineRpm) const {
    if (engineRpm >= maxRpm || peakTorqueRpm <= 0)
        return 0;
    const float off = (engineRpm - peakTorqueRpm) / peakTorqueRpm;
    return maxEngineTorque * std::fmax(minTorqueShare, 1 - 0.5f * off * off);
}

// The reverse ratio is used as a positive number like the others; drive negates the torque
// instead. The clamp keeps the index valid if currentGear lies beyond the list.
float VehicleController::gearRatio() const {
    if (currentGear == 0)
        return reverseRatio;
    if (gearRatios.empty())
        return 1;
    return gearRatios[size_t(mathf::clamp(currentGear, 1, int(gearRatios.size())) - 1)];
}

void VehicleController::drive(float dt) {
    RigidBody* b = body_.get();
    const Vector3 velocity = b ? b->velocity() : Vector3::zero();
    const float forwardSpeed = Vector3::dot(velocity, transform().forward()); // m/s
    speed = velocity.magnitude() * kmhPerMs;
    if (b && airDrag > 0)
        b->addForce(velocity * (-airDrag * velocity.magnitude()));

    float throttle = 0;
    float footBrake = 0;
    if (automaticGear) {
        neutral = false;
        if (accelerator > 0) {
            if (currentGear == 0 && forwardSpeed < -creepSpeed) {
                footBrake = accelerator;
            } else {
                currentGear = currentGear == 0 ? 1 : currentGear;
                throttle = accelerator;
            }
        } else if (accelerator < 0) {
            if (currentGear >= 1 && forwardSpeed > creepSpeed) {
                footBrake = -accelerator;
            } else {
                currentGear = 0;
                throttle = -accelerator;
            }
        }
    } else if (accelerator > 0) {
        throttle = accelerator;
    } else if (accelerator < 0) {
        footBrake = -accelerator;
    }
    // A tank turning on the spot works its engine as if the pedal were down.
    const float turnThrottle = skidSteer ? std::fabs(steering) : 0;
    const float pull = std::fmax(throttle, footBrake > 0 ? 0 : turnThrottle);

    // The driven wheels: how fast they turn and how big they are, for the engine and the road.
    int driven = 0;
    float wheelRpm = 0;
    float drivenRadius = 0;
    float drivenLoad = 0;
    const auto sum = [&](const std::vector<Ref<WheelCollider>>& wheels) {
        for (const Ref<WheelCollider>& w : wheels)
            if (const WheelCollider* wheel = w.get()) {
                ++driven;
                wheelRpm += std::fabs(wheel->rpm());
                drivenRadius += wheel->radius;
                WheelHit hit;
                if (wheel->getGroundHit(hit))
                    drivenLoad += hit.force;
            }
    };
    if (frontWheelDrive)
        sum(frontWheels);
    if (backWheelDrive)
        sum(backWheels);

    const float ratio = gearRatio() * finalDriveRatio;
    const bool inGear = !neutral && driven > 0;
    float clutch = 0; // how firmly the engine holds the wheels: 0 open, 1 closed
    if (inGear) {
        wheelRpm /= float(driven);
        drivenRadius /= float(driven);
        const float fromWheels = wheelRpm * ratio;
        // Pulling away, the clutch slips and holds the engine at the launch revs until the
        // wheels come up to them.
        rpm = std::fmax(fromWheels, idleRpm + pull * (std::fmax(launchRpm, idleRpm) - idleRpm));
        clutch = mathf::clamp01(fromWheels / std::fmax(idleRpm, 1.0f));
        shiftGears(fromWheels, std::fabs(forwardSpeed) / std::fmax(drivenRadius, 0.01f) *
                                   rpmPerRadPerSecond * ratio);
    } else {
        rpm = mathf::moveTowards(rpm, idleRpm + throttle * (maxRpm - idleRpm), freeRevRate * dt);
    }
    shiftCut_ = std::fmax(0.0f, shiftCut_ - dt);

    const bool boosting = gearShift && powerShift > 0 && throttle > 0;
    if (boosting)
        powerShift = std::fmax(0.0f, powerShift - powerShiftDrain * dt);
    else if (!gearShift)
        powerShift = std::fmin(100.0f, powerShift + powerShiftRefill * dt);

    // Torque per driven wheel at full pedal in this gear, and the pedal's share of it.
    float wheelTorque = 0;
    float drive = 0;
    if (inGear && pull > 0 && shiftCut_ <= 0) {
        wheelTorque = engineTorque(rpm) * ratio / float(driven);
        if (boosting)
            wheelTorque *= powerShiftBoost;
        const bool reversing = currentGear == 0;
        const float limit = reversing ? maxReverseSpeed : maxSpeed;
        if ((reversing ? -forwardSpeed : forwardSpeed) * kmhPerMs < limit)
            drive = reversing ? -throttle : throttle;
    }
    // Off the pedal in gear the engine holds the car back through the closed clutch.
    const float engineDrag =
        inGear && pull == 0 ? engineBrakeTorque * ratio / float(driven) * clutch : 0;
    const float idleBrake = pull == 0 && footBrake == 0 ? rollingBrakeTorque : 0;

    const auto setWheel = [&](WheelCollider& wheel, bool drivenAxle, float handBrake,
                              float antiLockedBrake) {
        WheelHit hit;
        const float load = wheel.getGroundHit(hit) ? hit.force : 0;
        float mix = drive;
        if (skidSteer) {
            // Left wheels forward and right ones back to turn right, and the other way round.
            const bool right =
                transform().inverseTransformPoint(wheel.transform().position()).x > 0;
            mix = mathf::clamp(drive + (right ? -steering : steering), -1.0f, 1.0f);
            // A track drives where it is pressed down: the torque goes by the wheels' loads.
            if (drivenLoad > 0)
                mix *= load * float(driven) / drivenLoad;
        }
        // The engine's drag turns against the wheels like its drive, the same on each side.
        const float drag = wheel.rpm() > 0 ? -engineDrag : (wheel.rpm() < 0 ? engineDrag : 0);
        wheel.motorTorque = drivenAxle ? wheelTorque * mix + drag : 0;
        // Everything but the hand brake goes through the anti-lock: the rolling losses must not
        // lock a wheel that the foot brake keeps turning.
        float held = footBrake * brakeTorque + antiLockedBrake + idleBrake +
                     rollingResistance * load * wheel.radius;
        if (antiLock && load > 0) {
            const WheelFrictionCurve& tyre = wheel.forwardFriction;
            // A tyre past its peak gets the brake let off, the more the further past, until it
            // turns again.
            const float past =
                (-hit.forwardSlip - tyre.extremumSlip) / std::fmax(tyre.extremumSlip, 0.01f);
            const float share = antiLockShare * mathf::clamp(1 - past, antiLockRelease, 1.0f);
            held = std::fmin(held, share * tyre.peak() * tyre.stiffness * load * wheel.radius);
        }
        wheel.brakeTorque = held + handBrake;
    };
    for (const Ref<WheelCollider>& w : frontWheels)
        if (WheelCollider* wheel = w.get()) {
            setWheel(*wheel, frontWheelDrive, 0, brake ? handBrakeFrontTorque : 0);
            wheel->steerAngle = skidSteer ? 0 : steering * maxSteerAngle * steerScale();
        }
    for (const Ref<WheelCollider>& w : backWheels)
        if (WheelCollider* wheel = w.get())
            setWheel(*wheel, backWheelDrive, brake ? handBrakeTorque : 0, 0);
}

void VehicleController::shiftGears(float wheelRpm, float roadRpm) {
    if (!automaticGear || currentGear < 1 || shiftCut_ > 0)
        return;
    // The gearbox reads the driven wheels, but no faster than the road with a tyre's working
    // slip on top: a wheel spinning at walking pace does not shift up.
    const float reading = std::fmin(wheelRpm, roadRpm * (1 + workingSlip));
    int next = currentGear;
    if (reading > shiftUpRpm && currentGear < int(gearRatios.size()))
        ++next;
    else if (reading < shiftDownRpm && currentGear > 1)
        --next;
    if (next != currentGear) {
        currentGear = next;
        shiftCut_ = shiftTime;
    }
}

void VehicleController::lateUpdate() {
    placeWheelVisuals(frontWheels);
    placeWheelVisuals(backWheels);
}

void VehicleController::placeWheelVisuals(const std::vector<Ref<WheelCollider>>& wheels) const {
    // The first child of a wheel's object is its visible tyre.
    for (const Ref<WheelCollider>& w : wheels)
        if (const WheelCollider* wheel = w.get(); wheel && wheel->transform().childCount() > 0) {
            Vector3 position;
            Quaternion rotation;
            wheel->getWorldPose(position, rotation);
            wheel->transform().child(0)->setPositionAndRotation(position, rotation);
        }
}

} // namespace vyr
