// What reaches the manager from outside its own buttons: the player's death (in and after the
// tutorial), the shooter kit's enemy deaths, the loot box's request for a video, and the store's
// weapon hand-over.

#include "core/GameManagerTestSupport.h"

#include "core/EventHandlers.h"
#include "core/LootBoxVideoScreen.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/kits/shooter/ShooterEnemy.h"
#include "platform/kits/shooter/ShooterWeapon.h"
#include "platform/ui/Text.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <functional>

namespace vyr::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The rows differ in one stored key. The flag is checked both ways: the failed panel must match
// failsTheMission and the tutorial panel must be its opposite, so exactly one of the two may be
// showing at the end.
struct DeathCase {
    const char* name;
    int tutorialOver; // game key "Tutorial_Loop"
    bool failsTheMission;
};

const DeathCase deathCases[] = {
    {.name = "DuringTheTutorialRepeatsTheStepMessage", .tutorialOver = 0, .failsTheMission = false},
    {.name = "AfterTheTutorialFailsTheMission", .tutorialOver = 1, .failsTheMission = true},
};

class PlayerDeath : public GameManagerTest, public testing::WithParamInterface<DeathCase> {};

TEST_P(PlayerDeath, IsHeardOnceFromThePlayersHealth) {
    const DeathCase& c = GetParam();
    setGameKey("Tutorial_Loop", c.tutorialOver);
    wakeCity();
    city.tutorialPanel->setActive(false); // the player read the first step and closed it
    city.tutorial->stepMessageText->text.clear();

    city.playerHealth->TakeDamage(500);
    city.playerHealth->TakeDamage(500);
    seconds(3.1);

    EXPECT_EQ(captured.countExact("PlayerDead", log::Level::Info), 1);
    EXPECT_EQ(city.missionFailedPanel->activeSelf(), c.failsTheMission);
    EXPECT_EQ(city.tutorialPanel->activeSelf(), !c.failsTheMission);
    if (c.failsTheMission) {
        EXPECT_THAT(events(), ElementsAre("lvlstart_1", "lvlfl_1"));
    } else {
        EXPECT_EQ(city.tutorial->stepMessageText->text, "message 0");
        EXPECT_EQ(city.tutorial->stepIndex, 1) << "the step advanced";
        EXPECT_THAT(events(), ElementsAre("lvlstart_1"));
    }
    EXPECT_THAT(interstitialMoments(), ElementsAre("fail"));
}

INSTANTIATE_TEST_SUITE_P(GameManager, PlayerDeath, testing::ValuesIn(deathCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerTest, ThePlayersHealthIsFoundOnAChildOfThePlayer) {
    setGameKey("Tutorial_Loop", 1);
    CharacterHealth* body = nullptr;
    // The setup callback destroys the health on the player object and puts a new one on a child,
    // so a manager that looked at the player object alone would never hear the death.
    wakeCity([&](CustomGameManager&) {
        world.destroyImmediate(*city.playerHealth);
        GameObject& child = world.createObject("Body", &city.player->transform());
        body = child.addComponent<CharacterHealth>();
    });
    body->TakeDamage(1000);
    EXPECT_TRUE(logged("PlayerDead"));
}

TEST_F(GameManagerTest, EitherSideMayGoFirstWithoutHarm) {
    wakeCity();
    world.destroyImmediate(*city.manager);
    city.playerHealth->TakeDamage(1000);
    EXPECT_FALSE(logged("PlayerDead")) << "a destroyed manager heard the death";

    // And the other way round: the player goes, then the manager.
    GameObject& player = world.createObject("Player2");
    auto* health = player.addComponent<CharacterHealth>();
    GameObject& o = world.createObject("Manager2", nullptr, false);
    o.addComponent<CustomGameManager>()->Player = &player;
    world.release(o);
    world.destroyImmediate(player);
    world.destroyImmediate(o);
    seconds(0.1);
    (void)health;
}

class EnemyDeath : public GameManagerTest {
protected:
    // Health goes on before ShooterEnemy, so it is already in place if the enemy component looks
    // for it when added. The world owns the object; the returned reference is good until the body
    // is removed.
    GameObject& enemyAt(Vector3 position) {
        GameObject& enemy = world.createObject("Enemy");
        enemy.transform().setPosition(position);
        enemy.addComponent<CharacterHealth>();
        enemy.addComponent<ShooterEnemy>();
        return enemy;
    }
    // Drops are recognised by the exact object name "Money", so renaming the dropped object would
    // make this return an empty list.
    std::vector<GameObject*> moneyDrops() const {
        std::vector<GameObject*> found;
        world.forEachObject(
            [&](GameObject& o) {
                if (o.name() == "Money")
                    found.push_back(&o);
            },
            true);
        return found;
    }
};

TEST_F(EnemyDeath, CountsDownDropsMoneyWhereTheEnemyFellAndRemovesTheBodyLater) {
    setGameKey("Tutorial_Loop", 1);
    setGameKey("levelSlctd", 1);
    wakeCity();
    MissionPoint::instance->enemyCount = 2;
    GameObject& enemy = enemyAt({3, 0, 7});
    Ref<GameObject> body = &enemy;
    enemy.transform().setRotation(Quaternion::euler(0, 90, 0));

    enemy.getComponent<CharacterHealth>()->TakeDamage(1000);
    enemy.getComponent<CharacterHealth>()->TakeDamage(1000);

    EXPECT_EQ(MissionPoint::instance->enemyCount, 1) << "one death counted twice";
    ASSERT_EQ(moneyDrops().size(), 1u);
    EXPECT_EQ(moneyDrops()[0]->transform().position(), (Vector3{3, 0, 7}));
    EXPECT_EQ(moneyDrops()[0]->transform().rotation(), Quaternion::identity());
    seconds(4.9);
    EXPECT_TRUE(body) << "the body went before five seconds";
    seconds(0.2);
    EXPECT_FALSE(body);
}

TEST_F(EnemyDeath, TheLastEnemyCompletesTheMission) {
    setGameKey("Tutorial_Loop", 1);
    setGameKey("levelSlctd", 1);
    wakeCity();
    MissionPoint::instance->enemyCount = 1;
    enemyAt({}).getComponent<CharacterHealth>()->TakeDamage(1000);
    seconds(2.1);
    EXPECT_TRUE(city.congratulationScreen->activeSelf());
}

TEST_F(EnemyDeath, IsHeardOnlyWhileTheManagerIsEnabled) {
    setGameKey("Tutorial_Loop", 1);
    setGameKey("levelSlctd", 1);
    CustomGameManager& m = wakeCity();
    MissionPoint::instance->enemyCount = 5;

    m.setEnabled(false);
    enemyAt({}).getComponent<CharacterHealth>()->TakeDamage(1000);
    EXPECT_EQ(MissionPoint::instance->enemyCount, 5);
    EXPECT_TRUE(moneyDrops().empty());

    // Enabling twice with a disable between them must leave one subscription. With a leftover one,
    // the next death would take the count from 5 to 3 instead of 4.
    m.setEnabled(true);
    m.setEnabled(false);
    m.setEnabled(true);
    enemyAt({}).getComponent<CharacterHealth>()->TakeDamage(1000);
    EXPECT_EQ(MissionPoint::instance->enemyCount, 4) << "subscribed more than once";

    world.destroyImmediate(*city.manager);
    enemyAt({}).getComponent<CharacterHealth>()->TakeDamage(1000);
    EXPECT_EQ(MissionPoint::instance->enemyCount, 4) << "a destroyed manager still counts";
}

// The loot-box screen as the manager sees it.
class FakeLootBoxScreen final : public Component, public LootBoxVideoScreen {
public:
    // Stores the callback instead of running it, so a test can choose when the player presses the
    // watch button, even after the state behind the offer has changed.
    void InitWatchVideoPanel(bool val, std::function<void()> video) override {
        watchVideoPanels.push_back(val);
        watchVideo = std::move(video);
    }
    void InitNoVideoPanel(bool val) override { noVideoPanels.push_back(val); }

    std::vector<bool> watchVideoPanels;
    std::vector<bool> noVideoPanels;
    std::function<void()> watchVideo;
};

class LootBox : public GameManagerTest {
protected:
    // Created on first use, and the tests here ask for it after wakeCity. The manager therefore
    // has to find the screen when the box is opened; a lookup done once at wake would miss it.
    FakeLootBoxScreen& screen() {
        if (!screen_)
            screen_ = world.createObject("LootBoxScreen").addComponent<FakeLootBoxScreen>();
        return *screen_;
    }
    // Walks the recorded calls from the newest back, so earlier requests do not matter. With no
    // request on record the result is a null JSON value, which makes a comparison with an object
    // fail instead of throwing.
    nlohmann::json lastRequest() const {
        for (auto it = ads->analytics().rbegin(); it != ads->analytics().rend(); ++it)
            if (it->call == "requestRewardedVideo")
                return nlohmann::json::parse(it->args);
        return {};
    }

private:
    FakeLootBoxScreen* screen_ = nullptr;
};

TEST_F(LootBox, AReadyVideoIsOfferedAndWatchingItPaysTwoHundredIntoTheWallet) {
    wakeCity();
    FakeLootBoxScreen& s = screen();
    LootBoxVideoScreen::OpenBoxButton().invoke();
    ASSERT_THAT(s.watchVideoPanels, ElementsAre(true));
    EXPECT_THAT(s.noVideoPanels, IsEmpty());
    // Asserted, not merely expected, because calling an empty std::function throws.
    ASSERT_TRUE(s.watchVideo);

    s.watchVideo();
    EXPECT_EQ(lastRequest(), (nlohmann::json{{"kind", "Cash"}, {"amount", 200}, {"played", true}}));
    // 600 + 200 = 800. This wallet lives in the preferences under "TotalCash", apart from the game
    // key "cash" that mission rewards go to.
    EXPECT_EQ(prefs.getInt("TotalCash"), 800) << "a fresh wallet holds 600";
}

TEST_F(LootBox, WithoutAVideoTheScreenShowsItsNoVideoPanel) {
    AdsSettings none;
    none.overlays = false;
    none.videoAvailable = false;
    // The service is replaced before the wake, so the manager never meets the one that has a video
    // ready.
    ads = LocalAdsService::create(world, none, ":memory:");
    wakeCity();
    FakeLootBoxScreen& s = screen();
    LootBoxVideoScreen::OpenBoxButton().invoke();
    EXPECT_THAT(s.noVideoPanels, ElementsAre(true));
    EXPECT_THAT(s.watchVideoPanels, IsEmpty());
}

TEST_F(LootBox, WatchingWhenTheVideoIsNoLongerReadyPaysNothing) {
    wakeCity();
    FakeLootBoxScreen& s = screen();
    LootBoxVideoScreen::OpenBoxButton().invoke();
    // The offer was made while a video was ready, but that may change before the press. The
    // outcome has to be decided when the callback runs, not when it was handed out.
    ads->requestRewardedVideo(RewardType::Gold, 1); // another video is under way
    s.watchVideo();
    // Checks for the key itself: an unpaid video must not even write the wallet.
    EXPECT_FALSE(prefs.hasKey("TotalCash"));
}

TEST_F(LootBox, IsNotAnsweredWithoutTheAdsServiceOrWhileTheManagerIsDisabled) {
    withoutAds();
    CustomGameManager& m = wakeCity();
    FakeLootBoxScreen& s = screen();
    LootBoxVideoScreen::OpenBoxButton().invoke();
    // Without the service neither panel call is made, which differs from a service with no video,
    // where the no-video panel is shown.
    EXPECT_THAT(s.watchVideoPanels, IsEmpty());
    EXPECT_THAT(s.noVideoPanels, IsEmpty());

    m.setEnabled(false);
    // The event is static and shared by the whole process, so a subscription left behind by a
    // disabled manager would carry over into later tests.
    EXPECT_FALSE(LootBoxVideoScreen::OpenBoxButton().hasSubscribers());
    m.setEnabled(true);
    EXPECT_EQ(LootBoxVideoScreen::OpenBoxButton().subscriberCount(), 1u);
}

TEST_F(LootBox, AWatchButtonLeftBehindByADestroyedManagerDoesNothing) {
    wakeCity();
    FakeLootBoxScreen& s = screen();
    LootBoxVideoScreen::OpenBoxButton().invoke();
    world.destroyImmediate(*city.manager);
    // The screen still holds the callback made by the destroyed manager. Calling it must notice
    // that the manager is gone and stop before any reward is paid.
    s.watchVideo();
    EXPECT_FALSE(prefs.hasKey("TotalCash"));
    EXPECT_FALSE(LootBoxVideoScreen::OpenBoxButton().hasSubscribers());
}

TEST_F(GameManagerTest, SetWeaponHoldsExactlyTheChosenWeaponInBothHands) {
    CustomGameManager& m = wakeCity();
    m.setWeapon(1);
    EXPECT_FALSE(city.weapons[0]->activeSelf());
    EXPECT_TRUE(city.weapons[1]->activeSelf());
    EXPECT_FALSE(city.weapons[2]->activeSelf());
    // The hand slot refers to the ShooterWeapon component on the weapon object, so switching has
    // to update both the object's active state and this reference.
    EXPECT_EQ(city.playerWeapons->rightHandShooterWeapon.get(),
              city.weapons[1]->getComponent<ShooterWeapon>());

    m.setWeapon(2);
    EXPECT_FALSE(city.weapons[1]->activeSelf());
    EXPECT_EQ(city.playerWeapons->rightHandShooterWeapon.get(),
              city.weapons[2]->getComponent<ShooterWeapon>());
}

TEST_F(GameManagerTest, SetWeaponPastTheListEmptiesTheHandsWithOneWarning) {
    CustomGameManager& m = wakeCity();
    // A weapon is put in the hand first; otherwise empty hands at the end would prove nothing.
    m.setWeapon(0);
    // Drops any warnings logged during the wake, so the count below covers just the two calls with
    // index 7.
    log::clearWarnings();
    m.setWeapon(7);
    m.setWeapon(7);
    for (GameObject* w : city.weapons)
        EXPECT_FALSE(w->activeSelf());
    EXPECT_EQ(city.playerWeapons->rightHandShooterWeapon.get(), nullptr);
    EXPECT_EQ(log::warnings().size(), 1u);
}

TEST_F(GameManagerTest, DropWeaponPutsEveryWeaponAwayAndEmptiesTheHands) {
    CustomGameManager& m = wakeCity();
    m.setWeapon(0);
    m.dropWeapon();
    for (GameObject* w : city.weapons)
        EXPECT_FALSE(w->activeSelf());
    EXPECT_EQ(city.playerWeapons->rightHandShooterWeapon.get(), nullptr);
    EXPECT_EQ(city.playerWeapons->rightHandMeleeWeapon.get(), nullptr);
}

// The action and the panel list are functions because the table is built before any city exists.
// They are called once the test has woken its own city.
struct PanelCase {
    const char* name;
    std::function<void(CustomGameManager&)> act;
    std::function<std::vector<GameObject*>(const TestCity&)> panels;
    bool shown;
};

const PanelCase panelCases[] = {
    {.name = "InventoryOnShowsTheInventory",
     .act = [](CustomGameManager& m) { m.inventoryOn(); },
     .panels = [](const TestCity& c) { return std::vector{c.inventoryUI}; },
     .shown = true},
    {.name = "InventoryOffHidesIt",
     .act =
         [](CustomGameManager& m) {
             // Shown first so that hiding has something to undo; an inventoryOff that did nothing
             // would otherwise pass on a panel that starts hidden.
             m.inventoryOn();
             m.inventoryOff();
         },
     .panels = [](const TestCity& c) { return std::vector{c.inventoryUI}; },
     .shown = false},
    {.name = "TankTouchPadOnShowsPadAndFireButton",
     .act = [](CustomGameManager& m) { m.tankTouchPad(true); },
     .panels =
         [](const TestCity& c) {
             return std::vector{c.touchPadZ, c.tankShootBtn};
         },
     .shown = true},
    {.name = "TankTouchPadOffHidesBoth",
     .act =
         [](CustomGameManager& m) {
             // Switched on first for the same reason: both controls must be visible before the off
             // call can be seen to hide them.
             m.tankTouchPad(true);
             m.tankTouchPad(false);
         },
     .panels =
         [](const TestCity& c) {
             return std::vector{c.touchPadZ, c.tankShootBtn};
         },
     .shown = false},
    {.name = "MissionObjectiveShowsTheObjectiveText",
     .act = [](CustomGameManager& m) { m.missionObjectiveInGameplay(); },
     .panels = [](const TestCity& c) { return std::vector{c.objectiveText}; },
     .shown = true},
};

class HudPanels : public GameManagerTest, public testing::WithParamInterface<PanelCase> {};

TEST_P(HudPanels, AreSwitchedByTheirOperations) {
    CustomGameManager& m = wakeCity();
    GetParam().act(m);
    for (GameObject* panel : GetParam().panels(city))
        EXPECT_EQ(panel->activeSelf(), GetParam().shown) << panel->name();
}

INSTANTIATE_TEST_SUITE_P(GameManager, HudPanels, testing::ValuesIn(panelCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vyr::test
