#include "kits/traffic/TrafficTestSupport.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/WheelCollider.h"

#include <string>

namespace vyr::test {

float TestCar::speed() const {
    // Projecting on the forward axis leaves out sideways and vertical motion and makes reversing
    // negative; 3.6 turns m/s into km/h, so 10 m/s ahead reads 36.
    return Vector3::dot(body->velocity(), root->transform().forward()) * 3.6f;
}

TrafficTest::TrafficTest() {
    frameTime = fixedStep();
    useProjectBindings(input);
}

GameObject& TrafficTest::ground() {
    GameObject& g = world.createObject("Ground");
    auto* box = g.addComponent<BoxCollider>();
    box->size = {600, 2, 600};
    // A box 2 m high centred at y = -1 has its top face at 0, the level that car() and bike()
    // measure their heights from.
    box->center = {0, -1, 0};
    return g;
}

GameObject& TrafficTest::node(const std::string& name, Vector3 position, float width,
                              const std::string& mode) {
    GameObject& n = world.createObject(name, nullptr, false);
    n.transform().setPosition(position);
    auto* road = n.addComponent<RoadNode>();
    road->widthDistance = width;
    road->mode = mode;
    world.release(n);
    return n;
}

void TrafficTest::link(const std::vector<GameObject*>& nodes, bool loop) {
    const size_t n = nodes.size();
    for (size_t i = 0; i < n; ++i) {
        auto* road = nodes[i]->getComponent<RoadNode>();
        // With 8 nodes in a loop, node 7 links on to (7 + 1) % 8 = 0. On an open road the last
        // node's next link and the first node's previous link are left unset.
        if (i + 1 < n || loop)
            road->nextNode = &nodes[(i + 1) % n]->transform();
        // Adding n before taking 1 away keeps the unsigned index from wrapping below zero: node 0
        // of 8 gets (0 + 8 - 1) % 8 = 7.
        if (i > 0 || loop)
            road->previousNode = &nodes[(i + n - 1) % n]->transform();
    }
}

TestCar TrafficTest::car(Vector3 position, float yaw) {
    GameObject& o = world.createObject("Car", nullptr, false);
    // With wheels mounted 0.2 m down and a radius of 0.35 m, the lift of 0.75 m puts their
    // undersides 0.2 m above the ground at the start.
    o.transform().setPositionAndRotation(position + Vector3{0, 0.75f, 0},
                                         Quaternion::euler(0, yaw, 0));
    TestCar c;
    c.root = &o;
    c.body = o.addComponent<RigidBody>();
    c.body->mass = 1500;
    o.addComponent<BoxCollider>()->size = {1.8f, 0.8f, 4};
    c.driver = o.addComponent<TrafficDriver>();
    c.controller = o.addComponent<CarController>();
    const Vector3 mounts[4] = {
        {-0.8f, -0.2f, 1.4f}, {0.8f, -0.2f, 1.4f}, {-0.8f, -0.2f, -1.4f}, {0.8f, -0.2f, -1.4f}};
    // The mounts list the front pair first, at z = 1.4, so the index alone decides which wheel
    // list each one joins.
    for (int i = 0; i < 4; ++i) {
        GameObject& w = world.createObject("Wheel " + std::to_string(i), &o.transform());
        w.transform().setLocalPosition(mounts[i]);
        auto* wheel = w.addComponent<WheelCollider>();
        wheel->radius = 0.35f;
        (i < 2 ? c.controller->frontWheels : c.controller->backWheels).push_back(wheel);
    }
    world.release(o);
    return c;
}

TestCar TrafficTest::bike(Vector3 position, float yaw) {
    GameObject& o = world.createObject("Bike", nullptr, false);
    // The same sum as for the car: 0.65 - 0.2 - 0.3 leaves the wheels 0.15 m above the ground.
    o.transform().setPositionAndRotation(position + Vector3{0, 0.65f, 0},
                                         Quaternion::euler(0, yaw, 0));
    TestCar c;
    c.root = &o;
    c.body = o.addComponent<RigidBody>();
    c.body->mass = 200;
    o.addComponent<BoxCollider>()->size = {0.4f, 0.6f, 1.8f};
    c.driver = o.addComponent<TrafficDriver>();
    auto* controller = o.addComponent<BikeController>();
    controller->maxEngineTorque = 60;
    c.controller = controller;
    for (int i = 0; i < 2; ++i) {
        GameObject& w = world.createObject("Wheel " + std::to_string(i), &o.transform());
        w.transform().setLocalPosition({0, -0.2f, i == 0 ? 0.7f : -0.7f});
        auto* wheel = w.addComponent<WheelCollider>();
        wheel->radius = 0.3f;
        wheel->mass = 8;
        (i == 0 ? controller->frontWheels : controller->backWheels).push_back(wheel);
    }
    world.release(o);
    return c;
}

} // namespace vyr::test
