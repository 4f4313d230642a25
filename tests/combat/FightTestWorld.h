#pragma once
// The street fights' test ground: physics, animators and the game's types on flat ground, the
// project's tags, layers and templates, and the city's own street fighter (its shipped template).

#include "platform/anim/AnimationSystem.h"
#include "platform/engine/GameObject.h"
#include "support/LogCapture.h"
#include "support/PhysicsTestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace vyr::test {

class FightTest : public testing::Test, public PhysicsTestWorld {
protected:
    FightTest();

    // A copy of a template at `feet`, turned `yaw` degrees about the vertical.
    GameObject& place(const std::string& templateName, Vector3 feet, float yaw = 0);
    // The fighter at the origin, facing +z.
    GameObject& fighter();
    // The shipped player standing `distance` metres in front of the fighter.
    GameObject& playerInFront(float distance);
    // A fighter's hit collider by its child's name ("Left Fist", "Right Fist", "Right Foot").
    static bool hitColliderOn(GameObject& fighter, const std::string& child);
    // Blows started and ended so far, from the fighter's log lines.
    long swingsStarted() const;
    long swingsEnded() const;

    AnimationSystem animation{world};
    LogCapture captured;
};

} // namespace vyr::test
