/*
 * Registers the MissionStateText component by name with the given type registry.
 */
#include "ui/GameUiTypes.h"

#include "platform/engine/TypeRegistry.h"
#include "ui/MissionStateText.h"

namespace vyr {

void registerGameUiTypes(TypeRegistry& registry) {
    registry.add<MissionStateText>("MissionStateText");
}

} // namespace vyr
