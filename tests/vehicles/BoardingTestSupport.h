#pragma once
// What the boarding tests share: the test world with physics, animation, audio and polled input
// (the game's bindings) and the project's tags and layers, the real player template carrying the
// boarding component, the city's control state and population manager with both cameras, and
// small vehicles built in code (car, tank, helicopter, bike) with a handle, door and seat.

#include "core/GameProfile.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "support/InputPoll.h"
#include "support/LogCapture.h"
#include "support/PhysicsTestWorld.h"
#include "vehicles/HelicopterControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vyr {
class AIContoller;
class AnimationSystem;
class AudioSystem;
class AudioSource;
class BoxCollider;
class CarComponents;
class CustomGameManager;
class DriveVehicle;
class GameControl;
class ThirdPersonCamera;
class VehicleCamera;
} // namespace vyr

namespace vyr::test {

// The arcade helicopter as boarding sees it: writes down what it is told.
class TestHelicopter : public Component, public HelicopterControl {
public:
    bool active = false;
    int activations = 0; // times it was switched on
    void setActiveControl(bool on) override {
        if (on && !active)
            ++activations;
        active = on;
    }
    void setButtonMovement(bool) override {}
};

// TankOnHandle: a tank whose vehicle components sit on its handle, not its root (the only
// way into the tank sequence).
enum class VehicleKind { Car, Tank, TankOnHandle, Helicopter, Bike };

// A vehicle built in code: its root and the parts boarding uses.
struct TestVehicle {
    GameObject* root = nullptr;
    GameObject* handle = nullptr; // the trigger the character stands in
    Transform* door = nullptr;
    Transform* seat = nullptr;
    GameObject* driver = nullptr; // the traffic driver (cars and bikes)
    AudioSource* openSound = nullptr;
    AudioSource* closeSound = nullptr;
    TestHelicopter* helicopter = nullptr;
};

class BoardingTest : public testing::Test, public PhysicsTestWorld {
protected:
    BoardingTest();
    ~BoardingTest() override;

    // The city's control state with its two get-in buttons (hidden).
    GameControl& control(int mode);
    // The population manager with the on-foot camera and the (disabled) vehicle camera.
    AIContoller& population();
    // The game manager in a free mode (it leaves the mission number alone) with the tank
    // controls (hidden) and `missions` mission givers (inactive, each with a map marker and a
    // hidden first child); an in-memory profile behind it.
    CustomGameManager& gameManager(int missions = 0);
    // The ShooterPlayer template at `feet`, with the boarding component wired to its parts.
    DriveVehicle& player(Vector3 feet = {0, 0, 0});
    // A parked vehicle facing +z with its handle `handleTag`-tagged 1.5 m to its left.
    TestVehicle vehicle(VehicleKind kind, Vector3 position, const std::string& handleTag,
                        bool withDriver = true);
    // Static ground whose top face is at y = 0.
    GameObject& ground();
    // A template from assets/templates.
    GameObject& place(const std::string& name, Vector3 position, float yaw = 0);

    void holdF(bool held);
    bool warned(const std::string& part) const;

    Input input;
    WorldInput poll{world, input};
    std::unique_ptr<AnimationSystem> animation;
    std::unique_ptr<AudioSystem> audio;
    LogCapture captured;
    std::unique_ptr<GameProfile::Binding> profile;

    CustomGameManager* game = nullptr;
    GameObject* tankPad = nullptr;
    GameObject* tankFireButton = nullptr;
    std::vector<GameObject*> missionGivers;
    GameControl* controlState = nullptr;
    GameObject* getInButton = nullptr;
    GameObject* missionButton = nullptr;
    AIContoller* populationManager = nullptr;
    ThirdPersonCamera* playerCamera = nullptr;
    VehicleCamera* vehicleCamera = nullptr;
    DriveVehicle* boarding = nullptr;
};

// Yaw of a transform's local rotation, degrees in (-180, 180].
float localYaw(const Transform& t);

} // namespace vyr::test
