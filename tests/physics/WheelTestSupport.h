#pragma once
// What the wheel tests share: the test world with physics, stepped in frames of one fixed step, a
// large ground box (optionally tilted), and a four-wheeled car of 1500 kg whose wheels the tests
// drive, steer and brake.

#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"
#include "support/PhysicsTestWorld.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace vyr::test {

struct TestCar {
    RigidBody* body = nullptr;
    std::array<WheelCollider*, 4> wheels{}; // front left, front right, rear left, rear right

    GameObject& object() const { return body->gameObject(); }
    void setMotor(float torque) const {
        for (WheelCollider* w : wheels)
            w->motorTorque = torque;
    }
    void setBrake(float torque) const {
        for (WheelCollider* w : wheels)
            w->brakeTorque = torque;
    }
    void setSteer(float degrees) const {
        wheels[0]->steerAngle = degrees;
        wheels[1]->steerAngle = degrees;
    }
    // Forward speed, m/s.
    float speed() const { return Vector3::dot(body->velocity(), object().transform().forward()); }
};

class WheelTest : public testing::Test, public PhysicsTestWorld {
protected:
    static constexpr float wheelRadius = 0.35f;

    WheelTest() { frameTime = fixedStep(); }

    // A 200 m square ground whose top face passes through the origin, tilted about x.
    GameObject& ground(float tiltDegrees = 0) {
        GameObject& g = world.createObject("Ground");
        g.transform().setRotation(Quaternion::euler(tiltDegrees, 0, 0));
        auto* box = g.addComponent<BoxCollider>();
        box->size = {200, 2, 200};
        box->center = {0, -1, 0};
        return g;
    }

    // A car whose body centre stands at `position`, facing the rotation's forward.
    TestCar car(Vector3 position, Quaternion rotation = Quaternion::identity()) {
        GameObject& o = world.createObject("Car", nullptr, false);
        o.transform().setPositionAndRotation(position, rotation);
        TestCar c;
        c.body = o.addComponent<RigidBody>();
        c.body->mass = 1500;
        o.addComponent<BoxCollider>()->size = {1.8f, 0.8f, 4};
        const Vector3 mounts[4] = {
            {-0.8f, -0.2f, 1.4f}, {0.8f, -0.2f, 1.4f}, {-0.8f, -0.2f, -1.4f}, {0.8f, -0.2f, -1.4f}};
        for (int i = 0; i < 4; ++i) {
            GameObject& w = world.createObject("Wheel " + std::to_string(i), &o.transform());
            w.transform().setLocalPosition(mounts[i]);
            c.wheels[size_t(i)] = w.addComponent<WheelCollider>();
            c.wheels[size_t(i)]->radius = wheelRadius;
        }
        world.release(o);
        return c;
    }

    // A car dropped onto flat ground, settled on its springs.
    TestCar settledCar() {
        ground();
        TestCar c = car({0, 0.8f, 0});
        seconds(1.5f);
        return c;
    }
};

} // namespace vyr::test
