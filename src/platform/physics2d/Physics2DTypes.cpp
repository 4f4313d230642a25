/*
 * Makes the 2D body, its two collider shapes and the body type's three values known by name to the
 * type registry.
 */
#include "platform/physics2d/Physics2DTypes.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/RigidBody2D.h"

namespace vyr {

void registerPhysics2DTypes(TypeRegistry& registry) {
    registerEnum<RigidbodyType2D>({{"Dynamic", RigidbodyType2D::Dynamic},
                                   {"Kinematic", RigidbodyType2D::Kinematic},
                                   {"Static", RigidbodyType2D::Static}});
    // The registered name has a small b, unlike the class RigidBody2D, so the two spellings are
    // not interchangeable.
    registry.add<RigidBody2D>("Rigidbody2D");
    registry.add<BoxCollider2D>("BoxCollider2D");
    registry.add<CircleCollider2D>("CircleCollider2D");
}

} // namespace vyr
