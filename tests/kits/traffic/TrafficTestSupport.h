#pragma once
// What the traffic kit tests share: the test world with physics and polled input (the game's
// bindings) in frames of one fixed step, flat ground, road nodes linked into roads, and a
// 1500 kg four-wheeled car with a controller and a traffic driver.

#include "platform/engine/GameObject.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/input/Input.h"
#include "platform/kits/traffic/BikeController.h"
#include "platform/kits/traffic/CarController.h"
#include "platform/kits/traffic/PlayerDriveInput.h"
#include "platform/kits/traffic/RoadNode.h"
#include "platform/kits/traffic/TrafficDriver.h"
#include "platform/physics/RigidBody.h"
#include "support/InputPoll.h"
#include "support/PhysicsTestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vyr::test {

// The game's vehicle control state as the kit sees it, set by the tests.
class FakePlayerDriveInput : public PlayerDriveInput {
public:
    int mode = keyboardMode;
    TouchDriveControls touch;
    int activeControlMode() const override { return mode; }
    TouchDriveControls touchControls() const override { return touch; }
};

struct TestCar {
    GameObject* root = nullptr;
    RigidBody* body = nullptr;
    VehicleController* controller = nullptr;
    TrafficDriver* driver = nullptr;

    Transform& transform() const { return root->transform(); }
    // Forward speed, km/h.
    float speed() const;
};

class TrafficTest : public testing::Test, public PhysicsTestWorld {
protected:
    TrafficTest();

    // A 600 m square ground whose top face is at y = 0.
    GameObject& ground();
    GameObject& node(const std::string& name, Vector3 position, float width = 2,
                     const std::string& mode = "");
    // Links the nodes in order (and the last back to the first for a loop).
    static void link(const std::vector<GameObject*>& nodes, bool loop);
    // A car standing on its wheels at `position` (ground level), facing `yaw` degrees.
    TestCar car(Vector3 position, float yaw = 0);
    // A 200 kg two-wheeled bike with a BikeController.
    TestCar bike(Vector3 position, float yaw = 0);

    Input input;
    WorldInput poll{world, input};
};

} // namespace vyr::test
