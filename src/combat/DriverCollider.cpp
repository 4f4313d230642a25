/*
 * Polls a flag on each update and turns it into one delayed destruction of the driver's object.
 */
#include "combat/DriverCollider.h"

#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace vyr {

void DriverCollider::reflect(TypeBuilder<DriverCollider>& t) {
    t.field("isOut", &DriverCollider::isOut)
        .field("driver", &DriverCollider::driver)
        .field("someDelay", &DriverCollider::someDelay);
}

void DriverCollider::update() {
    if (!isOut)
        return;
    // Cleared before the driver is looked up, so an empty reference also uses up the request.
    isOut = false;
    if (Animator* animator = driver.get())
        world().destroy(animator->gameObject(), someDelay);
}

} // namespace vyr
