#pragma once
// What the profile tests share: the test world with its in-memory profile bound as the game's
// profile, and the game's process-wide events emptied after each test.

#include "core/EventHandlers.h"
#include "core/GameConfiguration.h"
#include "core/GameConfigurationLoot.h"
#include "core/GameProfile.h"
#include "platform/engine/GameObject.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace vyr::test {

class ProfileTest : public testing::Test, public TestWorld {
protected:
    ~ProfileTest() override {
        EventHandlers::OnCashUpdated().clear();
        EventHandlers::OnPlayerChanged().clear();
        EventHandlers::OnGameTimeUpdated().clear();
        EventHandlers::OnKillsUpdatedCivilians().clear();
        EventHandlers::OnKillsUpdatedGangster().clear();
    }

    // The object the first scene of the game holds: both configuration components.
    GameObject& spawnConfiguration(const std::string& name = "Configuration") {
        GameObject& o = world.createObject(name, nullptr, false);
        o.addComponent<GameConfiguration>();
        o.addComponent<GameConfigurationLoot>();
        world.release(o);
        return o;
    }

    GameProfile::Binding binding{world};
};

} // namespace vyr::test
