#pragma once
// What the tests of the city's people share: a physics world with a flat 80 m square of ground
// baked into a navigation mesh, the project's templates, the population manager and the game
// manager (whose fallMoney is the shipped money pick-up), and the things that hurt people: a
// fist, a bullet and a car.

#include "combat/AICharacterControl.h"
#include "combat/AIContoller.h"
#include "core/CustomGameManager.h"
#include "core/GameProfile.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/nav/NavMesh.h"
#include "support/LogCapture.h"
#include "support/PhysicsTestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vyr {
class MeleeHitBox;
} // namespace vyr

namespace vyr::test {

class PeopleTest : public testing::Test, public PhysicsTestWorld {
protected:
    // The live counts the population manager starts each test with.
    static constexpr int humansAtStart = 4;

    PeopleTest();
    ~PeopleTest() override;

    GameObject* place(const std::string& templateName, Vector3 position, float yaw = 0);
    // A pedestrian of the shipped template, standing still where it is placed (its agent holds).
    AICharacterControl& standingPedestrian(Vector3 position, float yaw = 0);

    // A player's fist: a hit box tagged "Ignore Ragdoll" dealing `damagePercentage`, switched off.
    MeleeHitBox& fist(float damagePercentage);
    // One blow: the fist switched on just in front of the target's chest for one physics step.
    void blow(MeleeHitBox& box, const GameObject& target);
    // A 1200 kg box tagged "Vehicle" sliding without gravity or drag at `velocity`.
    GameObject& car(Vector3 position, Vector3 velocity);

    // Every active object whose name starts with `prefix`.
    std::vector<GameObject*> named(const std::string& prefix) const;

    NavMesh nav{world};
    AnimationSystem animation{world};
    AudioSystem audio{world, false};
    GameProfile::Binding binding{world};
    LogCapture captured;
    AIContoller* population = nullptr;
    CustomGameManager* manager = nullptr;
};

} // namespace vyr::test
