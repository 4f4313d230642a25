// Pausing and leaving the city: the time scale, the panels, the ads moments and events, and the
// scene each button loads; and a manager configured by scene data as the designers write it.

#include "core/GameManagerTestSupport.h"

#include "core/LootBoxVideoScreen.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/kits/shooter/ShooterEnemy.h"

#include <gmock/gmock.h>

#include <functional>

namespace vyr::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The button is a pointer to a member function, so one test body can press any of the four. Apart
// from scene, the fields describe the state straight after the press, before the frame that
// changes scenes.
struct LeaveCase {
    const char* name;
    void (CustomGameManager::*leave)();
    const char* scene; // the scene running after the frame
    bool showsLoading; // the loading overlay went up first
    bool resumesTime;  // from the pause back to time scale 1
    std::vector<std::string> moments;
    std::vector<std::string> events; // after the wake's "lvlstart_3"
    int hideBanner;
};

// Decline and NextMission leave the time scale at 0, while Restart and HOme put it back to 1.
// Mission 2 is "lvlstart_3" in the level events but "lvlrestart_2" on restart, because the restart
// event is not shifted by one.
const LeaveCase leaveCases[] = {
    {.name = "DeclineGoesToTheMenu",
     .leave = &CustomGameManager::Decline,
     .scene = "MainMenu",
     .showsLoading = false,
     .resumesTime = false,
     .moments = {},
     .events = {},
     .hideBanner = 0},
    {.name = "NextMissionLoadsBuildIndexOne",
     .leave = &CustomGameManager::NextMission,
     .scene = "Gameplay",
     .showsLoading = false,
     .resumesTime = false,
     .moments = {"next"},
     .events = {},
     .hideBanner = 1},
    {.name = "RestartReloadsTheCity",
     .leave = &CustomGameManager::Restart,
     .scene = "Gameplay",
     .showsLoading = true,
     .resumesTime = true,
     .moments = {"replay"},
     .events = {"lvlrestart_2"},
     .hideBanner = 0},
    {.name = "HomeGoesToTheMenu",
     .leave = &CustomGameManager::HOme,
     .scene = "MainMenu",
     .showsLoading = true,
     .resumesTime = true,
     .moments = {"home"},
     .events = {"mm_game"},
     .hideBanner = 0},
};

class Leaving : public GameManagerTest, public testing::WithParamInterface<LeaveCase> {};

TEST_P(Leaving, LoadsItsSceneAtTheEndOfTheFrame) {
    const LeaveCase& c = GetParam();
    setGameKey("levelSlctd", 2);
    CustomGameManager& m = wakeCity();
    world.time().setTimeScale(0);
    GameObject* loading = city.loading;

    (m.*c.leave)();
    EXPECT_EQ(loading->activeSelf(), c.showsLoading);
    EXPECT_EQ(world.time().timeScale(), c.resumesTime ? 1.0f : 0.0f);
    EXPECT_EQ(interstitialMoments(), c.moments);
    std::vector<std::string> expected{"lvlstart_3"};
    expected.insert(expected.end(), c.events.begin(), c.events.end());
    EXPECT_EQ(events(), expected);
    EXPECT_EQ(adsCalls("hideBanner"), c.hideBanner);

    frames(1);
    EXPECT_EQ(world.scenes().activeSceneName(), c.scene);
    EXPECT_NE(world.find(std::string(c.scene) + "Root"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(GameManager, Leaving, testing::ValuesIn(leaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerTest, PauseStopsTimeAndShowsThePanelUntilResume) {
    CustomGameManager& m = wakeCity();
    m.Pause();
    EXPECT_TRUE(logged("pause"));
    EXPECT_EQ(world.time().timeScale(), 0.0f);
    EXPECT_TRUE(city.pausePanel->activeSelf());
    EXPECT_THAT(interstitialMoments(), ElementsAre("pause"));
    EXPECT_THAT(events(), ElementsAre("lvlstart_1", "game_pause"));

    m.Resume();
    EXPECT_EQ(world.time().timeScale(), 1.0f);
    EXPECT_FALSE(city.pausePanel->activeSelf());
}

TEST_F(GameManagerTest, WithoutTheAdsServiceTheButtonsStillWork) {
    withoutAds();
    CustomGameManager& m = wakeCity();
    m.Pause();
    EXPECT_EQ(world.time().timeScale(), 0.0f);
    m.HOme();
    EXPECT_EQ(world.time().timeScale(), 1.0f);
    frames(1);
    EXPECT_EQ(world.scenes().activeSceneName(), "MainMenu");
}

// A world that ends runs no callbacks; its manager must not stay behind on the game-wide events.
TEST_F(GameManagerTest, AManagerOfAnEndedWorldHearsNoMoreEvents) {
    // The events are static and may already have listeners, so the test compares with these
    // starting counts instead of expecting zero.
    const size_t enemyListeners = ShooterEnemy::anyEnemyDied().subscriberCount();
    const size_t boxListeners = LootBoxVideoScreen::OpenBoxButton().subscriberCount();
    {
        World other;
        GameObject& o = other.createObject("Manager");
        o.addComponent<CustomGameManager>();
        // Proves that the manager did subscribe; without this, the equal counts after the block
        // would also hold for one that never listened.
        EXPECT_EQ(ShooterEnemy::anyEnemyDied().subscriberCount(), enemyListeners + 1);
    }
    // The other world has gone out of scope by now. Since no disable or destroy callback ran, the
    // subscriptions must have ended with the manager object itself.
    EXPECT_EQ(ShooterEnemy::anyEnemyDied().subscriberCount(), enemyListeners);
    EXPECT_EQ(LootBoxVideoScreen::OpenBoxButton().subscriberCount(), boxListeners);
}

// Objects are named by slash-separated paths, and the same two givers fill several lists. Entry 1
// of each list belongs to mission 1. "called" and "modeNum" carry values that the loaded manager
// must not end up with.
constexpr const char* configuredCity = R"({"name": "Gameplay", "objects": [
  {"name": "GameplayRoot"},
  {"name": "Player", "tag": "Player", "components": [{"type": "CharacterHealth"}]},
  {"name": "Groups", "children": [{"name": "Missions"}, {"name": "Every"}, {"name": "Free"}]},
  {"name": "Givers", "children": [
    {"name": "Giver0", "active": false, "components": [{"type": "MissionPoint"}],
     "children": [{"name": "Marker"}]},
    {"name": "Giver1", "active": false, "components": [{"type": "MissionPoint"}],
     "children": [{"name": "Marker"}]}]},
  {"name": "Spawns", "children": [{"name": "Spawn0", "position": [1, 2, 3]},
                                  {"name": "Spawn1", "position": [4, 5, 6]}]},
  {"name": "GameManager", "components": [{"type": "CustomGameManager",
    "modes": ["Groups/Missions", "Groups/Every", "Groups/Free"],
    "Player": "Player",
    "MissionObjects": ["Givers/Giver0", "Givers/Giver1"],
    "MissionStartObject": ["Givers/Giver0", "Givers/Giver1"],
    "MissionDisableObjects": [null, null],
    "SpawnPoint": ["Spawns/Spawn0", "Spawns/Spawn1"],
    "missionPoints": ["Givers/Giver0", "Givers/Giver1"],
    "MissionCash": [250, 500],
    "called": true,
    "modeNum": 3}]}
]})";

TEST_F(GameManagerTest, ASceneConfiguresTheManagerByItsFieldNames) {
    assets.write("scenes/Gameplay.json", configuredCity);
    setGameKey("levelSlctd", 1);
    setGameKey("Tutorial_Loop", 1);
    std::string error;
    ASSERT_TRUE(world.scenes().loadSceneNow("gameplay", error)) << error;
    frames(1);

    CustomGameManager* m = CustomGameManager::Instance.get();
    ASSERT_NE(m, nullptr);
    EXPECT_THAT(m->MissionCash, ElementsAre(250, 500));
    EXPECT_EQ(m->modeNum, 0) << "the mode comes from the profile";
    EXPECT_FALSE(m->called) << "a new scene reports its failure again";
    EXPECT_EQ(m->missionPoints[1].get(), world.find("Givers/Giver1")->getComponent<MissionPoint>());
    EXPECT_EQ(world.find("Player")->transform().position(), (Vector3{4, 5, 6}));
    EXPECT_TRUE(world.find("Givers/Giver1")->activeSelf());
    EXPECT_FALSE(world.find("Groups/Free")->activeSelf());

    world.find("Player")->getComponent<CharacterHealth>()->TakeDamage(1000);
    EXPECT_TRUE(logged("PlayerDead"));
}

} // namespace
} // namespace vyr::test
