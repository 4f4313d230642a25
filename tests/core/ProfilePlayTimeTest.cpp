// Play time is counted in real seconds at each scene load, by the configuration that survives
// every load: the pause does not stop it, and a later copy of the configuration does not count
// the same visit twice.

#include "core/ProfileFixture.h"

#include "game/GameTypes.h"
#include "platform/engine/SceneManager.h"
#include "support/ScratchDir.h"

#include <vector>

namespace vyr::test {
namespace {

constexpr const char* buildList = R"({"scenes": [
  {"name": "MainMenu", "file": "scenes/MainMenu.json"},
  {"name": "Gameplay", "file": "scenes/Gameplay.json"}
]})";

// The menu holds another copy of the configuration, as every scene that can start the game does.
constexpr const char* menuScene = R"({"name": "MainMenu", "objects": [
  {"name": "Configuration copy", "components": [{"type": "GameConfiguration"}]}
]})";

constexpr const char* cityScene = R"({"name": "Gameplay", "objects": [{"name": "Street"}]})";

class PlayTimeTest : public ProfileTest {
protected:
    void SetUp() override {
        registerGameTypes();
        assets.write("build.json", buildList);
        std::filesystem::create_directories(assets.path() / "scenes");
        assets.write("scenes/MainMenu.json", menuScene);
        assets.write("scenes/Gameplay.json", cityScene);
        world.scenes().setAssetRoot(assets.path());
        std::string error;
        ASSERT_TRUE(world.scenes().loadBuildList(assets.path() / "build.json", error)) << error;
        EventHandlers::OnGameTimeUpdated().subscribe([this](float t) { announced.push_back(t); });
    }

    void load(const char* scene) {
        std::string error;
        ASSERT_TRUE(world.scenes().loadSceneNow(scene, error)) << error;
    }

    ScratchDir assets;
    std::vector<float> announced;
};

TEST_F(PlayTimeTest, eachSceneLoadAddsTheRealSecondsSinceThePreviousOne) {
    seconds(1.0); // before the configuration exists: not play time it can know of
    spawnConfiguration();
    seconds(2.0);
    load("MainMenu");
    world.time().setTimeScale(0); // the pause holds the game, not the clock of play time
    seconds(3.0);
    load("Gameplay");

    ASSERT_EQ(announced.size(), 2u);
    EXPECT_NEAR(announced[0], 2.0f, 1e-3f);
    EXPECT_NEAR(announced[1], 5.0f, 1e-3f);
    EXPECT_NEAR(prefs.getFloat("GameTime"), 5.0f, 1e-3f);
}

TEST_F(PlayTimeTest, playTimeAddsToWhatEarlierRunsStored) {
    prefs.setFloat("GameTime", 100.0f);
    spawnConfiguration();
    seconds(4.0);
    load("Gameplay");
    EXPECT_NEAR(prefs.getFloat("GameTime"), 104.0f, 1e-3f);
}

TEST_F(PlayTimeTest, whenTheCountingCopyIsGoneTheNextOneToWakeCounts) {
    GameObject& first = spawnConfiguration();
    seconds(1.0);
    world.destroy(first);
    frames(1);
    load("MainMenu"); // its copy wakes, takes over, and counts this load from its own wake
    seconds(2.0);
    load("Gameplay");

    ASSERT_EQ(announced.size(), 2u);
    EXPECT_NEAR(announced[0], 0.0f, 1e-3f);
    EXPECT_NEAR(announced[1], 2.0f, 1e-3f);
}

} // namespace
} // namespace vyr::test
