#include "missions/waterDamage.h"

#include "core/CustomGameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

namespace vyr {

void waterDamage::reflect(TypeBuilder<waterDamage>&) {}

void waterDamage::onTriggerExit(Collider& other) {
    if (!other.gameObject().compareTag("water") || !gameObject().compareTag("Player"))
        return;
    // A player whose collider is switched off is riding a vehicle: the engine ends his overlaps,
    // but he has not left the land.
    if (const Collider* own = getComponent<Collider>(); own && !own->isActiveAndEnabled())
        return;
    if (CustomGameManager* manager = CustomGameManager::Instance.get())
        manager->GameOverFunction(false);
}

} // namespace vyr
