// A street fighter left to beat the player kills them, and the game manager's death path runs
// once: the failure screen opens and the failure is reported once, and the fighter stops
// swinging at the body.

#include "combat/FightTestWorld.h"

#include "core/CustomGameManager.h"
#include "core/GameConfiguration.h"
#include "core/GameProfile.h"
#include "platform/ads/LocalAdsService.h"
#include "platform/kits/shooter/CharacterHealth.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vyr::test {
namespace {

class FightDeathTest : public FightTest {
protected:
    FightDeathTest() {
        AdsSettings instant;
        instant.overlays = false;
        ads = LocalAdsService::create(world, instant, ":memory:");
    }

    // A free-roaming city (mode 1) after the tutorial: its manager listens to the player's death.
    void wakeManager(GameObject& player) {
        GameConfiguration::SetIntegerGameKeyValue(GameConfiguration::gameMode, 1);
        GameConfiguration::SetIntegerGameKeyValue(GameConfiguration::tutorialLoop, 1);
        failedPanel = &world.createObject("MissionFailedPanel");
        failedPanel->setActive(false);
        GameObject& manager = world.createObject("GameManager", nullptr, false);
        auto& m = *manager.addComponent<CustomGameManager>();
        m.Player = &player;
        m.MissionFailedPanel = failedPanel;
        world.release(manager);
    }

    std::vector<std::string> events() const {
        std::vector<std::string> names;
        for (const AnalyticsRecord& r : ads->analytics())
            if (r.call == "recordEvent")
                names.push_back(nlohmann::json::parse(r.args)["name"].get<std::string>());
        return names;
    }

    GameProfile::Binding binding{world};
    std::unique_ptr<LocalAdsService> ads;
    GameObject* failedPanel = nullptr;
};

TEST_F(FightDeathTest, RepeatedBlowsKillThePlayerAndTheDeathPathRunsOnce) {
    CustomGameManager::currentMissionNumber = 0;
    GameObject& player = playerInFront(0.9f);
    const CharacterHealth& health = *player.getComponent<CharacterHealth>();
    wakeManager(player);
    fighter();

    ASSERT_TRUE(runUntil([&] { return health.isDead(); }, 30)) << "the fighter never killed";
    // Ten blows of 10 take the 100 points; the tenth kills.
    EXPECT_EQ(captured.countExact("Player Detected", log::Level::Info), 10);
    const long swingsAtDeath = swingsStarted();
    EXPECT_FALSE(failedPanel->activeSelf()) << "the failure screen opens 3 s after the death";

    seconds(6);
    EXPECT_EQ(captured.countExact("PlayerDead", log::Level::Info), 1);
    EXPECT_TRUE(failedPanel->activeSelf());
    const std::vector<std::string> reported = events();
    EXPECT_EQ(std::count(reported.begin(), reported.end(), "lvlfl_1"), 1);
    EXPECT_EQ(swingsStarted(), swingsAtDeath) << "the fighter beats a dead player";
}

} // namespace
} // namespace vyr::test
