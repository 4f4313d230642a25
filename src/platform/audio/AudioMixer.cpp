/*
 * Turns a list of voices into clipped stereo, with a cursor per voice that survives from one
 * publish to the next. publish() builds the new set in staging_, carrying over the progress of
 * voices already playing, and swaps it in; mix() adds each unfinished voice to a zeroed buffer and
 * moves its cursor on.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

namespace vyr {

AudioMixer::AudioMixer(int outputRate, size_t capacity)
    : outputRate_(outputRate)
    , capacity_(capacity)
    , voices_(capacity)
    , staging_(capacity) {
    assert(outputRate > 0 && capacity > 0);
}

void AudioMixer::publish(const MixVoice* voices, size_t count, bool paused) {
    count = std::min(count, capacity_);
    std::lock_guard lock(mutex_);
    for (size_t i = 0; i < count; ++i) {
        const MixVoice& p = voices[i];
        Voice& next = staging_[i];
        next.published = p;
        next.cursor = p.position;
        next.lastLeft = p.gainLeft;
        next.lastRight = p.gainRight;
        next.finished = false;
        for (size_t k = 0; k < count_; ++k) {
            const Voice& old = voices_[k];
            // A sound published at frame 1000 while the device already stands at 1400 goes on from
            // 1400. A new id finds no match and keeps the published position and gains set above,
            // so it starts without a ramp.
            if (old.published.id == p.id && old.published.clip == p.clip) {
                next.cursor = old.cursor;
                next.lastLeft = old.lastLeft;
                next.lastRight = old.lastRight;
                next.finished = old.finished;
                break;
            }
        }
    }
    voices_.swap(staging_);
    count_ = count;
    paused_ = paused;
}

void AudioMixer::mix(float* stereo, int frames) {
    std::memset(stereo, 0, sizeof(float) * 2 * size_t(frames));
    std::lock_guard lock(mutex_);
    // The buffer is already zeroed here, so a paused mixer delivers silence and the cursors stay
    // where they are.
    if (paused_ || frames <= 0)
        return;
    for (size_t i = 0; i < count_; ++i)
        if (!voices_[i].finished)
            mixVoice(voices_[i], stereo, frames);
    for (int k = 0; k < 2 * frames; ++k)
        stereo[k] = std::clamp(stereo[k], -1.0f, 1.0f);
}

void AudioMixer::mixVoice(Voice& v, float* out, int frames) const {
    const MixVoice& p = v.published;
    const AudioClip& clip = *p.clip;
    const int64_t n = clip.frames();
    if (n == 0) {
        v.finished = true;
        return;
    }
    const double end = double(n);
    // Clip frames per output frame: a 22050 Hz clip at pitch 1 on a 44100 Hz stream moves 0.5
    // frames at a time, at pitch 2 a full one.
    const double step = double(p.pitch) * clip.sampleRate() / outputRate_;
    const float* data = clip.data();
    const bool stereoClip = clip.channels() == 2;
    float left = v.lastLeft;
    float right = v.lastRight;
    const float stepLeft = (p.gainLeft - left) / float(frames);
    const float stepRight = (p.gainRight - right) / float(frames);
    double cursor = v.cursor;
    for (int k = 0; k < frames; ++k) {
        if (cursor >= end) {
            if (!p.loop) {
                v.finished = true;
                break;
            }
            // fmod keeps the fraction, so 1000.5 in a clip of 1000 frames goes on at 0.5, and it
            // copes with a step longer than the clip.
            cursor = std::fmod(cursor, end);
        }
        left += stepLeft;
        right += stepRight;
        // Linear interpolation between neighbouring frames; the last frame of a loop leans on
        // the first, the last of a one-off holds.
        const int64_t i = int64_t(cursor);
        const int64_t j = i + 1 < n ? i + 1 : (p.loop ? 0 : i);
        const float f = float(cursor - double(i));
        if (stereoClip) {
            const float l = data[2 * i] + (data[2 * j] - data[2 * i]) * f;
            const float r = data[2 * i + 1] + (data[2 * j + 1] - data[2 * i + 1]) * f;
            out[2 * k] += l * left;
            out[2 * k + 1] += r * right;
        } else {
            const float s = data[i] + (data[j] - data[i]) * f;
            out[2 * k] += s * left;
            out[2 * k + 1] += s * right;
        }
        cursor += step;
    }
    v.cursor = cursor;
    // The target itself is stored, not the summed left and right, so rounding from the ramp does
    // not carry into the next block.
    v.lastLeft = p.gainLeft;
    v.lastRight = p.gainRight;
}

} // namespace vyr
