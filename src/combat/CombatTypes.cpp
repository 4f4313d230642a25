#include "combat/CombatTypes.h"

#include "combat/AIContoller.h"
#include "combat/ApplyDamage.h"
#include "combat/DriverCollider.h"
#include "combat/FightwithPlayer.h"
#include "platform/engine/TypeRegistry.h"

namespace vyr {

void registerCombatTypes(TypeRegistry& registry) {
    registry.add<AIContoller>("AIContoller");
    registry.add<DriverCollider>("DriverCollider");
    registry.add<ApplyDamage>("ApplyDamage");
    registry.add<FightwithPlayer>("FightwithPlayer");
}

} // namespace vyr
