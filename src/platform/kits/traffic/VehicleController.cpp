/*
 * Each fixed step turns the controls in force into motor torque, brake torque and steering angle
 * on the wheel colliders. takeControls first settles accelerator, steering, brake and gearShift by
 * who drives; drive then reads them along with the body's velocity and the wheels' rpm. It derives
 * throttle and foot brake, then engine rpm, gear and power-shift reserve, and last the torque per
 * wheel. Gear, rpm and reserve carry over from step to step, so the order inside drive matters.
 * Visible tyres follow separately in lateUpdate.
 */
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
    const RigidBody* b = body_.get();
    const Vector3 velocity = b ? b->velocity() : Vector3::zero();
    // Signed, unlike speed, which also counts sideways and vertical motion. Pedal direction and
    // speed limits need the sign.
    const float forwardSpeed = Vector3::dot(velocity, transform().forward()); // m/s
    speed = velocity.magnitude() * kmhPerMs;

    float throttle = 0;
    float footBrake = 0;
    // In automatic the pedal brakes while the car still rolls the other way and changes direction
    // once it is slow. With accelerator -1 at 10 m/s in third gear, footBrake is 1; at 0.4 m/s the
    // gear becomes 0 and throttle is 1.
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
        // A manual gearbox does not change direction by pedal: pulling back only brakes, and
        // reverse has to be chosen with GearDown.
        footBrake = -accelerator;
    }

    int driven = 0;
    float wheelRpm = 0;
    const auto sum = [&](const std::vector<Ref<WheelCollider>>& wheels) {
        for (const Ref<WheelCollider>& w : wheels)
            if (const WheelCollider* wheel = w.get()) {
                ++driven;
                wheelRpm += wheel->rpm();
            }
    };
    if (frontWheelDrive)
        sum(frontWheels);
    if (backWheelDrive)
        sum(backWheels);

    const float ratio = gearRatio() * finalDriveRatio;
    const bool inGear = !neutral && driven > 0;
    if (inGear) {
        // Wheel rpm is negative when rolling backward, hence the absolute value. An average of 200
        // rpm in first gear gives 200 * 3.2 * 3.6 = 2304 engine rpm.
        rpm = std::fmax(idleRpm, std::fabs(wheelRpm / float(driven)) * ratio);
    } else {
        rpm = mathf::moveTowards(rpm, idleRpm + throttle * (maxRpm - idleRpm), freeRevRate * dt);
    }
    // At most one gear changes per step, and ratio and rpm still belong to the old gear until the
    // next one. The thresholds need a gap wider than a ratio step: 5200 rpm in first becomes about
    // 3410 in second, well above the 2200 that would shift back down.
    if (automaticGear && currentGear >= 1) {
        if (rpm > shiftUpRpm && currentGear < int(gearRatios.size()))
            ++currentGear;
        else if (rpm < shiftDownRpm && currentGear > 1)
            --currentGear;
    }

    // Holding the shift without throttle, or with an empty reserve, neither drains nor refills it;
    // refilling needs the shift released. From full, the default drain lasts 2.5 seconds, and a
    // complete refill takes 10.
    const bool boosting = gearShift && powerShift > 0 && throttle > 0;
    if (boosting)
        powerShift = std::fmax(0.0f, powerShift - powerShiftDrain * dt);
    else if (!gearShift)
        powerShift = std::fmin(100.0f, powerShift + powerShiftRefill * dt);

    float wheelTorque = 0;
    if (inGear && throttle > 0) {
        // Gearing multiplies the torque and the driven wheels share it. At 2304 rpm in first gear
        // with full throttle, about 273 N·m becomes 3145 after the gears, or 1573 for each of two
        // wheels. inGear guarantees that driven is not zero.
        wheelTorque = engineTorque(rpm) * throttle * ratio / float(driven);
        if (boosting)
            wheelTorque *= powerShiftBoost;
        const bool reversing = currentGear == 0;
        const float limit = reversing ? maxReverseSpeed : maxSpeed;
        // At the limit the engine merely stops pulling; no brake is applied, so a slope can still
        // carry the vehicle beyond it.
        if ((reversing ? -forwardSpeed : forwardSpeed) * kmhPerMs >= limit)
            wheelTorque = 0;
        if (reversing)
            wheelTorque = -wheelTorque;
    }

    const float idleBrake = throttle == 0 && footBrake == 0 ? rollingBrakeTorque : 0;
    for (const Ref<WheelCollider>& w : frontWheels)
        if (WheelCollider* wheel = w.get()) {
            // Torque is written to undriven wheels as well, so an axle whose drive flag is
            // switched off does not keep its last value.
            wheel->motorTorque = frontWheelDrive ? wheelTorque : 0;
            wheel->brakeTorque = footBrake * brakeTorque + idleBrake;
            wheel->steerAngle = steering * maxSteerAngle * steerScale();
        }
    for (const Ref<WheelCollider>& w : backWheels)
        if (WheelCollider* wheel = w.get()) {
            wheel->motorTorque = backWheelDrive ? wheelTorque : 0;
            wheel->brakeTorque =
                footBrake * brakeTorque + idleBrake + (brake ? handBrakeTorque : 0);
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
