#pragma once
// A sound the game plays: decoded PCM as interleaved 32-bit floats in -1..1, mono or stereo, at
// the rate it was recorded or generated. Clips are immutable once made and shared between the
// sources that play them and the mixer, which reads them on the audio device's thread.

#include "platform/engine/FieldCodec.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vyr {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    // The rate generated sounds use, and the unit of AudioSource::play(delaySamples).
    static constexpr int kDefaultRate = 44100;

    // samples holds frames × channels values, channel by channel within a frame.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    // Sample frames (one value per channel each).
    int64_t frames() const { return frames_; }
    // Seconds at pitch 1.
    double length() const { return double(frames_) / sampleRate_; }
    const float* data() const { return samples_.data(); }

    // Placeholder sounds, mono at kDefaultRate, the same for the same arguments on every run.
    // A sine tone; a whole number of cycles loops without a click.
    static AudioClipPtr tone(std::string name, float hertz, float seconds, float amplitude = 1);
    // A sine whose frequency glides linearly from one value to the other.
    static AudioClipPtr sweep(std::string name, float fromHertz, float toHertz, float seconds,
                              float amplitude = 1);
    // White noise; with decay it fades out linearly to silence (shots, doors, impacts).
    static AudioClipPtr noise(std::string name, float seconds, uint64_t seed, float amplitude = 1,
                              bool decay = false);
    static AudioClipPtr silence(std::string name, float seconds);

private:
    std::string name_;           // what scene data and the dump call it
    int sampleRate_;             // frames per second at pitch 1
    int channels_;               // 1 or 2
    int64_t frames_;             // samples_.size() / channels_
    std::vector<float> samples_; // interleaved, -1..1
};

// Scene data names a clip: a name from AudioClipLibrary::global() (registered, generated from a
// description such as "tone:440:0.5", or a WAV file of the sound folder) or null.
VYR_DECLARE_CODEC(AudioClipPtr);

} // namespace vyr
