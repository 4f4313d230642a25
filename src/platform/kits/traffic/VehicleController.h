#pragma once
// What the car and bike controllers share: the engine with its torque by rpm and its drag, a
// clutch that slips pulling away, an automatic gearbox that reads the road (or a manual one with
// neutral and reverse), the power shift, brakes with an anti-lock, rolling and air losses, and
// steering (or a tank's skid steering) on the physics layer's wheels; and the rule by which each
// fixed step takes its controls from whoever sits at the wheel (the traffic driver's status).

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/kits/traffic/VehicleDriveState.h"
#include "platform/physics/WheelCollider.h"

#include <vector>

namespace vyr {

class RigidBody;
class TrafficDriver;

class VehicleController : public Component, public VehicleDriveState {
public:
    // Per-step steering travel toward the player's target: keyboard, touch slider.
    static constexpr float keyboardSteerStep = 0.1f;
    static constexpr float touchSteerStep = 0.07f;

    std::vector<Ref<WheelCollider>> frontWheels; // steered
    std::vector<Ref<WheelCollider>> backWheels;  // carry the hand brake
    bool frontWheelDrive = false;                // the engine turns the front wheels
    bool backWheelDrive = true;                  // the engine turns the back wheels
    float maxSteerAngle = 30;                    // degrees of the front wheels at full steering

    float maxEngineTorque = 300; // N·m at the crank, at peakTorqueRpm
    float peakTorqueRpm = 4000;  // rpm of the strongest pull
    float idleRpm = 900;         // rpm the engine never drops below
    float maxRpm = 6500;         // rpm at which the limiter cuts the torque
    std::vector<float> gearRatios{3.2f, 2.1f, 1.5f, 1.15f, 0.9f}; // forward gears 1..n
    float reverseRatio = 3.0f;    // engine turns per wheel turn in reverse, before the final drive
    float finalDriveRatio = 3.6f; // differential: multiplies every gear
    // automaticGear (VehicleDriveState) chooses the gearbox.
    float shiftUpRpm = 5200;      // automatic: next gear above this
    float shiftDownRpm = 2200;    // automatic: gear below under this
    float launchRpm = 2500;       // rpm the slipping clutch holds at full pedal pulling away
    float shiftTime = 0.25f;      // s of torque cut while the automatic changes gear
    float brakeTorque = 2000;     // N·m per wheel at full foot brake
    bool antiLock = true;         // the foot brake never locks a wheel
    float handBrakeTorque = 4000; // N·m per back wheel while the brake is held: locks them
    // N·m per front wheel while the hand brake is held, through the anti-lock: the game's one
    // brake button also slows the front of the car.
    float handBrakeFrontTorque = 0;
    float rollingBrakeTorque = 40;    // N·m per wheel with neither throttle nor brake
    float engineBrakeTorque = 40;     // N·m at the crank off the pedal in gear
    float rollingResistance = 0.015f; // of each wheel's load, always
    float airDrag = 0.4f;             // N per (m/s)²: half the air's density × drag area
    bool skidSteer = false; // steering drives the two sides apart instead of turning wheels
    // Metres the body's centre of mass sits from its colliders' centre: a car carries its
    // engine and floor low, below the box that stands for its shape.
    Vector3 centerOfMassShift;
    float maxSpeed = 160;         // km/h forward
    float maxReverseSpeed = 30;   // km/h backward
    float powerShiftBoost = 1.5f; // torque factor while the power shift is used
    float powerShiftDrain = 40;   // reserve per second while it is used
    float powerShiftRefill = 10;  // reserve per second while it is not

    // This step's controls: accelerator -1..1 (negative brakes, then reverses), steering
    // -1..1, hand brake and gear shift (the power shift).
    float accelerator = 0;  // -1..1
    float steering = 0;     // -1 (left) .. 1 (right)
    bool brake = false;     // hand brake held
    bool gearShift = false; // power shift held

    // Gear, gearbox, speed, rpm and power shift for the HUD's gauges.
    const VehicleDriveState& driveState() const { return *this; }
    // Neither axle is driven: the vehicle reads no controls.
    bool drivesNoAxle() const { return !frontWheelDrive && !backWheelDrive; }

    // Share of maxSteerAngle the wheels turn at full steering (a bike steers less when fast).
    virtual float steerScale() const { return 1; }

    // Manual gearbox: reverse, neutral, 1, 2 ... up and down one step.
    void GearUp();
    void GearDown();

    template <class C>
    static void reflectBase(TypeBuilder<C>& t);

protected:
    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void lateUpdate() override;

    // A crashed bike: its rider's keyboard controls read as nothing.
    virtual bool controlsLost() const { return false; }
    RigidBody* body() const { return body_.get(); }

private:
    void takeControls();
    void readKeyboard(bool lost);
    void drive(float dt);
    // The automatic's choice of gear from the engine rpm the driven wheels and the road give.
    void shiftGears(float wheelRpm, float roadRpm);
    void placeWheelVisuals(const std::vector<Ref<WheelCollider>>& wheels) const;
    float engineTorque(float rpm) const;
    float gearRatio() const;

    Ref<RigidBody> body_;       // the vehicle's body: its speed
    Ref<TrafficDriver> driver_; // holds the status, and the traffic controls
    float shiftCut_ = 0;        // s left of the torque cut of a gear change
    // The keyboard's axes, resolved on first use: steering, pedal, hand brake.
    AxisId horizontal_;
    AxisId vertical_;
    AxisId handBrake_;
};

template <class C>
void VehicleController::reflectBase(TypeBuilder<C>& t) {
    using V = VehicleController;
    t.field("frontWheels", &V::frontWheels)
        .field("backWheels", &V::backWheels)
        .field("frontWheelDrive", &V::frontWheelDrive)
        .field("backWheelDrive", &V::backWheelDrive)
        .field("maxSteerAngle", &V::maxSteerAngle)
        .field("maxEngineTorque", &V::maxEngineTorque)
        .field("peakTorqueRpm", &V::peakTorqueRpm)
        .field("idleRpm", &V::idleRpm)
        .field("maxRpm", &V::maxRpm)
        .field("gearRatios", &V::gearRatios)
        .field("reverseRatio", &V::reverseRatio)
        .field("finalDriveRatio", &V::finalDriveRatio)
        .field("automaticGear", &VehicleDriveState::automaticGear)
        .field("shiftUpRpm", &V::shiftUpRpm)
        .field("shiftDownRpm", &V::shiftDownRpm)
        .field("launchRpm", &V::launchRpm)
        .field("shiftTime", &V::shiftTime)
        .field("brakeTorque", &V::brakeTorque)
        .field("antiLock", &V::antiLock)
        .field("handBrakeTorque", &V::handBrakeTorque)
        .field("handBrakeFrontTorque", &V::handBrakeFrontTorque)
        .field("rollingBrakeTorque", &V::rollingBrakeTorque)
        .field("engineBrakeTorque", &V::engineBrakeTorque)
        .field("rollingResistance", &V::rollingResistance)
        .field("airDrag", &V::airDrag)
        .field("skidSteer", &V::skidSteer)
        .field("centerOfMassShift", &V::centerOfMassShift)
        .field("maxSpeed", &V::maxSpeed)
        .field("maxReverseSpeed", &V::maxReverseSpeed)
        .field("powerShiftBoost", &V::powerShiftBoost)
        .field("powerShiftDrain", &V::powerShiftDrain)
        .field("powerShiftRefill", &V::powerShiftRefill)
        .state("accelerator", &V::accelerator)
        .state("steering", &V::steering)
        .state("brake", &V::brake)
        .state("gearShift", &V::gearShift)
        .state("currentGear", &VehicleDriveState::currentGear)
        .state("neutral", &VehicleDriveState::neutral)
        .state("speed", &VehicleDriveState::speed)
        .state("rpm", &VehicleDriveState::rpm)
        .state("powerShift", &VehicleDriveState::powerShift)
        .op("GearUp", static_cast<void (C::*)()>(&V::GearUp))
        .op("GearDown", static_cast<void (C::*)()>(&V::GearDown));
}

} // namespace vyr
