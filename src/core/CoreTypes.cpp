/*
 * Enters the core component types into the registry it is given, each under its own class name,
 * with the configurations first and the manager last.
 */
#include "core/CoreTypes.h"

#include "core/CustomGameManager.h"
#include "core/EventHandlers.h"
#include "core/GameConfiguration.h"
#include "core/GameConfigurationLoot.h"
#include "platform/engine/TypeRegistry.h"

namespace vyr {

void registerCoreTypes(TypeRegistry& registry) {
    registry.add<GameConfiguration>("GameConfiguration");
    registry.add<GameConfigurationLoot>("GameConfigurationLoot");
    registry.add<EventHandlers>("EventHandlers");
    registry.add<CustomGameManager>("CustomGameManager");
}

} // namespace vyr
