// The manager's ends of a mission: the completion wait and the success screen, the failures and
// the failure screen, and the pause and scene-leaving buttons of the result screens.
#include "core/CustomGameManager.h"

#include "core/GameConfiguration.h"
#include "core/GameProfile.h"
#include "core/GameplayHud.h"
#include "core/SceneRefs.h"
#include "core/ScreenFadeIn.h"
#include "core/Tutorial.h"
#include "platform/ads/AdsService.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/kits/shooter/ShooterEnemy.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <string>

namespace vyr {

namespace {

constexpr float completionDelay = 2;    // seconds from a reached goal to the success screen
constexpr float failureScreenDelay = 3; // seconds from a failure to the failure screen
constexpr float deadEnemyLifetime = 5;  // seconds a dead enemy lies before it goes
constexpr int nextMissionScene = 1;     // build index the next-mission button loads

} // namespace

// --- completion ------------------------------------------------------------------------------

void CustomGameManager::Wait() {
    // Each call starts its own routine, and each completion moves the stored progress on, so a
    // reached goal should be reported once.
    startRoutine(waitThenComplete());
}

Routine CustomGameManager::waitThenComplete() {
    co_await WaitForSeconds{completionDelay};
    MissionCompletedFunction();
}

void CustomGameManager::MissionCompletedFunction() {
    // Progress, unlock and reward reach the profile together or not at all.
    const GameProfile::Batch results;
    const int n = currentMissionNumber;
    hideTargetPointer();
    const int reached =
        GameConfiguration::GetIntegerGameKeyValue(GameConfiguration::NextLevelSelect) + 1;
    GameConfiguration::SetIntegerGameKeyValue(GameConfiguration::NextLevelSelect, reached);
    GameConfiguration::SetIntegerGameKeyValue(GameConfiguration::gameSelectedlevel, reached - 1);
    const int selected =
        GameConfiguration::GetIntegerGameKeyValue(GameConfiguration::gameSelectedlevel);
    const std::string unlocked = fmt::format("m{}", selected + 2);
    log::info("{}", unlocked);
    GameConfiguration::SetIntegerGameKeyValue(unlocked, 1);

    setShown(CongratulationScreen, logName, "CongratulationScreen", true);
    showResultScreen(Ply, "Ply");

    if (n >= 0 && size_t(n) < MissionCash.size()) {
        const int cash = MissionCash[size_t(n)];
        if (Text* reward = MissionReward.get())
            reward->setText(fmt::format("${}", cash));
        else
            log::warnOnce("CustomGameManager.MissionReward",
                          "CustomGameManager: MissionReward is not set; that step is skipped");
        GameConfiguration::AddCash(cash);
    } else {
        log::warnOnce(fmt::format("CustomGameManager.MissionCash[{}]", n),
                      "CustomGameManager: MissionCash[{}] is not set; no reward is paid", n);
    }

    if (AdsService* ads = world().services().get<AdsService>()) {
        ads->hideBanner();
        ads->showInterstitial(AdMoment::Complete);
        ads->recordEvent(fmt::format("lvlcp_{}", n + 1));
    }
}

void CustomGameManager::showResultScreen(const Ref<GameObject>& shownWithScreen,
                                         std::string_view name) {
    if (GameObject* cameraObject = objectOf(Camera, logName, "Camera")) {
        // The vyr:: prefix is needed because the member Camera hides the class of that name here.
        // Only the camera component is disabled; its object stays active.
        if (vyr::Camera* camera = cameraObject->getComponent<vyr::Camera>())
            camera->setEnabled(false);
        else
            log::warnOnce("CustomGameManager.CameraComponent",
                          "CustomGameManager: Camera has no camera to switch off");
    }
    // Each of these steps stands alone, so one empty reference does not keep the others from being
    // carried out.
    setShown(UICamera, logName, "UICamera", true);
    setShown(Ui, logName, "Ui", false);
    setShown(shownWithScreen, logName, name, true);
    setShown(Scope1, logName, "Scope1", false);
    setShown(Scope2, logName, "Scope2", false);
    setShown(Scope3, logName, "Scope3", false);
    setShown(Scope4, logName, "Scope4", false);
}

// --- failures ------------------------------------------------------------------------------

void CustomGameManager::ShowGameOverPanel() {
    // The panel and the result view are set on each call, which is harmless to repeat. The ad and
    // the event below run once per scene, guarded by called.
    setShown(MissionFailedPanel, logName, "MissionFailedPanel", true);
    showResultScreen(Plyf, "Plyf");
    if (called)
        return;
    // Set even when there is no ad service; start clears it again.
    called = true;
    if (AdsService* ads = world().services().get<AdsService>()) {
        ads->hideBanner();
        ads->showInterstitial(AdMoment::Fail);
        ads->recordEvent(fmt::format("lvlfl_{}", currentMissionNumber + 1));
    }
}

// Drowning shows its text and the failure screen at once. Other deaths leave 3 seconds before the
// screen appears.
void CustomGameManager::GameOverFunction(bool inWater) {
    hideTargetPointer();
    if (inWater) {
        if (GameplayHud* hud = world().services().get<GameplayHud>())
            hud->setFailureDetails("Swim with the fishes...");
        ShowGameOverPanel();
    } else {
        schedule("ShowGameOverPanel", failureScreenDelay, [this] { ShowGameOverPanel(); });
    }
}

void CustomGameManager::GameOverArrested() {
    // The fade is optional: without a fader the failure screen still follows after the same 3
    // seconds.
    GameObject* fader = objectOf(fadeKesh, logName, "fadeKesh");
    if (ScreenFadeIn* fade = fader ? fader->getComponent<ScreenFadeIn>() : nullptr)
        fade->fadeIn();
    else if (fader)
        log::warnOnce("CustomGameManager.fadeKeshFader",
                      "CustomGameManager: fadeKesh has no screen fader; the arrest shows no fade");
    schedule("ShowGameOverPanel", failureScreenDelay, [this] { ShowGameOverPanel(); });
}

void CustomGameManager::onPlayerDied() {
    log::info("PlayerDead");
    if (GameConfiguration::GetIntegerGameKeyValue(GameConfiguration::tutorialLoop) != 0) {
        GameOverFunction(false);
        return;
    }
    if (AdsService* ads = world().services().get<AdsService>())
        ads->showInterstitial(AdMoment::Fail);
    if (Tutorial* tutorial = Tutorial::current.get())
        tutorial->ShowCurrentStepAgain();
}

// The kill is counted first, so the last enemy starts the completion wait before its money is
// dropped. The money appears where the body lies now, and the body itself stays for 5 more
// seconds.
void CustomGameManager::onEnemyDied(ShooterEnemy& enemy) {
    EnemyKilled();
    GameObject& body = enemy.gameObject();
    if (const Template* money = fallMoney.get())
        world().instantiate(*money, body.transform().position(), Quaternion::identity());
    else
        log::warnOnce("CustomGameManager.fallMoney",
                      "CustomGameManager: fallMoney is not set; dead enemies drop no money");
    world().destroy(body, deadEnemyLifetime);
}

// --- leaving and pausing -------------------------------------------------------------------

void CustomGameManager::NextMission() {
    if (AdsService* ads = world().services().get<AdsService>()) {
        ads->hideBanner();
        ads->showInterstitial(AdMoment::Next);
    }
    world().scenes().loadScene(nextMissionScene);
}

void CustomGameManager::Pause() {
    log::info("pause");
    // Stops scaled time until Resume, Restart or HOme sets it back to 1.
    world().time().setTimeScale(0);
    if (AdsService* ads = world().services().get<AdsService>()) {
        ads->showInterstitial(AdMoment::Pause);
        ads->recordEvent("game_pause");
    }
    setShown(PausePanel, logName, "PausePanel", true);
}

void CustomGameManager::Resume() {
    world().time().setTimeScale(1);
    setShown(PausePanel, logName, "PausePanel", false);
}

void CustomGameManager::Restart() {
    // Undoes a pause before the load, since this button can be pressed while the scale is 0.
    world().time().setTimeScale(1);
    if (AdsService* ads = world().services().get<AdsService>()) {
        ads->showInterstitial(AdMoment::Replay);
        ads->recordEvent(fmt::format("lvlrestart_{}", currentMissionNumber));
    }
    // Shown before the load is requested, so the overlay is already up when the scene changes.
    setShown(loading, logName, "loading", true);
    world().scenes().loadScene("gameplay");
}

void CustomGameManager::HOme() {
    world().time().setTimeScale(1);
    // Fetched once and kept, because the service is needed both before the load request and for
    // the event after it.
    AdsService* ads = world().services().get<AdsService>();
    if (ads)
        ads->showInterstitial(AdMoment::Home);
    setShown(loading, logName, "loading", true);
    world().scenes().loadScene("MainMenuVorn");
    if (ads)
        ads->recordEvent("mm_game");
}

} // namespace vyr
