// What the device hears: the mixer called directly into a buffer, fed either by hand-made voices
// or by what the audio service published for a frame of sources and a listener.

#include "platform/audio/AudioMixer.h"
#include "audio/AudioTestSupport.h"

#include <cmath>
#include <numbers>

namespace vyr::test {
namespace {

// A clip whose sample n is n, so a buffer shows exactly which frames were read.
AudioClipPtr ramp(int frames, int rate = AudioClip::kDefaultRate, int channels = 1) {
    // Values are scaled down by 1000, so frame 20 reads 0.020 and a short ramp stays well below
    // the clipping level. In a stereo ramp the right channel is the negative of the left, which
    // tells the two apart.
    std::vector<float> s(size_t(frames * channels));
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            s[size_t(i * channels + c)] = float(i) / 1000.0f * (c == 0 ? 1 : -1);
    return std::make_shared<AudioClip>("ramp", rate, channels, std::move(s));
}

// The voice holds a bare pointer to the clip, so the caller must keep its AudioClipPtr alive as
// long as the mixer may read it. Both gains are 1 unless a test changes them.
MixVoice voice(uint64_t id, const AudioClipPtr& clip, double position = 0, float pitch = 1,
               bool loop = false) {
    return {id, clip.get(), position, pitch, 1, 1, loop};
}

// The output is interleaved stereo, two floats a frame. The mixer moves its cursors on with each
// call, so calls in a row hear consecutive stretches of sound.
std::vector<float> mixInto(AudioMixer& m, int frames) {
    std::vector<float> out(size_t(frames) * 2);
    m.mix(out.data(), frames);
    return out;
}

TEST(AudioMixer, ReadsAVoiceFromItsPublishedPositionAtItsPitch) {
    AudioClipPtr clip = ramp(100);
    AudioMixer m;
    MixVoice v = voice(1, clip, 10, 2);
    m.publish(&v, 1, false);
    std::vector<float> out = mixInto(m, 4);
    // Starting at frame 10 with a pitch of 2 reads frames 10, 12, 14 and 16, and a mono clip goes
    // to both ears alike.
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(out[size_t(2 * k)], float(10 + 2 * k) / 1000) << k;
        EXPECT_FLOAT_EQ(out[size_t(2 * k + 1)], float(10 + 2 * k) / 1000) << k;
    }
}

TEST(AudioMixer, KeepsItsCursorWhenTheSameSoundIsPublishedAgain) {
    AudioClipPtr clip = ramp(100);
    AudioMixer m;
    MixVoice v = voice(7, clip);
    m.publish(&v, 1, false);
    // The result is thrown away; the call is here to move the device's cursor from 0 to 20.
    mixInto(m, 20);
    // The main thread's clock says 0 again (it has not advanced): the device must go on at 20.
    m.publish(&v, 1, false);
    EXPECT_FLOAT_EQ(mixInto(m, 1)[0], 20.0f / 1000);
    // A new id (a restart or a seek) jumps to the published place.
    v = voice(8, clip, 50);
    m.publish(&v, 1, false);
    EXPECT_FLOAT_EQ(mixInto(m, 1)[0], 50.0f / 1000);
}

TEST(AudioMixer, ASoundWithoutLoopFallsSilentAtItsEndAndALoopWraps) {
    AudioClipPtr clip = ramp(10);
    AudioMixer m;
    MixVoice voices[] = {voice(1, clip, 8), voice(2, clip, 8, 1, true)};
    // Silencing one side of each voice lets a single buffer show both. From frame 8 of 10, the
    // plain voice plays 8 and 9 and then silence, while the loop plays 8, 9, 0 and 1.
    voices[1].gainLeft = 0; // the loop on the right only
    voices[0].gainRight = 0;
    m.publish(voices, 2, false);
    std::vector<float> out = mixInto(m, 4);
    const float left[] = {0.008f, 0.009f, 0, 0};
    const float right[] = {-0.008f, -0.009f, 0, -0.001f};
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(out[size_t(2 * k)], left[k]) << k;
        EXPECT_FLOAT_EQ(out[size_t(2 * k + 1)], std::abs(right[k])) << k;
    }
}

TEST(AudioMixer, KeepsTheChannelsOfAStereoClipApart) {
    AudioClipPtr clip = ramp(10, AudioClip::kDefaultRate, 2);
    AudioMixer m;
    MixVoice v = voice(1, clip, 3);
    m.publish(&v, 1, false);
    std::vector<float> out = mixInto(m, 1);
    // The opposite signs matter: mixing the channels together would give 0, and swapping them
    // would flip both values.
    EXPECT_FLOAT_EQ(out[0], 0.003f);
    EXPECT_FLOAT_EQ(out[1], -0.003f);
}

TEST(AudioMixer, InterpolatesAClipOfAnotherRate) {
    AudioClipPtr clip = ramp(10, AudioClip::kDefaultRate / 2);
    AudioMixer m;
    MixVoice v = voice(1, clip);
    m.publish(&v, 1, false);
    std::vector<float> out = mixInto(m, 4);
    // A clip at half the output rate advances half a frame per output frame: positions 0, 0.5, 1
    // and 1.5, where the odd ones lie midway between two samples.
    const float expected[] = {0, 0.0005f, 0.001f, 0.0015f};
    for (int k = 0; k < 4; ++k)
        EXPECT_FLOAT_EQ(out[size_t(2 * k)], expected[k]) << k;
}

TEST(AudioMixer, ThePauseSilencesAndResumesWhereItStopped) {
    AudioClipPtr clip = ramp(100);
    AudioMixer m;
    MixVoice v = voice(1, clip);
    m.publish(&v, 1, false);
    mixInto(m, 5);
    m.publish(&v, 1, true);
    // The peak covers the whole paused buffer, so the sound must stop from the first sample on,
    // with no fade.
    EXPECT_EQ(peaks(mixInto(m, 50)).left, 0.0f);
    m.publish(&v, 1, false);
    // Frames 0 to 4 were heard before the pause, so the next one is 5; had the cursor run on
    // through the 50 silent frames, it would read 0.055.
    EXPECT_FLOAT_EQ(mixInto(m, 1)[0], 0.005f);
}

TEST(AudioMixer, DropsVoicesBeyondItsCapacityAndClipsTheSum) {
    AudioClipPtr clip = std::make_shared<AudioClip>("loud", AudioClip::kDefaultRate, 1,
                                                    std::vector<float>(64, 0.75f));
    AudioMixer m(AudioClip::kDefaultRate, 2);
    MixVoice quiet[] = {voice(1, clip), voice(2, clip), voice(3, clip)};
    // At a third of full gain each voice adds 0.75 / 3 = 0.25. Two of them give 0.5, and a third
    // that slipped past the capacity of 2 would give 0.75.
    for (MixVoice& v : quiet)
        v.gainLeft = v.gainRight = 1.0f / 3;
    m.publish(quiet, 3, false);
    EXPECT_FLOAT_EQ(mixInto(m, 1)[0], 0.5f); // two of three heard
    // New ids make these new sounds at full gain, whose sum of 0.75 + 0.75 goes beyond the output
    // range.
    MixVoice loud[] = {voice(4, clip), voice(5, clip)};
    m.publish(loud, 2, false);
    EXPECT_EQ(mixInto(m, 1)[0], 1.0f); // 1.5 clipped
}

// --- through the service: sources, listener and master volume --------------------------------

TEST_F(AudioTest, A440HzToneAtHalfVolumePeaksAtHalf) {
    AudioSource& s =
        spawnSource("Tone", AudioClip::tone("a", 440, 1), [](AudioSource& a) { a.volume = 0.5f; });
    s.play();
    // A frame has to run between play() and mix(), because that is when the service hands its
    // voices to the mixer.
    frames(1);
    std::vector<float> out = mix(4410);
    Peaks p = peaks(out);
    EXPECT_NEAR(p.left, 0.5f, 1e-3);
    EXPECT_NEAR(p.right, 0.5f, 1e-3);
    // 440 cycles a second: 44 rising zero crossings in a tenth of a second.
    int crossings = 0;
    // Steps by two through the interleaved buffer to follow the left channel, starting at 2 so
    // that there is a sample to look back at.
    for (size_t i = 2; i < out.size(); i += 2)
        crossings += out[i - 2] < 0 && out[i] >= 0;
    EXPECT_NEAR(crossings, 44, 1);
}

TEST_F(AudioTest, TwoVoicesAdd) {
    AudioClipPtr tone = AudioClip::tone("a", 440, 1, 0.25f);
    spawnSource("A", tone).play();
    spawnSource("B", tone).play();
    frames(1);
    // Both sources start in the same frame on the same clip, so their waves line up and the peaks
    // add in full: 0.25 + 0.25.
    EXPECT_NEAR(peaks(mix(4410)).left, 0.5f, 1e-3);
}

TEST_F(AudioTest, AOneShotIsHeardOverTheSoundAtItsScale) {
    AudioClipPtr tone = AudioClip::tone("a", 440, 1, 0.5f);
    AudioSource& s = spawnSource("A", tone, [](AudioSource& a) { a.volume = 0.5f; });
    s.play();
    s.playOneShot(tone, 2);
    frames(1);
    // The source's volume applies to both sounds: 0.5 * 0.5 = 0.25 for the played clip, and 0.5 *
    // 0.5 * 2 = 0.5 for the one-shot with its scale of 2.
    EXPECT_NEAR(peaks(mix(4410)).left, 0.25f + 0.5f, 1e-3);
}

TEST_F(AudioTest, MasterVolumeScalesEverySound) {
    spawnSource("A", AudioClip::tone("a", 440, 1)).play();
    audio.setVolume(0.25f);
    // The new master volume reaches the mixer with the next frame, so each change is followed by
    // one.
    frames(1);
    EXPECT_NEAR(peaks(mix(4410)).left, 0.25f, 1e-3);
    audio.setVolume(0);
    frames(1);
    EXPECT_EQ(peaks(mix(4410)).left, 0.0f);
}

TEST_F(AudioTest, PausedAndMutedSourcesAreNotHeard) {
    AudioSource& paused = spawnSource("P", AudioClip::tone("a", 440, 1));
    AudioSource& muted = spawnSource("M", AudioClip::tone("a", 440, 1));
    paused.play();
    muted.play();
    paused.pause();
    muted.mute = true;
    frames(1);
    EXPECT_EQ(peaks(mix(1024)).left, 0.0f);
}

// Where a sound stands relative to the listener decides how much of it each ear gets.
struct PanCase {
    const char* name;
    Vector3 position;
    // 1 places the sound fully in space, 0 plays it flat, and values between mix the two.
    float spatialBlend = 1;
    float panStereo = 0;
    float listenerYaw = 0; // degrees: 180 turns the listener to face back
    bool listener = true;
    float left;
    float right;
};

// AudioTest is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test base.
class AudioPan : public AudioTest, public testing::WithParamInterface<PanCase> {};

TEST_P(AudioPan, MovesEnergyBetweenChannels) {
    const PanCase& c = GetParam();
    if (c.listener)
        spawnListener().transform().setEulerAngles({0, c.listenerYaw, 0});
    spawnSource(
        "Horn", AudioClip::tone("a", 440, 1),
        [&](AudioSource& a) {
            a.spatialBlend = c.spatialBlend;
            a.panStereo = c.panStereo;
        },
        c.position)
        .play();
    frames(1);
    Peaks p = peaks(mix(4410));
    EXPECT_NEAR(p.left, c.left, 2e-3);
    EXPECT_NEAR(p.right, c.right, 2e-3);
}

const PanCase kPanCases[] = {
    {.name = "a_sound_ahead_is_centred", .position = {0, 0, 1}, .left = 1, .right = 1},
    {.name = "a_sound_on_the_right_is_heard_on_the_right",
     .position = {1, 0, 0},
     .left = 0,
     .right = 1},
    {.name = "a_sound_on_the_left_is_heard_on_the_left",
     .position = {-1, 0, 0},
     .left = 1,
     .right = 0},
    {.name = "half_right_ahead_leans_right",
     .position = {0.70711f, 0, 0.70711f},
     .left = 1 - 0.70711f,
     .right = 1},
    {.name = "a_listener_facing_back_hears_right_as_left",
     .position = {1, 0, 0},
     .listenerYaw = 180,
     .left = 1,
     .right = 0},
    {.name = "distance_attenuates_inversely_beyond_min_distance",
     .position = {0, 0, 4},
     .left = 0.25f,
     .right = 0.25f},
    {.name = "a_half_placed_sound_mixes_flat_and_placed",
     .position = {4, 0, 0},
     .spatialBlend = 0.5f,
     .left = 0.625f * 0.5f,
     .right = 0.625f},
    {.name = "a_flat_sound_ignores_where_it_is",
     .position = {40, 0, 0},
     .spatialBlend = 0,
     .left = 1,
     .right = 1},
    {.name = "stereo_pan_of_a_flat_sound",
     .position = {},
     .spatialBlend = 0,
     .panStereo = -0.5f,
     .left = 1,
     .right = 0.5f},
    {.name = "without_a_listener_a_placed_sound_is_flat",
     .position = {30, 0, 0},
     .listener = false,
     .left = 1,
     .right = 1},
};

INSTANTIATE_TEST_SUITE_P(Space, AudioPan, testing::ValuesIn(kPanCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioTest, AMovingSourceIsHeardWhereItIsThisFrame) {
    spawnListener();
    AudioSource& s = spawnSource("Car", AudioClip::tone("a", 440, 5),
                                 [](AudioSource& a) { a.spatialBlend = 1; }, {-2, 0, 0});
    s.play();
    frames(1);
    // Lets the mixer play the sound at its first place, fully on the left, so that the move below
    // changes the gains of a voice already running.
    mix(1024);
    s.transform().setPosition({2, 0, 0});
    frames(1);
    mix(1024); // the gain ramps over one block
    // Measured after the ramp block, so no trace of the old gains is left. At 2 units on the
    // right, the right ear gets 1 / 2 and the left nothing.
    Peaks p = peaks(mix(2048));
    EXPECT_NEAR(p.left, 0, 1e-6);
    EXPECT_NEAR(p.right, 0.5f, 2e-3);
}

} // namespace
} // namespace vyr::test

namespace vyr::test {
namespace {

TEST_F(AudioTest, BeyondTheMixersCapacityTheQuietestSoundsAreDropped) {
    AudioClipPtr hum = AudioClip::tone("hum", 440, 1);
    // These sources alone fill the mixer. The loud one is added last, so it would be the one lost
    // if voices were kept in the order they were created.
    for (size_t i = 0; i < audio.mixer().capacity(); ++i)
        spawnSource("Far " + std::to_string(i), hum, [](AudioSource& a) {
            a.volume = 0.001f;
        }).play();
    spawnSource("Near", hum, [](AudioSource& a) { a.volume = 0.5f; }).play();
    frames(1);
    // With one source too many, a single quiet one has to go, which leaves capacity - 1 of them
    // under the loud one. All play the same tone in step, so their peaks add directly.
    const float quiet = 0.001f * float(audio.mixer().capacity() - 1);
    EXPECT_NEAR(peaks(mix(4410)).left, 0.5f + quiet, 2e-3);
}

} // namespace
} // namespace vyr::test
