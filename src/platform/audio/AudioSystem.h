#pragma once
// The sound service: the clocks of every sounding source and one-shot, the listener that hears
// them, the master volume and pause, and the mixer the audio device pulls from. Clocks advance
// at the start of each frame by the frame's real time (the time scale never slows sounds; the
// master pause stops them); after LateUpdate, with every pose final, the frame's voices are
// published to the mixer. Without a device the same clocks run and nothing is heard.
//
// The system must be destroyed before its world (it leaves the world's systems and services).

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace vyr {

class AudioListener;
class AudioSource;
class World;

class AudioSystem final : public EngineSystem {
public:
    // With useDevice it opens the sound card and falls back to the clock alone when there is
    // none; without, it never touches a device (headless runs, tests).
    AudioSystem(World& world, bool useDevice);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    bool hasDevice() const { return device_.isOpen(); }
    // Master gain over every sound, 0..1 (the settings screen's volume).
    float volume() const { return volume_; }
    void setVolume(float volume);
    // The master pause: every clock stops and the device falls silent; isPlaying() keeps its
    // value so code waiting for a sound waits on.
    bool paused() const { return paused_; }
    void setPaused(bool paused);
    // The enabled listener that hears (the first enabled), or null: then every sound is flat.
    AudioListener* listener() const { return listeners_.empty() ? nullptr : listeners_.front(); }
    // Sources with a sound in progress, and one-shots sounding.
    size_t soundingSources() const { return active_.size(); }
    size_t soundingOneShots() const { return oneShots_.size(); }
    // What the device pulls from; tests mix from it directly.
    AudioMixer& mixer() { return mixer_; }

    void beginFrame(float unscaledDeltaTime) override;
    void render() override;
    // Publishes at once, so the old scene's sounds stop before the new scene is built.
    void sceneUnloaded() override;

private:
    friend class AudioSource;
    friend class AudioListener;

    struct OneShot {
        AudioSource* owner;
        AudioClipPtr clip;
        double position; // clip frames
        float volumeScale;
        uint64_t id; // the mixer's key
    };

    uint64_t nextVoiceId() { return ++lastVoiceId_; }
    void addSounding(AudioSource& s);
    void removeSounding(AudioSource& s);
    void addOneShot(AudioSource& owner, AudioClipPtr clip, float volumeScale);
    void removeOneShots(AudioSource& owner);
    void addListener(AudioListener& l);
    void removeListener(AudioListener& l);

    // False when the sound ended during this step.
    bool advance(AudioSource& s, double seconds);
    void publish();
    bool gains(const AudioSource& s, float scale, float& left, float& right) const;
    void queue(uint64_t id, const AudioClipPtr& clip, double position, float pitch, float left,
               float right, bool loop);

    World& world_;
    AudioMixer mixer_;
    SdlAudioDevice device_;
    float volume_ = 1;    // master gain
    bool paused_ = false; // master pause
    uint64_t lastVoiceId_ = 0;
    std::vector<AudioSource*> active_;      // sources whose sound is delayed, playing or paused
    std::vector<OneShot> oneShots_;         // reserved up front; grows only past the peak
    std::vector<AudioListener*> listeners_; // enabled listeners, in enabling order
    // The listener's pose for the publish being built.
    bool earPresent_ = false;
    Vector3 earPosition_;            // metres, world
    Vector3 earRight_;               // unit, world: where the right channel points
    std::vector<MixVoice> voices_;   // the publish being built, capacity of the mixer
    std::vector<AudioClipPtr> keep_; // clips of the last publish: alive while it is mixed
    std::vector<AudioClipPtr> keepNext_;
    size_t queued_ = 0;
};

} // namespace vyr
