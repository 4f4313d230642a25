#include "core/CustomGameManager.h"

#include "core/GameConfiguration.h"
#include "core/GameProfile.h"
#include "core/LootBoxVideoScreen.h"
#include "core/MissionGiver.h"
#include "core/SceneRefs.h"
#include "core/TargetPointer.h"
#include "core/Tutorial.h"
#include "platform/ads/AdsService.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/kits/shooter/CharacterHealth.h"
#include "platform/kits/shooter/ShooterEnemy.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

namespace vyr {

namespace {

constexpr float bannerDelay = 3;              // seconds after wake before the banner shows
constexpr float startMouseSensitivity = 1.5f; // touch-look sensitivity each city start stores

} // namespace

// The strings repeat the member spellings exactly, odd ones such as HOme and misssionObjectiveText
// included. Renaming a member in C++ does not change its string, so the two have to be kept in
// step by hand. The statics Instance and currentMissionNumber are not listed.
void CustomGameManager::reflect(TypeBuilder<CustomGameManager>& t) {
    t.field("fallMoney", &CustomGameManager::fallMoney)
        .field("modes", &CustomGameManager::modes)
        .field("Player", &CustomGameManager::Player)
        .field("MissionObjects", &CustomGameManager::MissionObjects)
        .field("MissionStartObject", &CustomGameManager::MissionStartObject)
        .field("MissionDisableObjects", &CustomGameManager::MissionDisableObjects)
        .field("MissionEndObject", &CustomGameManager::MissionEndObject)
        .field("Vehicles", &CustomGameManager::Vehicles)
        .field("SpawnPoint", &CustomGameManager::SpawnPoint)
        .field("ShowHidePanel", &CustomGameManager::ShowHidePanel)
        .field("MissionHandlerPanel", &CustomGameManager::MissionHandlerPanel)
        .field("PausePanel", &CustomGameManager::PausePanel)
        .field("CongratulationScreen", &CustomGameManager::CongratulationScreen)
        .field("MissionFailedPanel", &CustomGameManager::MissionFailedPanel)
        .field("Camera", &CustomGameManager::Camera)
        .field("UICamera", &CustomGameManager::UICamera)
        .field("Ui", &CustomGameManager::Ui)
        .field("Ply", &CustomGameManager::Ply)
        .field("Plyf", &CustomGameManager::Plyf)
        .field("Scope1", &CustomGameManager::Scope1)
        .field("Scope2", &CustomGameManager::Scope2)
        .field("Scope3", &CustomGameManager::Scope3)
        .field("Scope4", &CustomGameManager::Scope4)
        .field("MissionCash", &CustomGameManager::MissionCash)
        .field("MissionReward", &CustomGameManager::MissionReward)
        .field("called", &CustomGameManager::called)
        .field("actionBtn", &CustomGameManager::actionBtn)
        .field("arrestedAnim", &CustomGameManager::arrestedAnim)
        .field("fadeKesh", &CustomGameManager::fadeKesh)
        .field("checkPointText", &CustomGameManager::checkPointText)
        .field("checkCountershow", &CustomGameManager::checkCountershow)
        .field("isMissionStart", &CustomGameManager::isMissionStart)
        .field("loading", &CustomGameManager::loading)
        .field("modeNum", &CustomGameManager::modeNum)
        .field("missionPoints", &CustomGameManager::missionPoints)
        .field("SoundManagerCustom", &CustomGameManager::SoundManagerCustom)
        .field("myWeapon", &CustomGameManager::myWeapon)
        .field("inventoryUI", &CustomGameManager::inventoryUI)
        .field("touchPadZ", &CustomGameManager::touchPadZ)
        .field("tankShootBtn", &CustomGameManager::tankShootBtn)
        .field("misssionObjectiveText", &CustomGameManager::misssionObjectiveText)
        .op("AcceptButton", &CustomGameManager::AcceptButton)
        .op("Decline", &CustomGameManager::Decline)
        .op("EnemyKilled", &CustomGameManager::EnemyKilled)
        .op("Wait", &CustomGameManager::Wait)
        .op("MissionCompletedFunction", &CustomGameManager::MissionCompletedFunction)
        .op("GameOverFunction", &CustomGameManager::GameOverFunction)
        .op("GameOverArrested", &CustomGameManager::GameOverArrested)
        .op("ShowGameOverPanel", &CustomGameManager::ShowGameOverPanel)
        .op("NextMission", &CustomGameManager::NextMission)
        .op("Pause", &CustomGameManager::Pause)
        .op("Resume", &CustomGameManager::Resume)
        .op("Restart", &CustomGameManager::Restart)
        .op("HOme", &CustomGameManager::HOme)
        .op("setWeapon", &CustomGameManager::setWeapon)
        .op("dropWeapon", &CustomGameManager::dropWeapon)
        .op("inventoryOn", &CustomGameManager::inventoryOn)
        .op("inventoryOff", &CustomGameManager::inventoryOff)
        .op("tankTouchPad", &CustomGameManager::tankTouchPad)
        .op("missionObjectiveInGameplay", &CustomGameManager::missionObjectiveInGameplay);
}

// --- the scene's start --------------------------------------------------------------------

void CustomGameManager::awake() {
    // The ad service is looked up when the timer fires, not here, and without one the banner is
    // skipped.
    schedule("banner", bannerDelay, [this] {
        if (AdsService* ads = world().services().get<AdsService>())
            ads->showBanner();
    });
    // Gives the scene normal speed whatever scale an earlier Pause may have left.
    world().time().setTimeScale(1);
    modeNum = GameConfiguration::GetIntegerGameKeyValue(GameConfiguration::gameMode);

    // [0] the mission objects, [1] those of every mode, [2] those of the free modes but mode 1.
    const bool missionMode = modeNum == 0;
    // Mode 0 gives {true, true, false}, mode 1 gives {false, true, false} and mode 2 gives {false,
    // true, true}.
    const bool groupActive[3] = {missionMode, true, !missionMode && modeNum != 1};
    // The shared group 1 comes last, so its objects are switched on after both mode-dependent
    // groups have been set.
    for (int group : {2, 0, 1})
        if (GameObject* o = entryOf(modes, group, logName, "modes"))
            o->setActive(groupActive[group]);
    // In the other modes nothing is chosen, and the static mission number keeps the value it had
    // before this scene.
    if (missionMode)
        chooseMission();

    // Claimed after the mode and mission are settled, so whoever finds the manager through this
    // claim reads a final modeNum and mission number.
    Instance.claim(this);
    listenToPlayerDeath();
}

void CustomGameManager::chooseMission() {
    const bool next = GameConfiguration::GetIntegerGameKeyValue(GameConfiguration::Next) == 1;
    currentMissionNumber = GameConfiguration::GetIntegerGameKeyValue(
        next ? GameConfiguration::NextLevelSelect : GameConfiguration::gameSelectedlevel);
    // Past the last mission the city plays any of them.
    if (currentMissionNumber > missionCount - 1)
        currentMissionNumber = random().range(0, missionCount);
    const int n = currentMissionNumber;
    if (AdsService* ads = world().services().get<AdsService>())
        ads->recordEvent(fmt::format("lvlstart_{}", n + 1));
    log::info("CustomGameManager: mission {} chosen", n);
    if (Transform* spawn = entryOf(SpawnPoint, n, logName, "SpawnPoint"))
        if (GameObject* player = objectOf(Player, logName, "Player"))
            player->transform().setPosition(spawn->position());
}

void CustomGameManager::listenToPlayerDeath() {
    GameObject* player = Player.get();
    CharacterHealth* health =
        player ? player->getComponentInChildren<CharacterHealth>(true) : nullptr;
    // A missing player and a player without health end here alike. playerHealth_ then stays empty,
    // which makes the later unsubscribe do nothing.
    if (!health) {
        log::warnOnce("CustomGameManager.playerHealth",
                      "CustomGameManager: the player has no CharacterHealth; its death is not "
                      "heard");
        return;
    }
    // The health object is remembered together with the id, because unsubscribing has to go to the
    // same object that issued it.
    playerHealth_ = health;
    playerDeathSub_ = health->died.subscribe([this](CharacterHealth&) { onPlayerDied(); });
}

void CustomGameManager::start() {
    isMissionStart = false;
    if (AdsService* ads = world().services().get<AdsService>())
        ads->showBanner();
    GameProfile::setFloat("MouseSensitivity", startMouseSensitivity);
    called = false;

    if (modeNum == 0) {
        TargetPointer* pointer = TargetPointer::find(world());
        if (GameConfiguration::GetIntegerGameKeyValue(GameConfiguration::tutorialLoop) != 0) {
            if (GameObject* giver =
                    entryOf(MissionObjects, currentMissionNumber, logName, "MissionObjects")) {
                giver->setActive(true);
                if (pointer)
                    pointer->setTarget(&giver->transform(), true);
            }
        } else if (Tutorial* tutorial = Tutorial::current.get()) {
            tutorial->ShowNextStep();
        } else {
            log::warnOnce("CustomGameManager.tutorial",
                          "CustomGameManager: the tutorial is not over but the scene has none");
        }
    }

    if (AudioSource* music = SoundManagerCustom.get())
        music->mute = GameProfile::getInt("PlayMusics") == 0;
}

// Both events are process-wide and both handlers capture this, so the ids must be kept and handed
// back before the manager goes away.
void CustomGameManager::onEnable() {
    enemyDeathSub_ =
        ShooterEnemy::anyEnemyDied().subscribe([this](ShooterEnemy& e) { onEnemyDied(e); });
    openBoxSub_ = LootBoxVideoScreen::OpenBoxButton().subscribe([this] { onOpenBox(); });
}

void CustomGameManager::onDisable() {
    stopListeningToEvents();
}

void CustomGameManager::onDestroy() {
    stopListeningToPlayerDeath();
}

// Both helpers can be repeated: after onDisable and onDestroy have run, the ids are 0 and the
// health reference is empty, so these calls change nothing.
CustomGameManager::~CustomGameManager() {
    stopListeningToEvents();
    stopListeningToPlayerDeath();
}

// An id of 0 means not subscribed. Resetting both ids at the end lets onDisable and the destructor
// call this in turn, and lets a later onEnable subscribe afresh.
void CustomGameManager::stopListeningToEvents() {
    if (enemyDeathSub_)
        ShooterEnemy::anyEnemyDied().unsubscribe(enemyDeathSub_);
    if (openBoxSub_)
        LootBoxVideoScreen::OpenBoxButton().unsubscribe(openBoxSub_);
    enemyDeathSub_ = 0;
    openBoxSub_ = 0;
}

void CustomGameManager::stopListeningToPlayerDeath() {
    // The player may have gone first; then its event went with it.
    if (CharacterHealth* health = playerHealth_.get())
        health->died.unsubscribe(playerDeathSub_);
    // Emptied so that a second call finds no health object and does not hand in the old id again.
    playerHealth_.reset();
    playerDeathSub_ = 0;
}

// --- missions ------------------------------------------------------------------------------

void CustomGameManager::AcceptButton() {
    const int n = currentMissionNumber;
    log::info("CustomGameManager: mission {} accepted", n);
    if (AdsService* ads = world().services().get<AdsService>())
        ads->showInterstitial(AdMoment::Next);
    hideTargetPointer();

    // Entries may be left empty on purpose: nothing to switch off for that mission.
    if (n >= 0 && size_t(n) < MissionDisableObjects.size())
        if (GameObject* off = MissionDisableObjects[size_t(n)].get())
            off->setActive(false);

    MissionGiver* point = MissionGiver::current.get();
    auto showCheckCounter = [&] {
        if (point && point->showsCheckpointCounter())
            setShown(checkCountershow, logName, "checkCountershow", true);
    };
    auto startObject = [&]() -> GameObject* {
        GameObject* o = entryOf(MissionStartObject, n, logName, "MissionStartObject");
        if (o)
            o->setActive(true);
        return o;
    };

    switch (n) {
    case 0:
        isMissionStart = true;
        showCheckCounter();
        if (GameObject* vehicle = entryOf(Vehicles, 0, logName, "Vehicles"))
            vehicle->setActive(true);
        startObject();
        setShown(MissionHandlerPanel, logName, "MissionHandlerPanel", false);
        log::info("here");
        break;
    case 1:
        isMissionStart = true;
        showCheckCounter();
        {
            GameObject* start = startObject();
            setShown(MissionHandlerPanel, logName, "MissionHandlerPanel", false);
            if (TargetPointer* pointer = TargetPointer::current.get(); pointer && start)
                pointer->setTarget(&start->transform(), true);
            break;
        }
    case 2: {
        isMissionStart = true;
        showCheckCounter();
        startObject();
        setShown(MissionHandlerPanel, logName, "MissionHandlerPanel", false);
        GameObject* giver = entryOf(MissionObjects, 2, logName, "MissionObjects");
        MissionGiver* giverPoint = giver ? giver->getComponent<MissionGiver>() : nullptr;
        GameObject* first = giverPoint ? giverPoint->firstCheckPoint() : nullptr;
        if (!first)
            log::warnOnce("CustomGameManager.firstCheckPoint",
                          "CustomGameManager: mission 2's mission point has no first checkpoint "
                          "to point at");
        else if (TargetPointer* pointer = TargetPointer::current.get())
            pointer->setTarget(&first->transform(), true);
        break;
    }
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
        isMissionStart = true;
        startObject();
        setShown(MissionHandlerPanel, logName, "MissionHandlerPanel", false);
        break;
    default: break;
    }

    if (point)
        point->DisableSelf();
}

void CustomGameManager::Decline() {
    world().scenes().loadScene("MainMenuQuorvel");
}

void CustomGameManager::EnemyKilled() {
    MissionGiver* point = MissionGiver::current.get();
    if (!point)
        return;
    const int left = point->enemyDown();
    log::info("enemy lf= {}", left);
    if (left == 0)
        Wait();
}

void CustomGameManager::hideTargetPointer() {
    if (TargetPointer* pointer = TargetPointer::current.get())
        pointer->setTarget(nullptr, false);
}

} // namespace vyr
