#pragma once
// What the physics tests share: the test world with physics, builders for static and dynamic
// shapes, a listener that writes down every contact and trigger event it hears, and frames of one
// fixed step each.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/CollisionListener.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "support/PhysicsTestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vyr::test {

// Writes "<event>:<other object's name>" for each callback, and keeps the collisions.
class ContactRecorder : public Component, public CollisionListener {
public:
    std::vector<std::string> events;
    std::vector<Collision> collisionEnters;

    void onCollisionEnter(const Collision& c) override;
    void onCollisionStay(const Collision& c) override;
    void onCollisionExit(const Collision& c) override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    // How many entries start with prefix.
    int count(const std::string& prefix) const;
};

// Registers the physics components with the global type registry, once per run (for tests that
// load scene text).
void registerPhysicsTypesOnce();

class PhysicsTest : public testing::Test, public PhysicsTestWorld {
protected:
    PhysicsTest() { frameTime = fixedStep(); }

    // A static box (no body) whose top face is at y = 0 and 100 m wide.
    GameObject& ground();
    GameObject& staticBox(const std::string& name, Vector3 position, Vector3 size);
    // A dynamic box with a body of the given mass.
    GameObject& box(const std::string& name, Vector3 position, Vector3 size, float mass = 1);
    GameObject& sphere(const std::string& name, Vector3 position, float radius, float mass = 1);
};

} // namespace vyr::test
