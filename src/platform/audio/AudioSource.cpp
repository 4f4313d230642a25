/*
 * Holds the state of one emitter and leaves the clock and the mixing to AudioSystem. The play
 * methods end in start(), which fixes the clip, position and delay and puts the source on the
 * system's list; from then on the system moves position_ and delay_ directly. stop() undoes this
 * and also runs on disable, so a disabled source leaves the list. One-shots live in the system and
 * share this source's pause flag.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

#include <algorithm>
#include <cmath>

namespace vyr {

void AudioSource::reflect(TypeBuilder<AudioSource>& t) {
    // play is overloaded, so the cast on "Play" picks the version without arguments; its bare
    // address would be ambiguous.
    t.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("mute", &AudioSource::mute)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("spatialBlend", &AudioSource::spatialBlend)
        .field("panStereo", &AudioSource::panStereo)
        .field("minDistance", &AudioSource::minDistance)
        .field("maxDistance", &AudioSource::maxDistance)
        .state("isPlaying", &AudioSource::playingState_)
        .state("time", &AudioSource::timeState_)
        .op("Play", static_cast<void (AudioSource::*)()>(&AudioSource::play))
        .op("PlayDelayed", &AudioSource::playDelayed)
        .op("Stop", &AudioSource::stop)
        .op("Pause", &AudioSource::pause)
        .op("UnPause", &AudioSource::unPause);
}

AudioSystem* AudioSource::system() const {
    return world().services().get<AudioSystem>();
}

void AudioSource::play() {
    start(0);
}

void AudioSource::play(uint64_t delaySamples) {
    start(double(delaySamples) / AudioClip::kDefaultRate);
}

void AudioSource::playDelayed(float seconds) {
    start(std::max(0.0, double(seconds)));
}

void AudioSource::start(double delaySeconds) {
    if (!isActiveAndEnabled()) {
        log::warnOnce("audio-inactive:" + gameObject().path(),
                      "{}: an audio source that is not active and enabled cannot play",
                      gameObject().path());
        return;
    }
    AudioSystem* audio = system();
    if (!audio) {
        log::warnOnce("audio-service", "no audio service: sounds are skipped");
        return;
    }
    if (!clip) {
        log::warnOnce("audio-noclip:" + gameObject().path(), "{}: play() without a clip",
                      gameObject().path());
        return;
    }
    current_ = clip;
    // A start time past the end is cut to the clip's length: 3 s into a 2 s clip starts at its
    // last frame boundary and ends at the next clock step, or wraps if looping. The start time is
    // used up here, so the following play() begins at 0.
    position_ = std::min(startAt_ * current_->sampleRate(), double(current_->frames()));
    startAt_ = 0;
    delay_ = delaySeconds;
    state_ = delaySeconds > 0 ? State::Delayed : State::Playing;
    // One-shots obey the same flag, so starting a sound also releases those held by pause().
    paused_ = false;
    voiceId_ = audio->nextVoiceId();
    // A source already on the list keeps its place, so calling play() during a sound restarts it
    // without a second entry.
    audio->addSounding(*this);
    refreshState();
}

void AudioSource::playOneShot(AudioClipPtr oneShotClip, float volumeScale) {
    if (!oneShotClip || !isActiveAndEnabled())
        return;
    if (AudioSystem* audio = system())
        audio->addOneShot(*this, std::move(oneShotClip), volumeScale);
    else
        log::warnOnce("audio-service", "no audio service: sounds are skipped");
}

void AudioSource::stop() {
    if (AudioSystem* audio = system()) {
        audio->removeOneShots(*this);
        audio->removeSounding(*this);
    }
    state_ = State::Stopped;
    paused_ = false;
    current_.reset();
    position_ = 0;
    delay_ = 0;
    startAt_ = 0;
    refreshState();
}

void AudioSource::pause() {
    // With nothing sounding the flag stays clear; otherwise a later one-shot would be held from
    // its start, as playOneShot() does not reset it.
    if (state_ != State::Stopped || oneShots_ > 0)
        paused_ = true;
    refreshState();
}

void AudioSource::unPause() {
    paused_ = false;
    refreshState();
}

float AudioSource::time() const {
    if (state_ == State::Stopped || !current_)
        return float(startAt_);
    return float(position_ / current_->sampleRate());
}

void AudioSource::setTime(float seconds) {
    const double t = std::max(0.0, double(seconds));
    if (state_ == State::Stopped || !current_) {
        startAt_ = t;
    } else {
        // In a clip of 1000 frames, a seek to frame 2500 lands on 500 when looping. Without loop
        // it lands on 1000, and the sound ends at the next clock step that is not paused.
        const double frames = double(current_->frames());
        position_ = t * current_->sampleRate();
        if (position_ >= frames)
            position_ = loop && frames > 0 ? std::fmod(position_, frames) : frames;
        // A new key: the device jumps to the new place instead of following its old cursor.
        if (AudioSystem* audio = system())
            voiceId_ = audio->nextVoiceId();
    }
    refreshState();
}

void AudioSource::onEnable() {
    if (playOnAwake && clip)
        play();
}

void AudioSource::onDisable() {
    stop();
}

// reflect() exposes these two copies, not the methods, so a change to the state, the pause flag or
// the position must be followed by this call or the dump shows old values.
void AudioSource::refreshState() {
    playingState_ = isPlaying();
    timeState_ = time();
}

} // namespace vyr
