#include "vehicles/VehicleTypes.h"

#include "platform/engine/TypeRegistry.h"

namespace vyr {

void registerBoardingTypes(TypeRegistry&) {}

} // namespace vyr
