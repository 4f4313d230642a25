#pragma once
// A designers' aid on city props such as the arcade machines: tells the log when the player
// walks into the prop's trigger.

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/CollisionListener.h"
#include "vehicles/VehicleEnums.h"

#include <string>

namespace vyr {

class CollisionDetection : public Component, public CollisionListener {
public:
    static void reflect(TypeBuilder<CollisionDetection>& t);

    CollisionItem collisionItem = CollisionItem::ArcadeMachine; // what this prop is
    std::string playerTag;                                      // the tag of who is reported

    void onTriggerEnter(Collider& other) override;
};

} // namespace vyr
