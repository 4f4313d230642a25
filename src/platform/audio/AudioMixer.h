#pragma once
// Mixes the sounds the main thread publishes into the stereo stream of the audio device. The
// main thread owns every sound's clock: it publishes where each sound starts, how loud it is on
// each side and how fast it plays; the device thread only follows from the published start,
// sample by sample, and never decides that a sound has ended (a sound stays until the next
// publish leaves it out). Publishing and mixing share one lock, held only while the mixer
// reads the published voices and while a publish swaps them in; mixing allocates nothing.

#include "platform/audio/AudioClip.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace vyr {

struct MixVoice {
    uint64_t id;           // one sound from its start (or last seek) on: the mixer's cursor key
    const AudioClip* clip; // kept alive by the publisher until the next publish
    double position;       // clip frames where the sound stands; where a new id starts
    float pitch;           // playback speed, > 0
    float gainLeft;        // linear gain into the left channel (volume, distance, pan)
    float gainRight;       // linear gain into the right channel
    bool loop;             // wrap at the end instead of falling silent
};

class AudioMixer {
public:
    static constexpr size_t kDefaultCapacity = 64;

    explicit AudioMixer(int outputRate = AudioClip::kDefaultRate,
                        size_t capacity = kDefaultCapacity);

    int outputRate() const { return outputRate_; }
    size_t capacity() const { return capacity_; }

    // Main thread: the sounds to hear from now on (at most capacity; the rest are dropped) and
    // the master pause. A voice whose id was already playing keeps its cursor, so a publish every
    // frame does not make the device jump back to the frame's position.
    void publish(const MixVoice* voices, size_t count, bool paused);

    // Device thread (or a test): writes frames of interleaved stereo float, clipped to -1..1.
    void mix(float* stereo, int frames);

private:
    struct Voice {
        MixVoice published;
        double cursor;  // clip frames, advanced by the device
        float lastLeft; // the gains the last mix ended on, ramped from to avoid zipper noise
        float lastRight;
        bool finished; // a sound without loop that ran out on the device before its end
    };

    void mixVoice(Voice& v, float* stereo, int frames) const;

    const int outputRate_;  // frames per second of the stream
    const size_t capacity_; // most voices heard at once
    std::mutex mutex_;
    std::vector<Voice> voices_;  // capacity_ slots, count_ in use
    std::vector<Voice> staging_; // the next set, built during a publish, then swapped in
    size_t count_ = 0;
    bool paused_ = false;
};

} // namespace vyr
