// The bike sequence: walk to the bike, push the rider off and get on, ride, get off. No door
// and no sounds.

#include "platform/anim/Animator.h"
#include "platform/engine/Log.h"
#include "platform/kits/traffic/TrafficDriver.h"
#include "vehicles/BikeComponents.h"
#include "vehicles/DriveVehicle.h"

namespace vyr {

namespace {

constexpr std::string_view bikeStatus = "BikeStatus";
constexpr std::string_view driveBike = "DriveBike";
constexpr std::string_view driveBikeState = "Drive Bike";

} // namespace

// Runs one frame of the current phase. Idle walks to the handle, and the later phases are timed by
// the clip.
void DriveVehicle::GetinBike() {
    Animator* animator = m_Animator.get();
    if (!animator || !handleTrigger || !sitPoint) {
        log::warnOnce("DriveVehicle.bikeGone",
                      "DriveVehicle: the bike being boarded is gone; the character steps off");
        restoreOnFootCamera();
        finishBikeSequence();
        return;
    }
    // Read once before the switch: after advance rewinds the clip, the rest of this frame still
    // sees the old time.
    const float t = animationTime();
    // Sets the animator's parameter, rewinds the clip and changes the phase together, so the next
    // frame times the new phase from the start.
    auto advance = [&](float value, PlayerBikeStatus next) {
        animator->setFloat(bikeStatus, value);
        resetAnimationTime();
        playerBikeStatus = next;
    };

    switch (playerBikeStatus) {
    case PlayerBikeStatus::Idle:
        if (!approach(sitPoint.get()))
            break;
        resetAnimationTime();
        animator->setFloat(bikeStatus, 1);
        animator->setBool(driveBike, true);
        animator->play(driveBikeState, 0, 0);
        playerBikeStatus = PlayerBikeStatus::GettingOn;
        break;
    case PlayerBikeStatus::GettingOn:
        if (BikeComponents* bike = bikeComponents.get())
            bike->getOff_Die();
        // For the first 40 percent of the clip the character stays at the handle, then it slides
        // onto the seat.
        if (t > 0.4f)
            moveCharacterToward(*sitPoint);
        if (t >= 1)
            advance(2, PlayerBikeStatus::Sit);
        break;
    case PlayerBikeStatus::Sit:
        // The bike is framed like a car: the HUD shows the vehicle controls for it.
        if (BikeComponents* bike = bikeComponents.get())
            seatCamera(bike->cameraViewSetting, VehicleCameraType::Car);
        if (TrafficDriver* traffic = m_AIVehicle.get())
            traffic->vehicleStatus = VehicleStatus::Player;
        // A request to get off counts only once the sitting clip has played through; earlier ones
        // are not looked at.
        if (t >= 1 && exitRequested()) {
            advance(3, PlayerBikeStatus::GettingOff);
            // Must follow the Player status set above, which would otherwise overwrite it in this
            // frame.
            if (TrafficDriver* traffic = m_AIVehicle.get())
                traffic->vehicleStatus = VehicleStatus::EmptyOn;
        }
        break;
    case PlayerBikeStatus::GettingOff:
        restoreOnFootCamera();
        // The later moment is tested first, since 0.9 passes both tests. At 0.3 only the camera is
        // restored, at 0.6 the character moves back to the handle, and past 0.8 the sequence ends
        // without waiting for the clip.
        if (t > 0.8f) {
            finishBikeSequence();
        } else if (t > 0.4f) {
            moveCharacterToward(*handleTrigger);
            if (BikeComponents* bike = bikeComponents.get())
                bike->DestroyCarAfterUse();
            animator->setBool(driveBike, false);
        }
        break;
    }
}

// Clearing the flag stops update() from calling the sequence, and the Idle status lets the next
// boarding begin with the walk. The abort path above ends here too.
void DriveVehicle::finishBikeSequence() {
    gettingOnBike = false;
    standUpright();
    playerBikeStatus = PlayerBikeStatus::Idle;
}

} // namespace vyr
