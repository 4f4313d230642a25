/*
 * Resolves the object behind the other side of a contact through its collider.
 */
#include "platform/physics/Collision.h"

#include "platform/physics/Collider.h"

namespace vyr {

GameObject& Collision::gameObject() const {
    return collider->gameObject();
}

} // namespace vyr
