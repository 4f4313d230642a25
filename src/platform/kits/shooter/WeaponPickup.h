#pragma once
// A weapon lying about: when the player walks into its trigger the weapon goes into the player's
// hands (as gun and as melee weapon, whichever it is) and the pick-up disappears.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/CollisionListener.h"

#include <string>

namespace vyr {

class GameObject;

class WeaponPickup : public Component, public CollisionListener {
public:
    static void reflect(TypeBuilder<WeaponPickup>& t);

    Ref<GameObject> weapon;           // the weapon object handed over
    std::string playerTag = "Player"; // who may pick it up

    void onTriggerEnter(Collider& other) override;
};

} // namespace vyr
