// The service with a real output: the sound card when this machine has one, SDL's dummy driver
// (a real device thread pulling from the mixer, heard by no one), and the fall-back to the clock
// when no device opens. Timing must be the same in every case.

#include "audio/AudioTestSupport.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace vyr::test {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value)
        : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

void expectClockTiming(World& world) {
    GameObject& o = world.createObject("Engine");
    auto* s = o.addComponent<AudioSource>();
    s->clip = AudioClip::tone("hum", 110, 2, 0.1f);
    s->pitch = 2;
    s->play();
    s->playOneShot(AudioClip::noise("rattle", 0.5f, 3, 0.1f));
    for (int i = 0; i < 59; ++i)
        world.frame(kFrame);
    EXPECT_TRUE(s->isPlaying());
    world.frame(kFrame);
    EXPECT_FALSE(s->isPlaying());
}

TEST(AudioDevice, TheDefaultOutputOrTheFallBackKeepsTheClockTiming) {
    World world;
    AudioSystem audio(world, true);
    if (!audio.hasDevice())
        std::printf("note: no sound device on this machine; the clock fall-back was tested\n");
    expectClockTiming(world);
}

TEST(AudioDevice, TheDummyDriverMixesOnItsOwnThreadWhileFramesPublish) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    World world;
    AudioSystem audio(world, true);
    ASSERT_TRUE(audio.hasDevice()) << "SDL's dummy audio driver did not open";
    expectClockTiming(world);
}

TEST(AudioDevice, AnUnknownDriverFallsBackToTheClock) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    World world;
    AudioSystem audio(world, true);
    EXPECT_FALSE(audio.hasDevice());
    expectClockTiming(world);
}

TEST(AudioDevice, HeadlessNeverOpensADevice) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    World world;
    AudioSystem audio(world, false);
    EXPECT_FALSE(audio.hasDevice());
}

} // namespace
} // namespace vyr::test
