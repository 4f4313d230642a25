#include "game/GameTypes.h"

#include "city/CityTypes.h"
#include "combat/CombatTypes.h"
#include "core/CoreTypes.h"
#include "flight/FlightTypes.h"
#include "missions/MissionTypes.h"
#include "platform/app/PlatformTypes.h"
#include "platform/engine/TypeRegistry.h"
#include "ui/GameUiTypes.h"
#include "vehicles/VehicleTypes.h"

namespace vyr {

void registerGameTypes() {
    static const bool done = [] {
        registerPlatformTypes();
        TypeRegistry& r = TypeRegistry::global();
        registerCoreTypes(r);
        registerMissionTypes(r);
        registerCityTypes(r);
        registerCombatTypes(r);
        registerVehicleTypes(r);
        registerGameUiTypes(r);
        registerFlightTypes(r);
        return true;
    }();
    (void)done;
}

} // namespace vyr
