#pragma once
// A small city for the game manager's tests: the test world with its in-memory profile, the local
// ads service (instant, no overlays) unless a test goes without, a build list of tiny scenes, and a
// city scene built in code whose manager wakes once the test has set the profile.

#include "core/CustomGameManager.h"
#include "core/GameProfile.h"
#include "missions/MissionPoint.h"
#include "missions/TargetLocator.h"
#include "missions/TutorialLoop.h"
#include "platform/ads/LocalAdsService.h"
#include "platform/engine/SceneData.h"
#include "platform/kits/shooter/CharacterHealth.h"
#include "platform/kits/shooter/WeaponManager.h"
#include "support/LogCapture.h"
#include "support/ScratchDir.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vyr::test {

// The objects the manager's fields point at, so a test can look at what it switched.
struct TestCity {
    GameObject* manager = nullptr;
    GameObject* player = nullptr;
    CharacterHealth* playerHealth = nullptr;
    WeaponManager* playerWeapons = nullptr;
    std::vector<GameObject*> modes;
    std::vector<GameObject*> givers; // each carries a MissionPoint with a marker child
    std::vector<GameObject*> starts;
    std::vector<GameObject*> disables;
    std::vector<GameObject*> vehicles;
    std::vector<GameObject*> spawns;
    std::vector<GameObject*> weapons;
    GameObject* pointerArrow = nullptr;
    TargetLocator* pointer = nullptr;
    TutorialLoop* tutorial = nullptr;
    GameObject* tutorialPanel = nullptr;
    GameObject* missionHandlerPanel = nullptr;
    GameObject* checkCountershow = nullptr;
    GameObject* pausePanel = nullptr;
    GameObject* congratulationScreen = nullptr;
    GameObject* missionFailedPanel = nullptr;
    GameObject* camera = nullptr;
    GameObject* uiCamera = nullptr;
    GameObject* ui = nullptr;
    GameObject* ply = nullptr;
    GameObject* plyf = nullptr;
    GameObject* loading = nullptr;
    GameObject* inventoryUI = nullptr;
    GameObject* touchPadZ = nullptr;
    GameObject* tankShootBtn = nullptr;
    GameObject* objectiveText = nullptr;
    GameObject* fadeKesh = nullptr;
};

class GameManagerTest : public testing::Test, public TestWorld {
protected:
    GameManagerTest();

    // Builds the city held back, lets the test adjust the manager's fields, then wakes it and
    // runs the first frame (so Start has run).
    CustomGameManager& wakeCity(const std::function<void(CustomGameManager&)>& configure = {});
    void withoutAds();

    // The analytics events recorded, in order (empty without the ads service).
    std::vector<std::string> events() const;
    // How many times an ads call was made ("showInterstitial", "hideBanner" ...).
    int adsCalls(std::string_view call) const;
    // The moment named by each interstitial, in order.
    std::vector<std::string> interstitialMoments() const;
    bool logged(std::string_view line) const;
    int gameKey(std::string_view name) const;
    void setGameKey(std::string_view name, int value);

    ScratchDir assets;
    GameProfile::Binding binding{world};
    std::unique_ptr<LocalAdsService> ads;
    Template money;
    TestCity city;
    LogCapture captured;
};

} // namespace vyr::test
