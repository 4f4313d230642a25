/*
 * Registers the boarding types first, then the per-vehicle component types.
 */
#include "vehicles/VehicleTypes.h"

namespace vyr {

void registerVehicleTypes(TypeRegistry& registry) {
    registerBoardingTypes(registry);
    registerVehicleComponentTypes(registry);
}

} // namespace vyr
