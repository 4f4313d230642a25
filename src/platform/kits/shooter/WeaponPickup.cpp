/*
 * Equips whoever enters the trigger, provided the collider's object has the tag and a
 * WeaponManager sits on it or above it.
 */
#include "platform/kits/shooter/WeaponPickup.h"

#include "platform/engine/GameObject.h"
#include "platform/kits/shooter/WeaponManager.h"
#include "platform/physics/Collider.h"

namespace vyr {

void WeaponPickup::reflect(TypeBuilder<WeaponPickup>& t) {
    t.field("weapon", &WeaponPickup::weapon).field("playerTag", &WeaponPickup::playerTag);
}

void WeaponPickup::onTriggerEnter(Collider& other) {
    GameObject* held = weapon.get();
    if (!held || !other.gameObject().compareTag(playerTag))
        return;
    WeaponManager* manager = other.gameObject().getComponentInParent<WeaponManager>();
    if (!manager)
        return;
    // Must come before equipping, which reads whether the gun is active.
    held->setActive(true);
    manager->setRightHandShooterWeapon(held);
    // Each setter looks for its own component and empties its slot if there is none, so a plain
    // gun also clears the melee slot.
    manager->setRightHandMeleeWeapon(held);
    // Last, so a weapon parented under the pick-up has moved to the hand before its old parent
    // goes inactive.
    gameObject().setActive(false);
}

} // namespace vyr
