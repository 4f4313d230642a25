#include "missions/waterDamage.h"

#include "core/CustomGameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

namespace vyr {

void waterDamage::reflect(TypeBuilder<waterDamage>&) {}

void waterDamage::onTriggerExit(Collider& other) {
    if (!other.gameObject().compareTag("water") || !gameObject().compareTag("Player"))
        return;
    if (CustomGameManager* manager = CustomGameManager::Instance.get())
        manager->GameOverFunction(false);
}

} // namespace vyr
