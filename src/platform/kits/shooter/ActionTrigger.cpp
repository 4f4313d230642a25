/*
 * Counts the player's colliders inside the volume and switches the HUD object only when that count
 * leaves or returns to zero.
 */
#include "platform/kits/shooter/ActionTrigger.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"

namespace vyr {

void ActionTrigger::reflect(TypeBuilder<ActionTrigger>& t) {
    t.field("hudObject", &ActionTrigger::hudObject)
        .field("hudObjectName", &ActionTrigger::hudObjectName)
        .field("playerTag", &ActionTrigger::playerTag)
        .state("insideCount", &ActionTrigger::inside_);
}

void ActionTrigger::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag(playerTag))
        return;
    // A player with two colliders enters twice; only the first shows the HUD.
    if (++inside_ == 1)
        show(true);
}

void ActionTrigger::onTriggerExit(Collider& other) {
    // The zero check keeps an exit arriving after onDisable's reset from driving the count
    // negative.
    if (!other.gameObject().compareTag(playerTag) || inside_ == 0)
        return;
    if (--inside_ == 0)
        show(false);
}

void ActionTrigger::onDisable() {
    if (inside_ > 0) {
        inside_ = 0;
        show(false);
    }
}

void ActionTrigger::show(bool on) {
    // The lookup result is kept, so later calls skip the search while the reference holds.
    if (!hudObject && !hudObjectName.empty())
        hudObject = world().findByName(hudObjectName, true);
    if (GameObject* hud = hudObject.get())
        hud->setActive(on);
}

} // namespace vyr
