#include "vehicles/VehicleTypes.h"

#include "platform/engine/TypeRegistry.h"

namespace vyr {

void registerVehicleComponentTypes(TypeRegistry&) {}

} // namespace vyr
