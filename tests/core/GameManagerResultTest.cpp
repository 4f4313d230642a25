// How a mission ends: completion (progress, unlock, reward, success screen, one event) after
// the two-second wait, and failure (killed, arrested, drowned) with its screen and a single
// failure report per scene.

#include "core/GameManagerTestSupport.h"

#include "core/GameplayHud.h"
#include "core/ScreenFadeIn.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

namespace vyr::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

class FakeHud final : public GameplayHud {
public:
    // The text is copied into a string because the view may not outlive the call.
    void setFailureDetails(std::string_view text) override { details = text; }
    std::string details;
};

// A component as well as a ScreenFadeIn, so it can sit on the manager's fadeKesh object and be
// found there through the interface.
class FakeFader final : public Component, public ScreenFadeIn {
public:
    void fadeIn() override { ++fades; }
    int fades = 0;
};

// The values after completion follow from those before: N_Level goes up by one, the selected level
// becomes the old N_Level, and the unlocked key is "m" followed by the old N_Level plus 2. The
// reward and the event follow the mission played instead.
struct CompletionCase {
    const char* name;
    int nextLevel; // game key "N_Level" before
    int mission;   // the mission played (game key "levelSlctd" at wake)
    int cash;      // game key "cash" before
    int nextLevelAfter;
    int selectedAfter;
    const char* unlocked; // the game key set to 1
    int cashAfter;        // the mission's reward is 100 × (mission + 1)
    const char* event;
};

// In the second row progress (3) and mission (6) differ on purpose, to show which value uses
// which. N_Level becomes 4, the selection 3 and the unlock "m5", while cash is 50 + 100 × 7 = 750
// and the event is "lvlcp_7".
const CompletionCase completionCases[] = {
    {.name = "FromAFreshProfile",
     .nextLevel = 0,
     .mission = 0,
     .cash = 0,
     .nextLevelAfter = 1,
     .selectedAfter = 0,
     .unlocked = "m2",
     .cashAfter = 100,
     .event = "lvlcp_1"},
    {.name = "CountsProgressWhicheverMissionWasPlayed",
     .nextLevel = 3,
     .mission = 6,
     .cash = 50,
     .nextLevelAfter = 4,
     .selectedAfter = 3,
     .unlocked = "m5",
     .cashAfter = 750,
     .event = "lvlcp_7"},
};

class Completion : public GameManagerTest, public testing::WithParamInterface<CompletionCase> {};

TEST_P(Completion, AdvancesUnlocksRewardsAndShowsTheSuccessScreenTwoSecondsLater) {
    const CompletionCase& c = GetParam();
    setGameKey("N_Level", c.nextLevel);
    setGameKey("levelSlctd", c.mission);
    setGameKey("cash", c.cash);
    setGameKey("Tutorial_Loop", 1);
    CustomGameManager& m = wakeCity();

    m.Wait();
    seconds(1.95);
    EXPECT_FALSE(city.congratulationScreen->activeSelf()) << "completed before two seconds";
    EXPECT_EQ(gameKey("N_Level"), c.nextLevel);
    seconds(0.1);

    EXPECT_EQ(gameKey("N_Level"), c.nextLevelAfter);
    EXPECT_EQ(gameKey("levelSlctd"), c.selectedAfter);
    EXPECT_EQ(gameKey(c.unlocked), 1);
    EXPECT_TRUE(logged(c.unlocked));
    EXPECT_EQ(gameKey("cash"), c.cashAfter);
    EXPECT_EQ(m.MissionReward->text, fmt::format("${}", 100 * (c.mission + 1)));
    EXPECT_TRUE(city.congratulationScreen->activeSelf());
    EXPECT_FALSE(city.camera->getComponent<Camera>()->enabled());
    EXPECT_TRUE(city.uiCamera->activeSelf());
    EXPECT_FALSE(city.ui->activeSelf());
    EXPECT_TRUE(city.ply->activeSelf());
    EXPECT_FALSE(city.plyf->activeSelf());
    for (const Ref<GameObject>* scope : {&m.Scope1, &m.Scope2, &m.Scope3, &m.Scope4})
        EXPECT_FALSE((*scope)->activeSelf());
    EXPECT_FALSE(city.pointer->canShowTarget);
    EXPECT_THAT(events(), ElementsAre(fmt::format("lvlstart_{}", c.mission + 1), c.event));
    EXPECT_THAT(interstitialMoments(), ElementsAre("complete"));
    EXPECT_EQ(adsCalls("hideBanner"), 1);
}

INSTANTIATE_TEST_SUITE_P(GameManager, Completion, testing::ValuesIn(completionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// left is enemies minus kills. Completion depends on the count landing on zero on the way, not on
// where it ends: 1 enemy and 3 kills pass through 0, −1 and −2 and complete, while 0 enemies and 1
// kill go straight to −1 and do not.
struct KillCase {
    const char* name;
    int enemies; // the mission point's enemyCount
    int kills;
    int left;
    bool completes;
};

const KillCase killCases[] = {
    {.name = "TheLastKillCompletes", .enemies = 2, .kills = 2, .left = 0, .completes = true},
    {.name = "EnemiesLeftDoNotComplete", .enemies = 3, .kills = 2, .left = 1, .completes = false},
    {.name = "BelowZeroNeverCompletes", .enemies = 0, .kills = 1, .left = -1, .completes = false},
    {.name = "KillsPastTheLastCompleteOnce",
     .enemies = 1,
     .kills = 3,
     .left = -2,
     .completes = true},
};

class EnemyKilled : public GameManagerTest, public testing::WithParamInterface<KillCase> {};

TEST_P(EnemyKilled, CountsTheMissionPointDownAndCompletesAtExactlyZero) {
    const KillCase& c = GetParam();
    setGameKey("Tutorial_Loop", 1);
    setGameKey("levelSlctd", 1);
    CustomGameManager& m = wakeCity();
    MissionPoint* point = MissionPoint::instance.get();
    ASSERT_NE(point, nullptr);
    point->enemyCount = c.enemies;

    for (int i = 0; i < c.kills; ++i)
        m.EnemyKilled();
    EXPECT_EQ(point->enemyCount, c.left);
    EXPECT_TRUE(logged(fmt::format("enemy lf= {}", c.left)));
    seconds(5);
    EXPECT_EQ(city.congratulationScreen->activeSelf(), c.completes);
    EXPECT_EQ(gameKey("N_Level"), c.completes ? 1 : 0) << "completed more than once";
}

INSTANTIATE_TEST_SUITE_P(GameManager, EnemyKilled, testing::ValuesIn(killCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerTest, EnemyKilledWithoutAMissionPointDoesNothing) {
    setGameKey("modeSlctd", 1);
    CustomGameManager& m = wakeCity();
    ASSERT_EQ(MissionPoint::instance.get(), nullptr);
    m.EnemyKilled();
    seconds(3);
    EXPECT_FALSE(city.congratulationScreen->activeSelf());
}

TEST_F(GameManagerTest, ThePauseHoldsTheCompletionWait) {
    setGameKey("Tutorial_Loop", 1);
    CustomGameManager& m = wakeCity();
    m.Wait();
    seconds(1);
    m.Pause();
    seconds(5);
    EXPECT_FALSE(city.congratulationScreen->activeSelf());
    m.Resume();
    seconds(1.1);
    EXPECT_TRUE(city.congratulationScreen->activeSelf());
}

struct FailureCase {
    const char* name;
    bool inWater;
    bool atOnce;
    const char* details; // the HUD's failure details afterwards
};

const FailureCase failureCases[] = {
    {.name = "InTheWaterTheScreenOpensAtOnce",
     .inWater = true,
     .atOnce = true,
     .details = "Swim with the fishes..."},
    {.name = "OtherwiseItOpensThreeSecondsLater", .inWater = false, .atOnce = false, .details = ""},
};

class GameOver : public GameManagerTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(GameOver, ClearsThePointerAndOpensTheFailureScreen) {
    const FailureCase& c = GetParam();
    FakeHud hud;
    world.services().set<GameplayHud>(&hud);
    setGameKey("Tutorial_Loop", 1);
    setGameKey("levelSlctd", 2);
    CustomGameManager& m = wakeCity();
    ASSERT_TRUE(city.pointer->canShowTarget);

    m.GameOverFunction(c.inWater);
    EXPECT_FALSE(city.pointer->canShowTarget);
    EXPECT_EQ(city.pointer->target.get(), nullptr);
    EXPECT_EQ(hud.details, c.details);
    EXPECT_EQ(city.missionFailedPanel->activeSelf(), c.atOnce);
    seconds(2.9);
    EXPECT_EQ(city.missionFailedPanel->activeSelf(), c.atOnce);
    seconds(0.2);
    EXPECT_TRUE(city.missionFailedPanel->activeSelf());
    EXPECT_TRUE(city.plyf->activeSelf());
    EXPECT_FALSE(city.ply->activeSelf());
    EXPECT_FALSE(city.ui->activeSelf());
    EXPECT_TRUE(city.uiCamera->activeSelf());
    EXPECT_FALSE(city.camera->getComponent<Camera>()->enabled());
    EXPECT_TRUE(m.called);
    EXPECT_THAT(events(), ElementsAre("lvlstart_3", "lvlfl_3"));
    EXPECT_THAT(interstitialMoments(), ElementsAre("fail"));
    world.services().set<GameplayHud>(nullptr);
}

INSTANTIATE_TEST_SUITE_P(GameManager, GameOver, testing::ValuesIn(failureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerTest, ADrowningWithoutAHudStillOpensTheFailureScreen) {
    CustomGameManager& m = wakeCity();
    // No GameplayHud is registered here, so the drowning text has nowhere to go; that must not
    // stop the screen from opening.
    m.GameOverFunction(true);
    EXPECT_TRUE(city.missionFailedPanel->activeSelf());
}

TEST_F(GameManagerTest, AnArrestFadesTheScreenAndOpensTheFailureScreenThreeSecondsLater) {
    FakeFader* fader = nullptr;
    CustomGameManager& m = wakeCity(
        [&](CustomGameManager& manager) { fader = manager.fadeKesh->addComponent<FakeFader>(); });
    m.GameOverArrested();
    EXPECT_EQ(fader->fades, 1);
    EXPECT_FALSE(city.missionFailedPanel->activeSelf());
    seconds(3.05);
    EXPECT_TRUE(city.missionFailedPanel->activeSelf());
}

// Arrested after being killed: the screen opens again, the failure is reported once.
TEST_F(GameManagerTest, TwoFailuresInOneSceneAreReportedOnce) {
    setGameKey("levelSlctd", 4);
    CustomGameManager& m = wakeCity();
    m.GameOverFunction(false);
    seconds(3.1);
    ASSERT_TRUE(city.missionFailedPanel->activeSelf());
    city.missionFailedPanel->setActive(false);
    m.GameOverArrested();
    seconds(3.1);

    EXPECT_TRUE(city.missionFailedPanel->activeSelf()) << "the second failure opened nothing";
    EXPECT_THAT(events(), ElementsAre("lvlstart_5", "lvlfl_5"));
    EXPECT_THAT(interstitialMoments(), ElementsAre("fail"));
    EXPECT_EQ(adsCalls("hideBanner"), 1);
}

// The level events count from 1, the restart event from 0.
TEST_F(GameManagerTest, MissionFourStartsAndCompletesAsFiveAndRestartsAsFour) {
    setGameKey("levelSlctd", 4);
    CustomGameManager& m = wakeCity();
    // Called directly, this completes the mission at once, without the two-second wait that Wait
    // puts before it.
    m.MissionCompletedFunction();
    // Completion has just overwritten the stored "levelSlctd" with the old N_Level, 0 here. The
    // restart event still says 4, so it must come from the mission number remembered since the
    // wake, not from the saved key.
    m.Restart();
    EXPECT_THAT(events(), ElementsAre("lvlstart_5", "lvlcp_5", "lvlrestart_4"));
    EXPECT_THAT(interstitialMoments(), ElementsAre("complete", "replay"));
}

TEST_F(GameManagerTest, AMissionWithoutACashEntryCompletesWithoutAReward) {
    setGameKey("levelSlctd", 7);
    setGameKey("cash", 20);
    CustomGameManager& m =
        wakeCity([](CustomGameManager& manager) { manager.MissionCash.resize(3); });
    m.MissionCompletedFunction();
    EXPECT_EQ(gameKey("cash"), 20);
    EXPECT_EQ(gameKey("N_Level"), 1);
    EXPECT_TRUE(city.congratulationScreen->activeSelf());
    EXPECT_THAT(events(), Contains("lvlcp_8"));
}

TEST_F(GameManagerTest, WithoutTheAdsServiceMissionsRunAndNothingIsRecorded) {
    withoutAds();
    setGameKey("Tutorial_Loop", 1);
    setGameKey("levelSlctd", 3);
    CustomGameManager& m = wakeCity();
    EXPECT_EQ(CustomGameManager::currentMissionNumber, 3);
    m.AcceptButton();
    m.Pause();
    m.Resume();
    m.Wait();
    seconds(2.1);
    EXPECT_TRUE(city.congratulationScreen->activeSelf());
    m.GameOverFunction(true);
    EXPECT_TRUE(m.called);
    m.Restart();
    seconds(4);
    EXPECT_THAT(events(), IsEmpty());
    EXPECT_EQ(world.scenes().activeSceneName(), "Gameplay");
}

} // namespace
} // namespace vyr::test
