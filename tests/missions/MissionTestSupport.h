#pragma once
// What the mission object tests share: the test world with physics and its in-memory profile bound
// as the game's, the real game manager (in a free mode, so it picks no mission and the test sets
// the mission number), a vehicle and a pedestrian that code drives into trigger volumes, and the
// lines of the log.

#include "core/CustomGameManager.h"
#include "core/GameProfile.h"
#include "platform/engine/GameObject.h"
#include "support/LogCapture.h"
#include "support/PhysicsTestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace vyr::test {

class MissionObjectsTest : public testing::Test, public PhysicsTestWorld {
protected:
    MissionObjectsTest();
    ~MissionObjectsTest() override;

    // The manager with its screens and nine end triggers, awake with the mission number set.
    CustomGameManager& manager(int mission);
    // A kinematic box moved by code, tagged as asked (1 m cube, so it enters triggers).
    GameObject& mover(const std::string& name, const std::string& tag, Vector3 position);
    // A car: a kinematic body tagged "Vehicle" with its carry point tagged "Parent" on top.
    GameObject& vehicle(Vector3 position);
    // A static sphere trigger of radius 2 m.
    GameObject& sphereTrigger(const std::string& name, Vector3 position, bool activate = true);
    // Moves an object and runs frames until the physics has seen it there.
    void place(GameObject& who, Vector3 position);
    bool logged(std::string_view line) const;
    int gameKey(std::string_view name) const;

    GameProfile::Binding binding{world};
    LogCapture captured;

    // The manager's objects, once manager() has run.
    GameObject* showHidePanel = nullptr;
    GameObject* missionHandlerPanel = nullptr;
    GameObject* congratulationScreen = nullptr;
    GameObject* missionFailedPanel = nullptr;
    GameObject* loading = nullptr;
    std::vector<GameObject*> ends;
};

} // namespace vyr::test
