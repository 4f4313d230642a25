#pragma once
// A trigger volume that shows a HUD object (the action button) while the player stands in it
// and hides it again when the player leaves, or when the volume itself goes away.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/CollisionListener.h"

#include <string>

namespace vyr {

class GameObject;

class ActionTrigger : public Component, public CollisionListener {
public:
    static void reflect(TypeBuilder<ActionTrigger>& t);

    Ref<GameObject> hudObject; // what is shown; empty: the object named hudObjectName
    std::string hudObjectName; // found when first needed, inactive objects included
    std::string playerTag = "Player";

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

protected:
    void onDisable() override;

private:
    void show(bool on);

    int inside_ = 0; // colliders of the player in the volume
};

} // namespace vyr
