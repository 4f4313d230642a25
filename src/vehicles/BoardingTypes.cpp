/*
 * Registers what boarding a vehicle uses: names for the car and bike status values, and two
 * components. The enum names go through registerEnum, which is not handed the registry; only the
 * components are added to it.
 */
#include "vehicles/VehicleTypes.h"

#include "platform/engine/TypeRegistry.h"
#include "vehicles/DriveVehicle.h"
#include "vehicles/GameControl.h"
#include "vehicles/VehicleEnums.h"

namespace vyr {

void registerBoardingTypes(TypeRegistry& registry) {
    // The names repeat the enumerators' spelling exactly, including the lower-case start of
    // "inCar".
    registerEnum<PlayerCarStatus>({
        {"Idle", PlayerCarStatus::Idle},
        {"OpenDoor", PlayerCarStatus::OpenDoor},
        {"inCar", PlayerCarStatus::inCar},
        {"RollDoor", PlayerCarStatus::RollDoor},
        {"Sit", PlayerCarStatus::Sit},
        {"OutCar", PlayerCarStatus::OutCar},
        {"CloseDoor", PlayerCarStatus::CloseDoor},
    });
    registerEnum<PlayerBikeStatus>({
        {"Idle", PlayerBikeStatus::Idle},
        {"GettingOn", PlayerBikeStatus::GettingOn},
        {"Sit", PlayerBikeStatus::Sit},
        {"GettingOff", PlayerBikeStatus::GettingOff},
    });
    registry.add<GameControl>("GameControl");
    registry.add<DriveVehicle>("DriveVehicle");
}

} // namespace vyr
