#include "core/GameManagerTestSupport.h"

#include "core/GameConfiguration.h"
#include "game/GameTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/kits/shooter/ShooterWeapon.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace vyr::test {
namespace {

// The scene names and files here must match those the constructor's loop writes. Aliases let
// another name reach a listed scene, so "gameplay" finds "Gameplay".
constexpr const char* buildList = R"({
  "scenes": [
    {"name": "Start", "file": "scenes/Start.json"},
    {"name": "Gameplay", "file": "scenes/Gameplay.json"},
    {"name": "MainMenu", "file": "scenes/MainMenu.json"}
  ],
  "aliases": {"gameplay": "Gameplay", "MainMenuQuorvel": "MainMenu", "MainMenuVorn": "MainMenu"}
})";

// Creates the object and switches it off at once, so a test can see the game turn it on. The world
// keeps ownership, and a null parent makes it a root.
GameObject& inactiveObject(World& world, std::string name, Transform* parent = nullptr) {
    GameObject& o = world.createObject(std::move(name), parent);
    o.setActive(false);
    return o;
}

} // namespace

GameManagerTest::GameManagerTest() {
    registerGameTypes();
    log::clearWarnings();
    CustomGameManager::currentMissionNumber = 0;

    assets.write("build.json", buildList);
    std::filesystem::create_directories(assets.path() / "scenes");
    for (const char* scene : {"Start", "Gameplay", "MainMenu"})
        assets.write(
            std::string("scenes/") + scene + ".json",
            fmt::format(R"({{"name": "{}", "objects": [{{"name": "{}Root"}}]}})", scene, scene));
    world.scenes().setAssetRoot(assets.path());
    std::string error;
    EXPECT_TRUE(world.scenes().loadBuildList(assets.path() / "build.json", error)) << error;

    AdsSettings instant;
    instant.overlays = false;
    ads = LocalAdsService::create(world, instant, ":memory:");

    money.name = "FallMoney";
    money.root.name = "Money";
}

// Destroys the service together with its records. From then on events and interstitialMoments
// return empty lists and adsCalls returns 0, instead of dereferencing null.
void GameManagerTest::withoutAds() {
    ads.reset();
}

CustomGameManager&
GameManagerTest::wakeCity(const std::function<void(CustomGameManager&)>& configure) {
    TestCity& c = city;
    c.player = &world.createObject("Player");
    c.player->setTag("Player");
    c.playerHealth = c.player->addComponent<CharacterHealth>();
    c.playerWeapons = c.player->addComponent<WeaponManager>();

    for (int i = 0; i < 3; ++i)
        c.modes.push_back(&world.createObject(fmt::format("Mode{}", i)));

    GameObject& checkpoint = world.createObject("Checkpoint2");
    for (int i = 0; i < CustomGameManager::missionCount; ++i) {
        GameObject& giver = inactiveObject(world, fmt::format("Giver{}", i));
        world.createObject("Marker", &giver.transform());
        auto* point = giver.addComponent<MissionPoint>();
        if (i == 2)
            point->levelCheckPoints.push_back(&checkpoint);
        c.givers.push_back(&giver);
        c.starts.push_back(&inactiveObject(world, fmt::format("Start{}", i)));
        c.disables.push_back(&world.createObject(fmt::format("Disable{}", i)));
        c.vehicles.push_back(&inactiveObject(world, fmt::format("Vehicle{}", i)));
        GameObject& spawn = world.createObject(fmt::format("Spawn{}", i));
        spawn.transform().setPosition({10.0f * float(i), 0, 5});
        c.spawns.push_back(&spawn);
    }
    for (int i = 0; i < 3; ++i) {
        GameObject& weapon = world.createObject(fmt::format("Weapon{}", i));
        weapon.addComponent<ShooterWeapon>();
        c.weapons.push_back(&weapon);
    }

    GameObject& pointerObject = world.createObject("TargetLocator");
    c.pointerArrow = &inactiveObject(world, "Arrow", &pointerObject.transform());
    c.pointer = pointerObject.addComponent<TargetLocator>();
    c.pointer->Pointer = &c.pointerArrow->transform();

    GameObject& tutorialObject = world.createObject("Tutorial");
    c.tutorialPanel = &inactiveObject(world, "MessagePanel", &tutorialObject.transform());
    c.tutorial = tutorialObject.addComponent<TutorialLoop>();
    c.tutorial->messagePanel = c.tutorialPanel;
    c.tutorial->stepMessageText = c.tutorialPanel->addComponent<Text>();
    for (int i = 0; i < 3; ++i)
        c.tutorial->stepList.push_back({fmt::format("step{}", i), fmt::format("message {}", i),
                                        &c.spawns[size_t(i)]->transform()});

    c.missionHandlerPanel = &world.createObject("MissionHandlerPanel");
    c.checkCountershow = &inactiveObject(world, "CheckCounter");
    c.pausePanel = &inactiveObject(world, "PausePanel");
    c.congratulationScreen = &inactiveObject(world, "CongratulationScreen");
    c.missionFailedPanel = &inactiveObject(world, "MissionFailedPanel");
    c.camera = &world.createObject("MainCamera");
    c.camera->addComponent<Camera>();
    c.uiCamera = &inactiveObject(world, "UICamera");
    c.ui = &world.createObject("Ui");
    c.ply = &inactiveObject(world, "Ply");
    c.plyf = &inactiveObject(world, "Plyf");
    c.loading = &inactiveObject(world, "Loading");
    c.inventoryUI = &inactiveObject(world, "Inventory");
    c.touchPadZ = &inactiveObject(world, "TouchPadZ");
    c.tankShootBtn = &inactiveObject(world, "TankShootBtn");
    c.objectiveText = &inactiveObject(world, "Objective");
    c.fadeKesh = &world.createObject("FadeKesh");
    GameObject& rewardText = world.createObject("Reward");

    c.manager = &world.createObject("GameManager", nullptr, false);
    auto& m = *c.manager->addComponent<CustomGameManager>();
    m.fallMoney.target = &money;
    m.fallMoney.name = money.name;
    for (GameObject* o : c.modes)
        m.modes.push_back(o);
    m.Player = c.player;
    for (int i = 0; i < CustomGameManager::missionCount; ++i) {
        m.MissionObjects.push_back(c.givers[size_t(i)]);
        m.MissionStartObject.push_back(c.starts[size_t(i)]);
        m.MissionDisableObjects.push_back(c.disables[size_t(i)]);
        m.Vehicles.push_back(c.vehicles[size_t(i)]);
        m.SpawnPoint.push_back(&c.spawns[size_t(i)]->transform());
        m.MissionCash.push_back(100 * (i + 1));
        m.missionPoints.push_back(c.givers[size_t(i)]->getComponent<MissionPoint>());
    }
    m.MissionHandlerPanel = c.missionHandlerPanel;
    m.checkCountershow = c.checkCountershow;
    m.PausePanel = c.pausePanel;
    m.CongratulationScreen = c.congratulationScreen;
    m.MissionFailedPanel = c.missionFailedPanel;
    m.Camera = c.camera;
    m.UICamera = c.uiCamera;
    m.Ui = c.ui;
    m.Ply = c.ply;
    m.Plyf = c.plyf;
    m.Scope1 = &world.createObject("Scope1");
    m.Scope2 = &world.createObject("Scope2");
    m.Scope3 = &world.createObject("Scope3");
    m.Scope4 = &world.createObject("Scope4");
    m.MissionReward = rewardText.addComponent<Text>();
    m.loading = c.loading;
    for (GameObject* w : c.weapons)
        m.myWeapon.push_back(w);
    m.inventoryUI = c.inventoryUI;
    m.touchPadZ = c.touchPadZ;
    m.tankShootBtn = c.tankShootBtn;
    m.misssionObjectiveText = c.objectiveText;
    m.fadeKesh = c.fadeKesh;
    if (configure)
        configure(m);
    world.release(*c.manager);
    frames(1);
    return m;
}

// Each record's arguments are JSON text. A recordEvent without a string "name" makes the
// conversion throw, which fails the test rather than skipping the event.
std::vector<std::string> GameManagerTest::events() const {
    std::vector<std::string> names;
    if (!ads)
        return names;
    for (const AnalyticsRecord& r : ads->analytics())
        if (r.call == "recordEvent")
            names.push_back(nlohmann::json::parse(r.args)["name"].get<std::string>());
    return names;
}

int GameManagerTest::adsCalls(std::string_view call) const {
    if (!ads)
        return 0;
    return int(std::count_if(ads->analytics().begin(), ads->analytics().end(),
                             [&](const AnalyticsRecord& r) { return r.call == call; }));
}

// A call that names no moment still adds an empty string, so the list is as long as the number of
// showInterstitial calls.
std::vector<std::string> GameManagerTest::interstitialMoments() const {
    std::vector<std::string> moments;
    if (!ads)
        return moments;
    for (const AnalyticsRecord& r : ads->analytics())
        if (r.call == "showInterstitial")
            moments.push_back(nlohmann::json::parse(r.args).value("moment", ""));
    return moments;
}

bool GameManagerTest::logged(std::string_view line) const {
    return captured.countExact(line, log::Level::Info) > 0;
}

int GameManagerTest::gameKey(std::string_view name) const {
    return GameConfiguration::GetIntegerGameKeyValue(name);
}

// Goes through GameConfiguration rather than prefs, so the value lands under the key the game
// itself reads. Settings the game reads straight from the profile, such as PlayMusics, are set on
// prefs instead.
void GameManagerTest::setGameKey(std::string_view name, int value) {
    GameConfiguration::SetIntegerGameKeyValue(name, value);
}

} // namespace vyr::test
