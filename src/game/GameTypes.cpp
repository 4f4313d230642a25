#include "game/GameTypes.h"

#include "flight/FlightTypes.h"
#include "platform/app/PlatformTypes.h"
#include "platform/engine/TypeRegistry.h"

namespace vyr {

void registerGameTypes() {
    static const bool done = [] {
        registerPlatformTypes();
        TypeRegistry& r = TypeRegistry::global();
        registerFlightTypes(r);
        return true;
    }();
    (void)done;
}

} // namespace vyr
