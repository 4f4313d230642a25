#pragma once
// A sound emitter on a scene object: music, engine loops whose pitch follows the rpm, door
// sounds, shots, and the voices whose routines wait for the clip to end. The sound's clock runs
// on the main thread at the frame's real time × pitch, with or without an audio device, so
// isPlaying() and time() read the same on a silent test machine as on a phone.

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

#include <cstdint>

namespace vyr {

class AudioSystem;

class AudioSource : public Component {
public:
    static void reflect(TypeBuilder<AudioSource>& t);

    AudioClipPtr clip;       // what play() starts; a sound keeps the clip it started with
    float volume = 1;        // linear gain, 0..1
    float pitch = 1;         // playback speed: 2 is an octave up and ends in half the time;
                             // 0 or less holds the sound still and silent
    bool loop = false;       // start over at the end instead of stopping
    bool mute = false;       // silent while its clock runs on
    bool playOnAwake = true; // play() whenever the source becomes enabled
    float spatialBlend = 0;  // 0 flat (UI, music) .. 1 placed in the world around the listener
    float panStereo = 0;     // -1 left .. 1 right, for the flat part
    float minDistance = 1;   // metres within which a placed sound is at full volume
    float maxDistance = 500; // metres beyond which it gets no quieter

    // Starts clip from the beginning (or from a time set while stopped), ending any sound in
    // progress. A source that is not active and enabled, a missing clip or a missing audio
    // service play nothing (logged once).
    void play();
    // The same, starting after delaySamples samples at 44,100 per second.
    void play(uint64_t delaySamples);
    // The same, starting after this many real seconds. A delayed sound counts as playing.
    void playDelayed(float seconds);
    // Plays another clip once over the current sound, with this source's volume × volumeScale,
    // pitch, mute and position. It neither stops nor restarts the current sound and does not
    // count for isPlaying() or time(); stop() and disabling end it too.
    void playOneShot(AudioClipPtr oneShotClip, float volumeScale = 1);
    // Ends the sound and the one-shots; time goes back to 0.
    void stop();
    // Holds the sound and the one-shots where they are; isPlaying() reads false until unPause().
    void pause();
    void unPause();

    // True from play() (through a delay) until the sound ends, stops or is paused; the
    // listener pause and mute do not change it.
    bool isPlaying() const { return state_ != State::Stopped && !paused_; }
    // Playback position in seconds of the clip (so at pitch 2 it runs twice as fast as real
    // time); 0 while stopped unless a start time was set.
    float time() const;
    // Seeks the sound in progress (clamped to the clip; a loop wraps), or sets where the next
    // play() starts when stopped.
    void setTime(float seconds);
    // The clip of the sound in progress, or null.
    const AudioClipPtr& playingClip() const { return current_; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class AudioSystem;
    enum class State : uint8_t { Stopped, Delayed, Playing };

    void start(double delaySeconds);
    AudioSystem* system() const;
    void refreshState();

    State state_ = State::Stopped;
    bool paused_ = false;
    AudioClipPtr current_;      // the clip the sound in progress started with
    double position_ = 0;       // clip frames into current_
    double delay_ = 0;          // real seconds before a delayed sound starts
    double startAt_ = 0;        // clip seconds the next play() starts from
    uint64_t voiceId_ = 0;      // the mixer's key for this sound; renewed by play and seek
    int activeIndex_ = -1;      // place in the audio system's list of sounding sources
    int oneShots_ = 0;          // one-shots of this source still sounding
    bool playingState_ = false; // isPlaying() for the state dump
    float timeState_ = 0;       // time() for the state dump
};

} // namespace vyr
