#pragma once
// A swing that fades out over its duration: the directed shake of an aircraft and the blast of
// an explosion in the wind both move this way, updated from real time at most once a fixed step.

#include <algorithm>
#include <cmath>

namespace vyr {

struct FadingSwing {
    float& remaining;  // seconds of the swing left
    float total;       // seconds the swing lasts in all
    float peak;        // amplitude at the start
    float frequency;   // radians of the swing over its whole duration
    float& amplitude;  // the swing now
    float& lastUpdate; // real time of the last update, seconds

    void advance(float now, float fixedStep) {
        if (now <= lastUpdate + fixedStep)
            return;
        if (remaining > 0) {
            // Never past zero: a finished swing must not go back for one more update.
            remaining = std::max(0.0f, remaining - (now - lastUpdate));
            const float r = remaining / total;
            amplitude = peak * r * std::cos(r * frequency);
        } else {
            amplitude = 0;
        }
        lastUpdate = now;
    }
};

} // namespace vyr
