/*
 * Filters trigger entries by a configurable tag and writes one debug line when the prop is an
 * ArcadeMachine; other kinds stay silent, and no game state changes.
 */
#include "vehicles/CollisionDetection.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/Collider.h"

namespace vyr {

void CollisionDetection::reflect(TypeBuilder<CollisionDetection>& t) {
    t.field("collisionItem", &CollisionDetection::collisionItem)
        .field("playerTag", &CollisionDetection::playerTag);
}

void CollisionDetection::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag(playerTag))
        return;
    if (collisionItem == CollisionItem::ArcadeMachine)
        log::debug("ArcadeMachine");
}

} // namespace vyr
