#pragma once
// The water boundary on the player object: the player leaving the trigger of the water tagged
// "water" has drowned, and the game manager fails the mission. Switching the player's collider
// off to ride a vehicle is not leaving the land.

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/CollisionListener.h"

namespace vyr {

class waterDamage : public Component, public CollisionListener {
public:
    static void reflect(TypeBuilder<waterDamage>& t);

    void onTriggerExit(Collider& other) override;
};

} // namespace vyr
