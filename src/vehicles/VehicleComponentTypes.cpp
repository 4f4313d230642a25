/*
 * Makes the per-vehicle components and two of their enumerations known by name, the enumerations
 * first.
 */
#include "vehicles/VehicleTypes.h"

#include "platform/engine/FieldCodec.h"
#include "platform/engine/TypeRegistry.h"
#include "vehicles/BikeComponents.h"
#include "vehicles/BikePickDrop.h"
#include "vehicles/CarComponents.h"
#include "vehicles/CarSelection.h"
#include "vehicles/CollisionDetection.h"
#include "vehicles/VehicleEnums.h"
#include "vehicles/VehicleSettings.h"
#include "vehicles/steerReset.h"

namespace vyr {

void registerVehicleComponentTypes(TypeRegistry& registry) {
    // An enumerator added to either type needs its own entry here, or it has no name. These calls
    // take no registry, unlike the components below.
    registerEnum<vehicleType>(
        {{"Tank", vehicleType::Tank}, {"FireBrigade", vehicleType::FireBrigade}});
    registerEnum<CollisionItem>({{"ArcadeMachine", CollisionItem::ArcadeMachine}});
    // The names repeat the class names exactly, including the lower-case steerReset.
    registry.add<CarComponents>("CarComponents");
    registry.add<BikeComponents>("BikeComponents");
    registry.add<BikePickDrop>("BikePickDrop");
    registry.add<CarSelection>("CarSelection");
    registry.add<VehicleSettings>("VehicleSettings");
    registry.add<steerReset>("steerReset");
    registry.add<CollisionDetection>("CollisionDetection");
}

} // namespace vyr
