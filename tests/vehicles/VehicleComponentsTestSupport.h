#pragma once
// What the per-vehicle component tests share: the test world with physics, animation, audio and
// tweens, the project's tags, layers and templates, its in-memory profile bound as the game's, the
// log lines of the run, and small vehicles built in code.

#include "core/GameProfile.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "support/LogCapture.h"
#include "support/PhysicsTestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace vyr {
class AudioSource;
class BikeComponents;
class CarComponents;
} // namespace vyr

namespace vyr::test {

// A car built in code, held under a folder object: handle, door, seat and a traffic driver with
// the traffic driver's animator and a voice.
struct ComponentCar {
    GameObject* root = nullptr;
    CarComponents* car = nullptr;
    GameObject* driver = nullptr;
    AudioSource* voice = nullptr;
    Transform* handle = nullptr;
    Transform* door = nullptr;
    Transform* seat = nullptr;
};

struct ComponentBike {
    GameObject* root = nullptr;
    BikeComponents* bike = nullptr;
    GameObject* rider = nullptr;
    AudioSource* voice = nullptr;
    Transform* seat = nullptr;
};

class VehicleComponentsTest : public testing::Test, public PhysicsTestWorld {
protected:
    VehicleComponentsTest();
    ~VehicleComponentsTest() override;

    // Not yet awake: the test finishes the set-up, then calls wake().
    ComponentCar buildCar(Vector3 position = {});
    ComponentBike buildBike(Vector3 position = {});
    void wake(GameObject& root) { world.release(root); }
    GameObject* place(const std::string& templateName, Vector3 position, float yaw = 0);
    // A 1 m kinematic box that code moves into triggers.
    GameObject& mover(const std::string& name, const std::string& tag, Vector3 position);
    // A static 2 m box trigger.
    GameObject& trigger(const std::string& name, const std::string& tag, Vector3 position);

    float now() const { return world.time().time(); }

    static AudioClipPtr clip(float seconds) { return AudioClip::tone("tone", 440, seconds); }

    AnimationSystem animation{world};
    AudioSystem audio{world, false};
    Tweener tweener{world};
    GameProfile::Binding binding{world};
    LogCapture captured;
};

} // namespace vyr::test
