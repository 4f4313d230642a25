/*
 * Holds sound samples in memory and synthesises simple mono clips: a sine tone, a frequency glide,
 * noise and silence. Each generator turns its length into a frame count, fills a buffer of that
 * size and hands it to a shared clip at the default rate.
 */
#include "platform/audio/AudioClip.h"

#include "platform/engine/Random.h"

#include <cassert>
#include <cmath>
#include <numbers>

namespace vyr {

namespace {

// Rounds to the nearest frame, as a float length may sit just below the intended one: at a rate of
// 44100, 0.7 s is stored as about 0.69999999 and still gives 30870 frames, not 30869.
size_t frameCount(float seconds) {
    assert(seconds >= 0 && "a sound cannot last less than nothing");
    return size_t(std::llround(double(seconds) * AudioClip::kDefaultRate));
}

} // namespace

// The frame count must be taken before the samples are moved out of the parameter; members
// initialise in the order the class declares them. Eight samples in two channels make four frames.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name))
    , sampleRate_(sampleRate)
    , channels_(channels)
    , frames_(int64_t(samples.size()) / (channels > 0 ? channels : 1))
    , samples_(std::move(samples)) {
    assert(sampleRate > 0 && (channels == 1 || channels == 2));
    assert(samples_.size() % size_t(channels) == 0 && "a partial sample frame");
}

AudioClipPtr AudioClip::tone(std::string name, float hertz, float seconds, float amplitude) {
    std::vector<float> s(frameCount(seconds));
    const double step = 2 * std::numbers::pi * hertz / kDefaultRate;
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = float(amplitude * std::sin(step * double(i)));
    return std::make_shared<AudioClip>(std::move(name), kDefaultRate, 1, std::move(s));
}

AudioClipPtr AudioClip::sweep(std::string name, float fromHertz, float toHertz, float seconds,
                              float amplitude) {
    std::vector<float> s(frameCount(seconds));
    // The phase is the integral of the gliding frequency, so the glide has no jumps.
    const double rate = kDefaultRate;
    // An empty clip has no duration to divide by, so its slope is 0.
    const double slope = s.empty() ? 0 : (double(toHertz) - fromHertz) / (double(s.size()) / rate);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / rate;
        // From 200 to 600 Hz over 2 s the slope is 200 Hz per second, so at 1 s the wave has made
        // 200 + 100 = 300 turns.
        const double phase = 2 * std::numbers::pi * (fromHertz * t + 0.5 * slope * t * t);
        s[i] = float(amplitude * std::sin(phase));
    }
    return std::make_shared<AudioClip>(std::move(name), kDefaultRate, 1, std::move(s));
}

AudioClipPtr AudioClip::noise(std::string name, float seconds, uint64_t seed, float amplitude,
                              bool decay) {
    std::vector<float> s(frameCount(seconds));
    Random random(seed);
    const float n = float(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // With decay, four samples are scaled by 1, 0.75, 0.5 and 0.25; the fade ends one step
        // above zero.
        const float envelope = decay ? 1.0f - float(i) / n : 1.0f;
        s[i] = amplitude * envelope * (random.value() * 2.0f - 1.0f);
    }
    return std::make_shared<AudioClip>(std::move(name), kDefaultRate, 1, std::move(s));
}

AudioClipPtr AudioClip::silence(std::string name, float seconds) {
    return std::make_shared<AudioClip>(std::move(name), kDefaultRate, 1,
                                       std::vector<float>(frameCount(seconds)));
}

} // namespace vyr
