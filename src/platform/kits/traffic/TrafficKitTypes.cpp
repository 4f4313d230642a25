/*
 * Makes the kit's enumerations and components known by name in a single call. Each component is
 * added under the name of its class, while the enumerations are passed as tables pairing a text
 * name with a value.
 */
#include "platform/kits/traffic/TrafficKitTypes.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/kits/traffic/BikeController.h"
#include "platform/kits/traffic/CarController.h"
#include "platform/kits/traffic/Despawner.h"
#include "platform/kits/traffic/RoadNode.h"
#include "platform/kits/traffic/TrafficDriver.h"
#include "platform/kits/traffic/VehicleCamera.h"
#include "platform/kits/traffic/VehicleStatus.h"

namespace vyr {

void registerTrafficKitTypes(TypeRegistry& registry) {
    // The text names are written out apart from the enumerators, so renaming one in C++ leaves its
    // text unchanged, and a new enumerator needs its own entry here.
    registerEnum<VehicleStatus>({{"EmptyOff", VehicleStatus::EmptyOff},
                                 {"EmptyOn", VehicleStatus::EmptyOn},
                                 {"AI", VehicleStatus::AI},
                                 {"Player", VehicleStatus::Player},
                                 {"PoliceCar", VehicleStatus::PoliceCar}});
    registerEnum<WayMove>(
        {{"Center", WayMove::Center}, {"Right", WayMove::Right}, {"Left", WayMove::Left}});
    registerEnum<VehicleCameraType>({{"Car", VehicleCameraType::Car},
                                     {"Bike", VehicleCameraType::Bike},
                                     {"Tank", VehicleCameraType::Tank},
                                     {"Heli", VehicleCameraType::Heli},
                                     {"FireBrigade", VehicleCameraType::FireBrigade}});
    // Only the concrete car and bike controllers are added; their shared base, VehicleController,
    // gets no entry in this list.
    registry.add<RoadNode>("RoadNode");
    registry.add<TrafficDriver>("TrafficDriver");
    registry.add<CarController>("CarController");
    registry.add<BikeController>("BikeController");
    registry.add<VehicleCamera>("VehicleCamera");
    registry.add<Despawner>("Despawner");
}

} // namespace vyr
