#include "flight/FlightTypes.h"

#include "platform/engine/TypeRegistry.h"

namespace vyr {

void registerFlightTypes(TypeRegistry& registry) {
    (void)registry;
}

} // namespace vyr
