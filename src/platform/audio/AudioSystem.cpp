/*
 * Runs the clocks of sources and one-shots on the main thread and hands the audible ones to the
 * mixer. beginFrame() moves positions on and drops sounds that have ended; render() calls
 * publish(), where gains() works out the left and right levels and queue() fills no more voices
 * than the mixer takes. Sources are held as plain pointers, so they must leave through
 * removeSounding() and removeOneShots() before they are destroyed; AudioSource::stop() calls both.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/engine/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vyr {

namespace {

// A sound this close to its end (clip frames) has ended: a second of float frame times may add
// up to a hair less than the exact length, and the sound must not linger a frame for it.
constexpr double kEndSlack = 1e-3;
// The same for the real seconds of a delay.
constexpr double kDelaySlack = 1e-9;
// Room for a city's worth of sounding sources before the list ever grows during play.
constexpr size_t kReservedSources = 256;
constexpr size_t kReservedOneShots = 64;

} // namespace

AudioSystem::AudioSystem(World& world, bool useDevice)
    : world_(world)
    , voices_(mixer_.capacity())
    , keep_(mixer_.capacity())
    , keepNext_(mixer_.capacity()) {
    active_.reserve(kReservedSources);
    oneShots_.reserve(kReservedOneShots);
    // A device that fails to open is only logged: clocks and publishing run the same without one.
    if (useDevice) {
        std::string why;
        if (device_.open(mixer_, why))
            log::info("audio: {} output at {} Hz", device_.driver(), mixer_.outputRate());
        else
            log::info("audio: no sound device ({}); sounds run on the game clock, unheard", why);
    }
    world_.addSystem(this);
    world_.services().set<AudioSystem>(this);
    // Listeners enabled before the service existed.
    std::vector<AudioListener*> found;
    world_.findObjectsOfType(found);
    for (AudioListener* l : found)
        if (l->isActiveAndEnabled())
            addListener(*l);
}

AudioSystem::~AudioSystem() {
    // The device reads mixer_ on its own thread, so it is closed before the rest is taken apart.
    device_.close();
    // Sources still listed are put back to the stopped state, index included: addSounding() skips
    // a source whose index is not negative, so a stale one would keep it off the list of a later
    // AudioSystem.
    for (AudioSource* s : active_) {
        s->activeIndex_ = -1;
        s->state_ = AudioSource::State::Stopped;
        s->paused_ = false;
        s->current_.reset();
        s->position_ = 0;
        s->refreshState();
    }
    for (OneShot& o : oneShots_)
        o.owner->oneShots_ = 0;
    world_.removeSystem(this);
    // The service entry is cleared only if it still points here, so a system registered since then
    // stays in place.
    if (world_.services().get<AudioSystem>() == this)
        world_.services().set<AudioSystem>(nullptr);
}

void AudioSystem::setVolume(float volume) {
    volume_ = mathf::clamp01(volume);
}

void AudioSystem::setPaused(bool paused) {
    paused_ = paused;
}

// --- clocks -----------------------------------------------------------------------------------

void AudioSystem::beginFrame(float unscaledDeltaTime) {
    if (paused_)
        return;
    const double seconds = unscaledDeltaTime;
    // i moves on only when the sound stays, since a removal fills the slot with the last entry,
    // which still needs its turn in this frame.
    for (size_t i = 0; i < active_.size();) {
        AudioSource& s = *active_[i];
        if (advance(s, seconds)) {
            s.refreshState();
            ++i;
            continue;
        }
        s.state_ = AudioSource::State::Stopped;
        s.current_.reset();
        s.position_ = 0;
        removeSounding(s); // the last source moves into slot i
        s.refreshState();
    }
    for (size_t i = 0; i < oneShots_.size();) {
        OneShot& o = oneShots_[i];
        // One-shots read pause and pitch from their owner each frame, so a change to the source
        // affects those already sounding.
        if (!o.owner->paused_) {
            o.position += seconds * std::max(0.0f, o.owner->pitch) * o.clip->sampleRate();
            if (o.position >= double(o.clip->frames()) - kEndSlack) {
                --o.owner->oneShots_;
                o = std::move(oneShots_.back());
                oneShots_.pop_back();
                continue;
            }
        }
        ++i;
    }
}

// Returns false when the sound is over and must leave the list; paused and still delayed sounds
// count as going on.
bool AudioSystem::advance(AudioSource& s, double seconds) {
    if (s.paused_)
        return true;
    if (s.state_ == AudioSource::State::Delayed) {
        // With 0.010 s of delay left and a frame of 0.016 s, delay_ becomes -0.006 and the sound
        // plays 0.006 s in this frame, so its start is not rounded to a frame boundary.
        s.delay_ -= seconds;
        if (s.delay_ > kDelaySlack)
            return true;
        // The part of the frame after the delay ran out already plays.
        seconds = std::max(0.0, -s.delay_);
        s.delay_ = 0;
        s.state_ = AudioSource::State::Playing;
    }
    const AudioClip& clip = *s.current_;
    const double frames = double(clip.frames());
    s.position_ += seconds * std::max(0.0f, s.pitch) * clip.sampleRate();
    if (s.position_ < frames - kEndSlack)
        return true;
    if (!s.loop || frames <= 0)
        return false;
    // fmod also covers a frame that spans several loops. A position such as 999.9995 in a clip of
    // 1000 frames comes through it unchanged, and the test after it moves that to 0.
    s.position_ = std::fmod(s.position_, frames);
    if (s.position_ >= frames - kEndSlack)
        s.position_ = 0;
    return true;
}

void AudioSystem::addSounding(AudioSource& s) {
    if (s.activeIndex_ >= 0)
        return;
    s.activeIndex_ = int(active_.size());
    active_.push_back(&s);
}

void AudioSystem::removeSounding(AudioSource& s) {
    if (s.activeIndex_ < 0)
        return;
    // The last entry fills the gap, so removal takes the same time at any list length but changes
    // the order. When s is itself the last, the writes below hit s, which is why its index becomes
    // -1 only at the end.
    AudioSource* last = active_.back();
    active_[size_t(s.activeIndex_)] = last;
    last->activeIndex_ = s.activeIndex_;
    active_.pop_back();
    s.activeIndex_ = -1;
}

void AudioSystem::addOneShot(AudioSource& owner, AudioClipPtr clip, float volumeScale) {
    if (clip->frames() == 0)
        return;
    oneShots_.push_back({&owner, std::move(clip), 0.0, volumeScale, nextVoiceId()});
    ++owner.oneShots_;
}

void AudioSystem::removeOneShots(AudioSource& owner) {
    // The count spares a scan of the list for a source without one-shots, so it has to match the
    // entries in oneShots_.
    if (owner.oneShots_ == 0)
        return;
    std::erase_if(oneShots_, [&](const OneShot& o) { return o.owner == &owner; });
    owner.oneShots_ = 0;
}

void AudioSystem::addListener(AudioListener& l) {
    // A listener already held keeps its place, so a repeated call does not change who is first.
    if (std::find(listeners_.begin(), listeners_.end(), &l) != listeners_.end())
        return;
    listeners_.push_back(&l);
    if (listeners_.size() > 1)
        log::warnOnce("audio-listeners",
                      "{} audio listeners are enabled; only the first ({}) hears",
                      listeners_.size(), listeners_.front()->gameObject().path());
}

void AudioSystem::removeListener(AudioListener& l) {
    // remove() keeps the order of the rest, so the listener enabled next after the first moves to
    // the front.
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &l), listeners_.end());
}

// --- publishing -------------------------------------------------------------------------------

void AudioSystem::render() {
    publish();
}

void AudioSystem::sceneUnloaded() {
    // Publishing here takes sounds that have left the lists off the device without waiting for the
    // next render().
    publish();
}

void AudioSystem::publish() {
    AudioListener* ear = listener();
    earPresent_ = ear != nullptr;
    if (ear) {
        earPosition_ = ear->transform().position();
        earRight_ = ear->transform().right();
    }
    queued_ = 0;
    float left = 0;
    float right = 0;
    for (const AudioSource* s : active_) {
        if (s->state_ == AudioSource::State::Playing && !s->paused_ && gains(*s, 1, left, right))
            queue(s->voiceId_, s->current_, s->position_, s->pitch, left, right, s->loop);
    }
    for (const OneShot& o : oneShots_) {
        if (!o.owner->paused_ && gains(*o.owner, o.volumeScale, left, right))
            queue(o.id, o.clip, o.position, o.owner->pitch, left, right, false);
    }
    // keepNext_ still holds clips from two publishes ago; slots this publish did not fill are
    // emptied to release them. The clips the mixer is reading right now are held by keep_ until
    // the new set is in.
    for (size_t i = queued_; i < keepNext_.size(); ++i)
        keepNext_[i].reset();
    mixer_.publish(voices_.data(), queued_, paused_);
    // The mixer has let go of the clips of the publish before: they may go now.
    keep_.swap(keepNext_);
}

bool AudioSystem::gains(const AudioSource& s, float scale, float& left, float& right) const {
    if (s.mute || s.pitch <= 0)
        return false;
    float gain = volume_ * std::max(0.0f, s.volume) * std::max(0.0f, scale);
    const float blend = mathf::clamp01(s.spatialBlend);
    float pan = mathf::clamp(s.panStereo, -1.0f, 1.0f) * (1 - blend);
    // Without a listener the placed part is heard as if at the ears.
    if (blend > 0 && earPresent_) {
        const Vector3 d = s.transform().position() - earPosition_;
        const float distance = d.magnitude();
        const float nearest = std::max(0.01f, s.minDistance);
        const float farthest = std::max(nearest, s.maxDistance);
        // With minDistance 1 and maxDistance 500, a source 4 m away gets 0.25 and one 1000 m away
        // gets 1/500. nearest is at least 0.01, so the divisor cannot be zero.
        const float attenuation = nearest / mathf::clamp(distance, nearest, farthest);
        // The flat share is not attenuated: blend 0.5 with attenuation 0.25 gives 0.5 + 0.125 =
        // 0.625.
        gain *= (1 - blend) + blend * attenuation;
        // Practically at the ears there is no usable direction, so the pan is left alone rather
        // than divided by a tiny distance.
        if (distance > 1e-4f)
            pan += blend * Vector3::dot(d, earRight_) / distance;
    }
    pan = mathf::clamp(pan, -1.0f, 1.0f);
    // Panning only lowers the opposite side: pan 0 leaves both at full gain, pan 0.5 gives the
    // left half of it and the right all of it.
    left = gain * std::min(1.0f, 1 - pan);
    right = gain * std::min(1.0f, 1 + pan);
    // A sound silent on both sides is reported as false, so it does not take up a voice.
    return left > 0 || right > 0;
}

void AudioSystem::queue(uint64_t id, const AudioClipPtr& clip, double position, float pitch,
                        float left, float right, bool loop) {
    size_t slot = queued_;
    if (queued_ == voices_.size()) {
        log::warnOnce("audio-voices", "more than {} sounds at once: the quietest are dropped",
                      voices_.size());
        // A crowded street keeps the loudest sounds.
        slot = 0;
        for (size_t i = 1; i < voices_.size(); ++i)
            if (voices_[i].gainLeft + voices_[i].gainRight <
                voices_[slot].gainLeft + voices_[slot].gainRight)
                slot = i;
        // The newcomer must be louder than the quietest queued voice, by left plus right, to take
        // its slot; on a tie the queued one stays.
        if (voices_[slot].gainLeft + voices_[slot].gainRight >= left + right)
            return;
    } else {
        ++queued_;
    }
    // The voice carries only a plain pointer, so the shared one goes into the same slot of
    // keepNext_; replacing a voice has to replace both.
    voices_[slot] = {id, clip.get(), position, pitch, left, right, loop};
    keepNext_[slot] = clip;
}

} // namespace vyr
