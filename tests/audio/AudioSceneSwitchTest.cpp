// A scene load ends the old scene's sounds before the new scene is built, and leaves the sounds
// of objects that survive the load (the music player) running on.

#include "audio/AudioTestSupport.h"
#include "platform/audio/AudioTypes.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TypeRegistry.h"
#include "support/ScratchDir.h"

#include <fstream>

namespace vyr::test {
namespace {

class AudioSceneSwitch : public AudioTest {
protected:
    void SetUp() override {
        registerAudioTypesOnce();
        write("build.json", R"({"scenes": [{"name": "Street", "file": "scenes/Street.json"},
                                           {"name": "Menu", "file": "scenes/Menu.json"}]})");
        write("scenes/Street.json", R"({"name": "Street", "objects": [
            {"name": "Car", "components": [{"type": "AudioSource", "clip": "tone:110:5",
                                             "loop": true}]}]})");
        write("scenes/Menu.json", R"({"name": "Menu", "objects": [{"name": "Title"}]})");
        world.scenes().setAssetRoot(dir.path());
        std::string error;
        ASSERT_TRUE(world.scenes().loadBuildList(dir.path() / "build.json", error)) << error;
        ASSERT_TRUE(world.scenes().loadSceneNow("Street", error)) << error;
    }
    void write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((dir.path() / relative).parent_path());
        std::ofstream(dir.path() / relative) << text;
    }
    ScratchDir dir;
};

TEST_F(AudioSceneSwitch, EndsTheOldScenesSoundsAndKeepsTheSurvivors) {
    AudioSource& music = spawnSource("Music", AudioClip::tone("theme", 220, 10, 0.5f));
    world.dontDestroyOnLoad(music.gameObject());
    music.play();
    frames(30);
    ASSERT_EQ(audio.soundingSources(), 2u);
    std::vector<float> before = mix(1024);
    EXPECT_GT(peaks(before).left, 0.9f); // the car's full tone and the music

    ASSERT_TRUE(world.scenes().loadScene("Menu"));
    frames(1);
    EXPECT_EQ(world.scenes().activeSceneName(), "Menu");
    EXPECT_EQ(audio.soundingSources(), 1u);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_NEAR(music.time(), 31.0f / 60, 1e-4);
    EXPECT_NEAR(peaks(mix(4410)).left, 0.5f, 2e-3); // only the music is heard
}

} // namespace
} // namespace vyr::test
