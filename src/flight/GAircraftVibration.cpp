/*
 * Produces an aircraft's shaking in two independent ways. A single directed swing is started by
 * vibrationSet and moved on by vibrationGet, with its state held in the aircraft's fields.
 * Numbered vibrators instead sum random sine bursts, built on first use and drawing from one
 * shared generator, and each call to one moves its bursts on.
 */
#include "flight/FadingSwing.h"
#include "flight/GAircraft.h"
#include "platform/engine/Time.h"
#include "platform/engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace vyr {

bool GAircraft::vibrationSet(Vector3 direction, float amplitude, float duration, float frequency) {
    vibrationDirection = direction;
    vibrationAmplitudePeak = vibrationAmplitude = amplitude;
    vibrationDuration = vibrationTime = duration;
    vibrationFrequency = frequency;
    // The shake's clock starts now, so a quiet spell before it is not taken off its length.
    vibrationLastTime = time().realtimeSinceStartup();
    return true;
}

Vector3 GAircraft::vibrationGet() {
    FadingSwing{vibrationTime,      vibrationDuration,  vibrationAmplitudePeak,
                vibrationFrequency, vibrationAmplitude, vibrationLastTime}
        .advance(time().realtimeSinceStartup(), time().fixedDeltaTime());
    return vibrationDirection * vibrationAmplitude;
}

float GAircraft::vibration(int id) {
    return vibration(id, time().fixedDeltaTime());
}

float GAircraft::vibration(int id, float dt) {
    if (id < 0 || id >= vibratorCount)
        return 0;
    // The list must grow before slot is taken, since a resize would leave that reference dangling.
    if (int(vibrators.size()) < vibratorCount)
        vibrators.resize(size_t(vibratorCount));
    std::unique_ptr<VibratorDesc>& slot = vibrators[size_t(id)];
    if (!slot) {
        slot = std::make_unique<VibratorDesc>();
        const int counts[4] = {vibrator0_subvibratorCount, vibrator1_subvibratorCount,
                               vibrator2_subvibratorCount, vibrator3_subvibratorCount};
        // A negative count becomes 0; cast to size_t unclamped, it would ask for an enormous list.
        slot->subvibratorsCount =
            std::max(0, id < 4 ? counts[id] : vibratorDefault_subvibratorCount);
        slot->subvibrators.resize(size_t(slot->subvibratorsCount));
    }
    // The generator's lifetime shrinks on each call, not each step: three vibrators read with a dt
    // of 0.02 use up 0.06 per step.
    if (!vibratorsRnd || vibratorsRndValidFor <= 0) {
        vibratorsRnd.emplace(uint64_t(std::floor(time().realtimeSinceStartup() * 1000.0)));
        vibratorsRndValidFor = vibratorsRnd->value() * 60;
    } else {
        vibratorsRndValidFor -= dt;
    }
    Random& rnd = *vibratorsRnd;
    VibratorDesc& v = *slot;
    float sum = 0;
    // The first sine is an envelope over the burst's life: a burst of length 2 with 1 left has
    // sin(PI / 2) = 1, its peak.
    for (VibratorSubvibratorDesc& s : v.subvibrators) {
        if (s.remainingTime <= 0) {
            s.totalTime = v.maxTime * rnd.value();
            s.remainingTime = s.totalTime;
            // Frequency is drawn before amplitude because the amplitude is divided by a power of
            // it.
            s.frequency = v.minFrequency + (1 - std::pow(rnd.value(), v.expFrequency)) *
                                               (v.maxFrequency - v.minFrequency);
            s.amplitude =
                v.maxAmplitude * rnd.value() / std::pow(s.frequency, v.amplitudeToFrequencyRatio);
        } else {
            s.remainingTime -= dt;
        }
        // A burst drawn with no length adds nothing (instead of 0/0).
        if (s.totalTime > 0)
            sum += std::sin(s.remainingTime / s.totalTime * mathf::PI) * s.amplitude *
                   std::sin(s.remainingTime * s.frequency);
    }
    return mathf::clamp(sum, -v.saturationAt, v.saturationAt);
}

} // namespace vyr
