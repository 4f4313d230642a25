#pragma once
// What the profile tests share: a world on the virtual clock with an in-memory profile bound as
// the game's profile, and the game's process-wide events emptied after each test.

#include "core/EventHandlers.h"
#include "core/GameConfiguration.h"
#include "core/GameConfigurationLoot.h"
#include "core/GameProfile.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/prefs/MemoryPrefs.h"

#include <gtest/gtest.h>

#include <string>

namespace vyr::test {

inline constexpr double kFrame = 1.0 / 60;

class ProfileTest : public testing::Test {
protected:
    ProfileTest() { world.services().set<Prefs>(&prefs); }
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

    // Declared in this order so the world ends before the profile it writes to.
    MemoryPrefs prefs;
    World world;
    GameProfile::Binding binding{world};
};

} // namespace vyr::test
