#pragma once
// The states of the player's boarding sequences and the small enumerations of the vehicle
// components. Who drives a vehicle (VehicleStatus) belongs to the traffic kit.

#include <cstdint>

namespace vyr {

// The car, tank and helicopter sequence: walk to the handle, open, climb in, shut, ride, climb
// out, shut.
enum class PlayerCarStatus : int32_t {
    Idle = 0,
    OpenDoor = 1,
    inCar = 2,
    RollDoor = 3,
    Sit = 4,
    OutCar = 5,
    CloseDoor = 6,
};

// The bike sequence: walk to the bike, get on, ride, get off.
enum class PlayerBikeStatus : int32_t {
    Idle = 0,
    GettingOn = 1,
    Sit = 2,
    GettingOff = 3,
};

// What an armed vehicle is: only a tank fires its gun.
enum class vehicleType : int32_t { Tank = 0, FireBrigade = 1 };

// What a debug trigger reports.
enum class CollisionItem : int32_t { ArcadeMachine = 0 };

} // namespace vyr
