#include "combat/CombatTypes.h"

#include "combat/AICharacterControl.h"
#include "combat/AIContoller.h"
#include "combat/ApplyDamage.h"
#include "combat/CreateAI.h"
#include "combat/DriverCollider.h"
#include "combat/FightwithPlayer.h"
#include "combat/FreeRoamingAI.h"
#include "combat/MoneyCollect.h"
#include "combat/TestAi.h"
#include "platform/engine/TypeRegistry.h"

namespace vyr {

void registerCombatTypes(TypeRegistry& registry) {
    registry.add<AIContoller>("AIContoller");
    registry.add<CreateAI>("CreateAI");
    registry.add<DriverCollider>("DriverCollider");
    registry.add<ApplyDamage>("ApplyDamage");
    registry.add<FightwithPlayer>("FightwithPlayer");
    registry.add<AICharacterControl>("AICharacterControl");
    registry.add<FreeRoamingAI>("FreeRoamingAI");
    registry.add<TestAi>("TestAi");
    registry.add<MoneyCollect>("MoneyCollect");
}

} // namespace vyr
