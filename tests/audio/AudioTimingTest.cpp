// How long sounds play with no audio device: the clocks follow the clip length and pitch in real
// time, so game code that waits for a voice to end behaves as it does with a sound card.

#include "audio/AudioTestSupport.h"
#include "support/LogCapture.h"

#include <optional>

namespace vyr::test {
namespace {

// One row of the table. A silent clip is played with the given settings for a number of frames of
// 1/60 s, then isPlaying() and time() are compared with the last two fields.
struct TimingCase {
    const char* name;
    float clipSeconds;
    float pitch = 1;
    bool loop = false;
    // Empty means no delay was asked for, which is not the same as 0 or a negative delay: both of
    // those still go through playDelayed().
    std::optional<float> delaySeconds{};
    std::optional<uint64_t> delaySamples{};
    int frames;
    bool playing;
    float time; // clip seconds
};

class AudioTiming : public AudioTest, public testing::WithParamInterface<TimingCase> {};

// The delay fields pick the call: seconds go to playDelayed(), samples to play(n), and a row with
// neither uses plain play(). A row that set both would have its samples ignored.
TEST_P(AudioTiming, FollowsClipLengthPitchAndDelay) {
    const TimingCase& c = GetParam();
    AudioSource& s =
        spawnSource("Voice", AudioClip::silence("clip", c.clipSeconds), [&](AudioSource& a) {
            a.pitch = c.pitch;
            a.loop = c.loop;
        });
    if (c.delaySeconds)
        s.playDelayed(*c.delaySeconds);
    else if (c.delaySamples)
        s.play(*c.delaySamples);
    else
        s.play();
    frames(c.frames);
    EXPECT_EQ(s.isPlaying(), c.playing);
    // The clock adds up many steps of 1/60, which has no exact binary form, so the time is
    // compared within 1e-4 s. That is still far finer than one frame of about 0.0167 s.
    EXPECT_NEAR(s.time(), c.time, 1e-4);
}

// The expected time is (frames / 60 - delay) * pitch. At pitch 2, 59 frames give 59/30 = 1.967 s
// of a 2 s clip and frame 60 reaches the end, where a finished source reads 0. The loop runs 2.5 s
// of a 1 s clip and so reads 0.5. A delay of 22050 samples is 0.5 s, so 45 frames (0.75 s) leave
// 0.25 s played.
const TimingCase kTimingCases[] = {
    {.name = "a_2s_clip_at_pitch_2_still_plays_in_the_last_frame_before_1s",
     .clipSeconds = 2,
     .pitch = 2,
     .frames = 59,
     .playing = true,
     .time = 59.0f / 30},
    {.name = "a_2s_clip_at_pitch_2_has_stopped_in_the_frame_that_reaches_1s",
     .clipSeconds = 2,
     .pitch = 2,
     .frames = 60,
     .playing = false,
     .time = 0},
    {.name = "half_pitch_doubles_the_duration",
     .clipSeconds = 1,
     .pitch = 0.5f,
     .frames = 119,
     .playing = true,
     .time = 119.0f / 120},
    {.name = "half_pitch_ends_after_twice_the_clip_length",
     .clipSeconds = 1,
     .pitch = 0.5f,
     .frames = 120,
     .playing = false,
     .time = 0},
    {.name = "zero_pitch_holds_the_sound_where_it_is",
     .clipSeconds = 0.1f,
     .pitch = 0,
     .frames = 60,
     .playing = true,
     .time = 0},
    {.name = "a_loop_keeps_playing_and_wraps_its_time",
     .clipSeconds = 1,
     .loop = true,
     .frames = 150,
     .playing = true,
     .time = 0.5f},
    {.name = "a_delayed_sound_counts_as_playing_and_holds_its_time_at_0",
     .clipSeconds = 0.5f,
     .delaySeconds = 1,
     .frames = 30,
     .playing = true,
     .time = 0},
    {.name = "a_delayed_sound_runs_once_the_delay_has_passed",
     .clipSeconds = 0.5f,
     .delaySeconds = 1,
     .frames = 75,
     .playing = true,
     .time = 0.25f},
    {.name = "a_delayed_sound_ends_after_delay_plus_length",
     .clipSeconds = 0.5f,
     .delaySeconds = 1,
     .frames = 90,
     .playing = false,
     .time = 0},
    {.name = "a_delay_in_samples_counts_44100_per_second",
     .clipSeconds = 0.5f,
     .delaySamples = 22050,
     .frames = 45,
     .playing = true,
     .time = 0.25f},
    {.name = "a_delay_in_samples_ends_after_delay_plus_length",
     .clipSeconds = 0.5f,
     .delaySamples = 22050,
     .frames = 60,
     .playing = false,
     .time = 0},
    {.name = "a_negative_delay_plays_at_once",
     .clipSeconds = 1,
     .delaySeconds = -3,
     .frames = 30,
     .playing = true,
     .time = 0.5f},
};

// The row names become part of the test names, for which GoogleTest takes only letters, digits and
// underscores, and no name twice.
INSTANTIATE_TEST_SUITE_P(Clock, AudioTiming, testing::ValuesIn(kTimingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What holds the clock back and what does not: the game's time scale and long frames never do,
// the master pause always does.
struct ClockCase {
    const char* name;
    float timeScale = 1;
    bool masterPause = false;
    // Handed to World::frame() as the length of each step, so one row can cover 0.75 s in a single
    // frame.
    double frameSeconds = kFrame;
    int frames;
    bool playing;
    float time;
};

class AudioClock : public AudioTest, public testing::WithParamInterface<ClockCase> {};

TEST_P(AudioClock, RunsOnRealTimeUnlessTheMasterPauseHoldsIt) {
    const ClockCase& c = GetParam();
    AudioSource& s = spawnSource("Music", AudioClip::silence("clip", 1));
    world.time().setTimeScale(c.timeScale);
    // The pause is set before play(), so its row also shows that a sound started under the master
    // pause counts as playing, with its clock at 0 through all 120 frames.
    audio.setPaused(c.masterPause);
    s.play();
    frames(c.frames, c.frameSeconds);
    EXPECT_EQ(s.isPlaying(), c.playing);
    EXPECT_NEAR(s.time(), c.time, 1e-4);
}

// Each time is the one real time gives. With a time scale of 0.25, 30 frames read 0.5 s and not
// 0.125 s, and a single frame of 0.75 s reads 0.75 s, so no limit on the frame length may cut it
// short.
const ClockCase kClockCases[] = {
    {.name = "time_scale_0_does_not_stop_sounds",
     .timeScale = 0,
     .frames = 30,
     .playing = true,
     .time = 0.5f},
    {.name = "time_scale_0_lets_sounds_end",
     .timeScale = 0,
     .frames = 60,
     .playing = false,
     .time = 0},
    {.name = "a_slow_motion_time_scale_does_not_slow_sounds",
     .timeScale = 0.25f,
     .frames = 30,
     .playing = true,
     .time = 0.5f},
    {.name = "a_frame_longer_than_the_maximum_delta_still_counts_whole",
     .frameSeconds = 0.75,
     .frames = 1,
     .playing = true,
     .time = 0.75f},
    {.name = "the_master_pause_holds_sounds_and_keeps_them_playing",
     .masterPause = true,
     .frames = 120,
     .playing = true,
     .time = 0},
};

INSTANTIATE_TEST_SUITE_P(Clock, AudioClock, testing::ValuesIn(kClockCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The clip needs 60 running frames: 30 before the pause, 29 after it, and the last one ends it. If
// even one of the 100 paused frames counted, the check after frame 59 would fail.
TEST_F(AudioTest, TheMasterPauseResumesWhereItStopped) {
    AudioSource& s = spawnSource("Music", AudioClip::silence("clip", 1));
    s.play();
    frames(30);
    audio.setPaused(true);
    frames(100);
    EXPECT_NEAR(s.time(), 0.5f, 1e-4);
    audio.setPaused(false);
    frames(29);
    EXPECT_TRUE(s.isPlaying());
    frames(1);
    EXPECT_FALSE(s.isPlaying());
}

// Unlike the master pause, pausing a source makes isPlaying() false, while time() keeps its place
// at 0.5 s. Both isPlaying() checks next to pause() and unPause() run without a frame between, so
// the state has to change within the call.
TEST_F(AudioTest, PauseHoldsTheSoundAndUnpauseResumesIt) {
    AudioSource& s = spawnSource("Door", AudioClip::silence("clip", 1));
    s.play();
    frames(30);
    s.pause();
    EXPECT_FALSE(s.isPlaying());
    frames(100);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.5f, 1e-4);
    s.unPause();
    EXPECT_TRUE(s.isPlaying());
    frames(29);
    EXPECT_TRUE(s.isPlaying());
    frames(1);
    EXPECT_FALSE(s.isPlaying());
}

// The delay takes 30 running frames, 15 before the pause and 15 after it. After 14 of those the
// sound has not begun, so its time is exactly 0. The following 31 frames use one to finish the
// delay and 30 to play 0.5 s.
TEST_F(AudioTest, PausingADelayedSoundHoldsItsDelay) {
    AudioSource& s = spawnSource("Door", AudioClip::silence("clip", 1));
    s.playDelayed(0.5f);
    frames(15);
    s.pause();
    frames(60);
    s.unPause();
    frames(14);
    EXPECT_EQ(s.time(), 0.0f);
    frames(31);
    EXPECT_NEAR(s.time(), 0.5f, 1e-3);
}

// After the restart 6 frames must read 0.1 s. Had stop() kept the old position, the reading would
// be 0.6 s.
TEST_F(AudioTest, StopEndsTheSoundAndTheNextPlayStartsOver) {
    AudioSource& s = spawnSource("Music", AudioClip::silence("clip", 1));
    s.play();
    frames(30);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.0f);
    frames(10);
    EXPECT_EQ(audio.soundingSources(), 0u);
    s.play();
    frames(6);
    EXPECT_NEAR(s.time(), 0.1f, 1e-4);
}

// Without the restart the 1 s clip would have ended 15 frames into the second run, since 45 + 30
// is more than 60.
TEST_F(AudioTest, PlayWhilePlayingRestartsFromTheBeginning) {
    AudioSource& s = spawnSource("Music", AudioClip::silence("clip", 1));
    s.play();
    frames(45);
    s.play();
    frames(30);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.5f, 1e-4);
}

// This test uses a tone because a silent clip would mix to zero even if mute did nothing. The mix
// is taken halfway through the clip, while the source is still playing, so zero peaks can only
// come from the mute.
TEST_F(AudioTest, MuteKeepsTheClockRunning) {
    AudioSource& muted = spawnSource("Muted", AudioClip::tone("tone", 440, 1),
                                     [](AudioSource& a) { a.mute = true; });
    muted.play();
    frames(30);
    EXPECT_TRUE(muted.isPlaying());
    EXPECT_NEAR(muted.time(), 0.5f, 1e-4);
    Peaks p = peaks(mix(512));
    EXPECT_EQ(p.left, 0.0f);
    EXPECT_EQ(p.right, 0.0f);
    frames(30);
    EXPECT_FALSE(muted.isPlaying());
}

// The replacement lasts 6 frames, so a source that switched to it would have stopped well before
// frame 30.
TEST_F(AudioTest, ASoundKeepsTheClipItStartedWith) {
    AudioSource& s = spawnSource("Radio", AudioClip::silence("long", 2));
    s.play();
    s.clip = AudioClip::silence("short", 0.1f);
    frames(30);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.playingClip()->name(), "long");
}

TEST_F(AudioTest, SettingTimeSeeksOrSetsTheNextStart) {
    AudioSource& s =
        spawnSource("Music", AudioClip::silence("clip", 2), [](AudioSource& a) { a.pitch = 2; });
    s.setTime(1.5f);
    EXPECT_FALSE(s.isPlaying());
    s.play();
    frames(6);
    EXPECT_NEAR(s.time(), 1.7f, 1e-4);
    s.setTime(0.25f);
    EXPECT_NEAR(s.time(), 0.25f, 1e-6);
    frames(15);
    EXPECT_NEAR(s.time(), 0.75f, 1e-4);
    s.setTime(5);
    frames(1);
    EXPECT_FALSE(s.isPlaying());
}

// The position is taken modulo the clip length, so 2.25 s in a 1 s loop is 0.25 s. It is read back
// with no frame in between, so the wrap belongs to setTime() and not to the clock's next step.
TEST_F(AudioTest, ALoopSeekPastTheEndWraps) {
    AudioSource& s =
        spawnSource("Engine", AudioClip::silence("clip", 1), [](AudioSource& a) { a.loop = true; });
    s.play();
    s.setTime(2.25f);
    EXPECT_NEAR(s.time(), 0.25f, 1e-6);
    EXPECT_TRUE(s.isPlaying());
}

// The line starts at frame 0 and ends at frame 60. The shout starts at frame 30 and lasts 120
// frames: it has used 30 when the line ends, 119 after the next 89, and is gone on the one after
// that.
TEST_F(AudioTest, AOneShotPlaysOverTheSoundWithoutStoppingRestartingOrCountingAsIt) {
    AudioSource& s = spawnSource("Driver", AudioClip::silence("line", 1));
    s.play();
    frames(30);
    s.playOneShot(AudioClip::silence("shout", 2), 0.5f);
    EXPECT_EQ(audio.soundingOneShots(), 1u);
    frames(15);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.75f, 1e-4);
    frames(15);
    // The line has ended although the shout goes on: isPlaying follows the line alone.
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(audio.soundingOneShots(), 1u);
    frames(89);
    EXPECT_EQ(audio.soundingOneShots(), 1u);
    frames(1);
    EXPECT_EQ(audio.soundingOneShots(), 0u);
}

// A source needs no clip of its own for a one-shot. The shot lasts 12 frames, so it is surely
// still sounding after one.
TEST_F(AudioTest, AOneShotOnASilentSourceLeavesItNotPlaying) {
    AudioSource& s = spawnSource("Gun", nullptr);
    s.playOneShot(AudioClip::silence("shot", 0.2f));
    frames(1);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(audio.soundingOneShots(), 1u);
}

// At pitch 2 the 1 s shot lasts 0.5 s, or 30 running frames: 15 before the pause, then 14 and 1
// after it. The 60 paused frames must use up none of it.
TEST_F(AudioTest, OneShotsFollowTheSourcePitchAndPause) {
    AudioSource& s = spawnSource("Gun", nullptr, [](AudioSource& a) { a.pitch = 2; });
    s.playOneShot(AudioClip::silence("shot", 1));
    frames(15);
    s.pause();
    frames(60);
    EXPECT_EQ(audio.soundingOneShots(), 1u);
    s.unPause();
    frames(14);
    EXPECT_EQ(audio.soundingOneShots(), 1u);
    frames(1);
    EXPECT_EQ(audio.soundingOneShots(), 0u);
}

// The sources hold one and two shots, so the count shows whose were ended: stopping A leaves B's
// two. No frame runs, so both calls must take effect at once.
TEST_F(AudioTest, StopAndDisablingEndOneShotsToo) {
    AudioSource& a = spawnSource("A", nullptr);
    AudioSource& b = spawnSource("B", nullptr);
    a.playOneShot(AudioClip::silence("shot", 1));
    b.playOneShot(AudioClip::silence("shot", 1));
    b.playOneShot(AudioClip::silence("shot", 1));
    a.stop();
    EXPECT_EQ(audio.soundingOneShots(), 2u);
    b.gameObject().setActive(false);
    EXPECT_EQ(audio.soundingOneShots(), 0u);
}

// The first check passes without a play() call or a frame, because the source is released only
// after playOnAwake is set. Enabling it again starts from 0 and not from the 0.5 s it had reached.
TEST_F(AudioTest, PlayOnAwakePlaysEachTimeTheSourceIsEnabled) {
    AudioSource& s = spawnSource("Music", AudioClip::silence("clip", 1),
                                 [](AudioSource& a) { a.playOnAwake = true; });
    EXPECT_TRUE(s.isPlaying());
    frames(30);
    s.setEnabled(false);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(audio.soundingSources(), 0u);
    s.setEnabled(true);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.0f);
}

// The sounds last 60 frames, so after 2 they can only be gone because their source was destroyed.
TEST_F(AudioTest, DestroyingAPlayingSourceForgetsItsSound) {
    AudioSource& s = spawnSource("Debris", AudioClip::silence("clip", 1));
    s.play();
    s.playOneShot(AudioClip::silence("clip", 1));
    world.destroy(s.gameObject());
    frames(2);
    EXPECT_EQ(audio.soundingSources(), 0u);
    EXPECT_EQ(audio.soundingOneShots(), 0u);
}

// Five sounds reach their end in the same frame, so an update that removed entries while walking
// its list and skipped the neighbour would leave one playing. The longer sound shows that nothing
// else is dropped with them.
TEST_F(AudioTest, ManySourcesEndingInOneFrameAllStop) {
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 5; ++i) {
        sources.push_back(&spawnSource("S" + std::to_string(i), AudioClip::silence("c", 0.5f)));
        sources.back()->play();
    }
    AudioSource& longer = spawnSource("Long", AudioClip::silence("c", 2));
    longer.play();
    frames(30);
    for (AudioSource* s : sources)
        EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(longer.isPlaying());
    EXPECT_EQ(audio.soundingSources(), 1u);
}

// Three calls fail but only two warnings are expected: the second play() on the source without a
// clip adds none. The size is asserted first because the two lines are then read by index.
TEST_F(AudioTest, WhatCannotPlayIsSkippedWithAWarning) {
    LogCapture log;
    AudioSource& noClip = spawnSource("Silent", nullptr);
    noClip.play();
    noClip.play();
    AudioSource& inactive = spawnSource("Hidden", AudioClip::silence("c", 1));
    inactive.gameObject().setActive(false);
    inactive.play();
    EXPECT_FALSE(noClip.isPlaying());
    EXPECT_FALSE(inactive.isPlaying());
    const auto warnings = log.warnings();
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("Silent: play() without a clip"), std::string::npos);
    EXPECT_NE(warnings[1].find("Hidden: an audio source that is not active"), std::string::npos);
}

// This is a plain TEST because the AudioTest fixture would give the world an audio service. The
// two calls that need the service must share a single warning.
TEST(AudioWithoutService, SourcesPlayNothingAndSayItOnce) {
    LogCapture log;
    World world;
    GameObject& o = world.createObject("Radio");
    auto* s = o.addComponent<AudioSource>();
    s->clip = AudioClip::silence("clip", 1);
    s->play();
    s->playOneShot(s->clip);
    world.frame(kFrame);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(log.warnings().size(), 1u);
}

// The inner block ends the system while a sound and a one-shot are still playing. The stop() and
// the frame after it show that the source can still be used and reaches for nothing in the
// destroyed system.
TEST(AudioServiceLifetime, ASystemGoneBeforeItsSourcesLeavesThemStopped) {
    World world;
    GameObject& o = world.createObject("Radio");
    auto* s = o.addComponent<AudioSource>();
    s->clip = AudioClip::silence("clip", 1);
    {
        AudioSystem audio(world, false);
        s->play();
        s->playOneShot(s->clip);
    }
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(world.services().get<AudioSystem>(), nullptr);
    s->stop();
    world.frame(kFrame);
}

} // namespace
} // namespace vyr::test
