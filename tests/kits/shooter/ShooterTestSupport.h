#pragma once
// What the shooter kit tests share: the test world with physics and polled input (the game's
// bindings), flat ground, kit characters built in code, a stand-in for the game's control state
// and a component that writes down the shots reported to it.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/kits/shooter/ProjectileHitReceiver.h"
#include "platform/kits/shooter/ShooterControls.h"
#include "support/InputPoll.h"
#include "support/PhysicsTestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vyr::test {

// The game's control state as the kit sees it.
class FakeControls : public ShooterControls {
public:
    int mode = keyboardMode;
    bool jump = false; // the HUD's jump button was pressed
    int activeControlMode() const override { return mode; }
    bool takeJumpRequest() override {
        const bool pressed = jump;
        jump = false;
        return pressed;
    }
};

// Writes down every shot reaction it is asked for.
class ShotRecorder : public Component, public ProjectileHitReceiver {
public:
    int basesDestroyed = 0;
    std::vector<int> bulletDamage;
    std::vector<Vector3> bulletDirections;
    void destroyEnemyBase() override { ++basesDestroyed; }
    void OnBulletEffect(int dmg, Vector3 dir) override {
        bulletDamage.push_back(dmg);
        bulletDirections.push_back(dir);
    }
};

class ShooterTest : public testing::Test, public PhysicsTestWorld {
protected:
    ShooterTest();

    // Static ground whose top face is at y = 0, 200 m wide.
    GameObject& ground();
    // A static box of scenery.
    GameObject& wall(const std::string& name, Vector3 position, Vector3 size);
    // A standing character: capsule of radius 0.4 m and height 1.8 m with health.
    GameObject& character(const std::string& name, Vector3 feet);
    // A character the player steers: movement, weapons and input.
    GameObject& player(Vector3 feet);
    // Forces a named axis as a script would.
    void setAxis(const std::string& axis, float value);
    // Loads a template from JSON text (every component type of the game is registered).
    const Template* makeTemplate(const std::string& name, const std::string& json);

    Input input;
    WorldInput poll{world, input};
    FakeControls controls;
};

} // namespace vyr::test
