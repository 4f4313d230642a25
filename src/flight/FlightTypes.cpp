#include "flight/FlightTypes.h"

#include "flight/GAircraft.h"
#include "platform/engine/TypeRegistry.h"

namespace vyr {

void registerFlightTypes(TypeRegistry& registry) {
    registry.add<GAircraft>("GAircraft");
}

} // namespace vyr
