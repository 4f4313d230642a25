/*
 * Checks that the 2D physics types can be found in a registry by name, together with the fields
 * listed here.
 */
#include "platform/physics2d/Physics2DTypes.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics2d/RigidBody2D.h"

#include <gtest/gtest.h>

namespace vyr {
namespace {

TEST(Physics2DTypes, RegistersTheBodyAndBothShapesWithTheirFields) {
    TypeRegistry registry;
    registerPhysics2DTypes(registry);
    // The registered name has a lower-case b, unlike the class RigidBody2D.
    const TypeInfo* body = registry.find("Rigidbody2D");
    ASSERT_NE(body, nullptr);
    for (const char* field :
         {"bodyType", "mass", "gravityScale", "freezePositionX", "freezeRotation"})
        EXPECT_NE(body->findField(field), nullptr) << field;
    for (const char* shape : {"BoxCollider2D", "CircleCollider2D"}) {
        const TypeInfo* t = registry.find(shape);
        ASSERT_NE(t, nullptr) << shape;
        EXPECT_NE(t->findField("isTrigger"), nullptr) << shape;
        EXPECT_NE(t->findField("offset"), nullptr) << shape;
    }
    // These lookups are dereferenced unchecked: a shape missing from the registry would already
    // have ended the test at the ASSERT in the loop.
    EXPECT_NE(registry.find("BoxCollider2D")->findField("size"), nullptr);
    EXPECT_NE(registry.find("CircleCollider2D")->findField("radius"), nullptr);
}

} // namespace
} // namespace vyr
