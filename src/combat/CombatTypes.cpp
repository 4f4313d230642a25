#include "combat/CombatTypes.h"

#include "combat/AIContoller.h"
#include "combat/CreateAI.h"
#include "combat/DriverCollider.h"
#include "platform/engine/TypeRegistry.h"

namespace vyr {

void registerCombatTypes(TypeRegistry& registry) {
    registry.add<AIContoller>("AIContoller");
    registry.add<CreateAI>("CreateAI");
    registry.add<DriverCollider>("DriverCollider");
}

} // namespace vyr
