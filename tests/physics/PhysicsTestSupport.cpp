#include "physics/PhysicsTestSupport.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/physics/PhysicsTypes.h"

namespace vyr::test {

void ContactRecorder::onCollisionEnter(const Collision& c) {
    // The object named is the other party, so a recorder on the ball notes "collisionEnter:Wall".
    events.push_back("collisionEnter:" + c.gameObject().name());
    collisionEnters.push_back(c);
}
void ContactRecorder::onCollisionStay(const Collision& c) {
    events.push_back("collisionStay:" + c.gameObject().name());
}
void ContactRecorder::onCollisionExit(const Collision& c) {
    events.push_back("collisionExit:" + c.gameObject().name());
}
void ContactRecorder::onTriggerEnter(Collider& other) {
    events.push_back("triggerEnter:" + other.gameObject().name());
}
void ContactRecorder::onTriggerStay(Collider& other) {
    events.push_back("triggerStay:" + other.gameObject().name());
}
void ContactRecorder::onTriggerExit(Collider& other) {
    events.push_back("triggerExit:" + other.gameObject().name());
}

// A longer prefix narrows the count: "collision" takes in all three collision events,
// "collisionEnter:Wall" one kind with one object. An empty prefix counts everything.
int ContactRecorder::count(const std::string& prefix) const {
    int n = 0;
    for (const auto& e : events)
        n += e.rfind(prefix, 0) == 0;
    return n;
}

void registerPhysicsTypesOnce() {
    // The static initializer runs once per process, however many tests call this.
    static const bool registered = [] {
        registerPhysicsTypes(TypeRegistry::global());
        return true;
    }();
    (void)registered;
}

GameObject& PhysicsTest::ground() {
    return staticBox("Ground", {0, -0.5f, 0}, {100, 1, 100});
}

// Having no RigidBody is what makes the box static; box() differs by adding one.
GameObject& PhysicsTest::staticBox(const std::string& name, Vector3 position, Vector3 size) {
    GameObject& o = world.createObject(name);
    o.transform().setPosition(position);
    o.addComponent<BoxCollider>()->size = size;
    return o;
}

GameObject& PhysicsTest::box(const std::string& name, Vector3 position, Vector3 size, float mass) {
    GameObject& o = world.createObject(name);
    o.transform().setPosition(position);
    o.addComponent<BoxCollider>()->size = size;
    o.addComponent<RigidBody>()->mass = mass;
    return o;
}

GameObject& PhysicsTest::sphere(const std::string& name, Vector3 position, float radius,
                                float mass) {
    GameObject& o = world.createObject(name);
    o.transform().setPosition(position);
    o.addComponent<SphereCollider>()->radius = radius;
    o.addComponent<RigidBody>()->mass = mass;
    return o;
}

} // namespace vyr::test
