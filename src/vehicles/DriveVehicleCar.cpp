// The car, tank and helicopter sequence: walk to the handle, open the door, climb in, shut it,
// ride, climb out and shut it again. The kinds differ in their animator names, door swing and
// sounds.

#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/kits/traffic/TrafficDriver.h"
#include "vehicles/CarComponents.h"
#include "vehicles/DriveVehicle.h"
#include "vehicles/HelicopterControl.h"

namespace vyr {

// Each kind is one row of data for runCarSequence, so the three vehicles share one state machine.
// The flag is a pointer to member, which lets finishCarSequence clear the right flag without
// asking which kind ran. The constants below fill the fields by position, so a field moved or
// inserted here has to move in all three.
struct DriveVehicle::SequenceKind {
    bool DriveVehicle::*flag;     // which of the flags runs this kind
    std::string_view statusFloat; // animator float that walks the states
    std::string_view driveBool;   // animator bool held while in the vehicle
    std::string_view driveState;  // animator state played when the door opens
    VehicleCameraType view;       // how the vehicle camera and the HUD treat it
    float openAngle;              // degrees the door or hatch swings open about its Y axis
    float openingRate;            // degrees per second while opening
    float closingRate;            // degrees per second while closing
    bool doorSounds;              // the car controller's door sounds are played
    bool throwsDriverOut;         // the traffic driver is told to get out as the door opens
    bool helicopter;              // flown by its controller rather than a traffic driver
};

// The door turns 45 degrees, which takes 45 / 300 = 0.15 s of opening and 45 / 250 = 0.18 s of
// closing. Only this kind sends the seated driver out.
const DriveVehicle::SequenceKind DriveVehicle::carKind{&DriveVehicle::gettingOnCar,
                                                       "CarStatus",
                                                       "DriveCar",
                                                       "Drive Car",
                                                       VehicleCameraType::Car,
                                                       45,
                                                       300,
                                                       250,
                                                       true,
                                                       true,
                                                       false};
// The hatch swings further than a car door: 150 / 300 = 0.5 s to open, 150 / 500 = 0.3 s to shut.
const DriveVehicle::SequenceKind DriveVehicle::tankKind{&DriveVehicle::gettingOnTank,
                                                        "TankStatus",
                                                        "DriveTank",
                                                        "Drive Tank",
                                                        VehicleCameraType::Tank,
                                                        150,
                                                        300,
                                                        500,
                                                        true,
                                                        false,
                                                        false};
// The swing is that of the tank, but silent. The last value sends control through
// HelicopterControl instead of the traffic driver's vehicleStatus.
const DriveVehicle::SequenceKind DriveVehicle::heliKind{&DriveVehicle::gettingOnHeli,
                                                        "HeliStatus",
                                                        "DriveHeli",
                                                        "Drive Heli",
                                                        VehicleCameraType::Heli,
                                                        150,
                                                        300,
                                                        500,
                                                        false,
                                                        false,
                                                        true};

void DriveVehicle::GetinCar() {
    runCarSequence(carKind);
}

void DriveVehicle::GetinTank() {
    runCarSequence(tankKind);
}

void DriveVehicle::GetinHeli() {
    runCarSequence(heliKind);
}

// Runs one step of the sequence per call and keeps its place in playerCarStatus, so it has to be
// called again and again while the kind's flag is set. A state does its work by the animation time
// since it was entered; the state it hands over to first runs on the next call.
void DriveVehicle::runCarSequence(const SequenceKind& kind) {
    Animator* animator = m_Animator.get();
    // Checked on every call, because the vehicle can disappear halfway. The states below
    // dereference the handle and the seat without testing them again.
    if (!animator || !handleTrigger || !sitPoint) {
        log::warnOnce("DriveVehicle.vehicleGone",
                      "DriveVehicle: the vehicle being boarded is gone; the character steps off");
        restoreOnFootCamera();
        finishCarSequence(kind);
        return;
    }
    // Read once, so the reset inside advance does not change what the rest of the same call sees.
    const float t = animationTime();
    // The animator number equals the numeric value of the state being entered, for example 2 with
    // inCar and 5 with OutCar. The time restarts with it, so the thresholds in each state count
    // from its own beginning.
    auto advance = [&](float value, PlayerCarStatus next) {
        animator->setFloat(kind.statusFloat, value);
        resetAnimationTime();
        playerCarStatus = next;
    };
    // Stays null for cars and tanks, and may be null for a helicopter too, hence the checks at
    // each use.
    HelicopterControl* heli = kind.helicopter ? helicopter() : nullptr;

    switch (playerCarStatus) {
    case PlayerCarStatus::Idle:
        // The sequence stays in Idle, with nothing opened or played, until approach returns true.
        if (!approach(sitPoint.get()))
            break;
        resetAnimationTime();
        animator->setFloat(kind.statusFloat, 1);
        animator->setBool(kind.driveBool, true);
        animator->play(kind.driveState, 0, 0);
        if (kind.throwsDriverOut)
            if (Animator* driver = inCarCharacter.get())
                driver->setTrigger("GetOut");
        if (kind.doorSounds)
            playDoorSound(true);
        playerCarStatus = PlayerCarStatus::OpenDoor;
        break;
    case PlayerCarStatus::OpenDoor:
        // The door waits until 0.6 of the animation time. Its angle is not checked before moving
        // on: the state ends at 1 however far the door has turned.
        if (t > 0.6f)
            turnDoor(door.get(), kind.openAngle, kind.openingRate);
        if (t >= 1)
            advance(2, PlayerCarStatus::inCar);
        break;
    case PlayerCarStatus::inCar:
        // Runs on each call of this state, not just on entry, so getOff_Die has to bear
        // repetition.
        if (CarComponents* vehicle = carComponents.get())
            vehicle->getOff_Die();
        // Up to 0.3 the character only turns towards its parent's orientation, then it slides to
        // the seat. Scaling the turn by the frame time keeps its speed independent of the frame
        // rate.
        if (t > 0.3f)
            moveCharacterToward(*sitPoint);
        else
            transform().setLocalRotation(
                Quaternion::rotateTowards(transform().localRotation(), Quaternion::identity(),
                                          straightenSpeed * time().deltaTime()));
        if (t >= 1)
            advance(3, PlayerCarStatus::RollDoor);
        break;
    case PlayerCarStatus::RollDoor:
        if (t > 0.5f)
            turnDoor(door.get(), 0, kind.closingRate);
        if (t >= 1) {
            advance(4, PlayerCarStatus::Sit);
            // Placed inside the transition so that the sound starts once, not on each call while
            // the door turns.
            if (kind.doorSounds)
                playDoorSound(false);
        }
        break;
    case PlayerCarStatus::Sit:
        // The camera and the player's control are set again on each call for the whole ride.
        if (CarComponents* vehicle = carComponents.get())
            seatCamera(vehicle->cameraViewSetting, kind.view);
        if (kind.helicopter) {
            if (heli)
                heli->setActiveControl(true);
        } else if (TrafficDriver* traffic = m_AIVehicle.get()) {
            traffic->vehicleStatus = VehicleStatus::Player;
        }
        // With the keyboard the same key boards and leaves, so the wait gives the ride a minimum
        // length before the key counts again.
        if (t >= 1 && exitRequested()) {
            advance(5, PlayerCarStatus::OutCar);
            // Overrides the Player status written a few lines up. It lasts because the next call
            // is already in OutCar, which does not touch it.
            if (!kind.helicopter)
                if (TrafficDriver* traffic = m_AIVehicle.get())
                    traffic->vehicleStatus = VehicleStatus::EmptyOn;
            if (kind.doorSounds)
                playDoorSound(true);
        }
        break;
    case PlayerCarStatus::OutCar:
        // The door turns only between 0.1 and 0.3, here at the closing rate; after that the
        // character moves out to the handle.
        if (t > 0.3f)
            moveCharacterToward(*handleTrigger);
        else if (t > 0.1f)
            turnDoor(door.get(), kind.openAngle, kind.closingRate);
        if (t >= 1)
            advance(6, PlayerCarStatus::CloseDoor);
        break;
    case PlayerCarStatus::CloseDoor:
        restoreOnFootCamera();
        if (heli)
            heli->setActiveControl(false);
        // The state has three stretches: up to 0.2 only the camera and controls are handed back,
        // up to 0.5 the door shuts and the drive pose is released, and past 0.5 the sequence ends.
        if (t > 0.5f) {
            finishCarSequence(kind);
        } else if (t > 0.2f) {
            if (auto* vehicle = handleTrigger->root().gameObject().getComponent<CarComponents>()) {
                turnDoor(vehicle->door.get(), 0, kind.closingRate);
                vehicle->DestroyCarAfterUse();
            }
            animator->setBool(kind.driveBool, false);
        }
        break;
    }
}

// Reached at the normal end and also from the guard when the vehicle is gone, so it relies on
// neither the animator, the handle nor the seat.
void DriveVehicle::finishCarSequence(const SequenceKind& kind) {
    this->*kind.flag = false;
    standUpright();
    if (kind.doorSounds)
        playDoorSound(false);
    // Without this the next boarding would start in the middle of the sequence instead of with the
    // walk.
    playerCarStatus = PlayerCarStatus::Idle;
    // The guard can arrive here straight from the ride, when the controls are still active.
    if (HelicopterControl* heli = kind.helicopter ? helicopter() : nullptr)
        heli->setActiveControl(false);
}

} // namespace vyr
