/*
 * Computes how much of a surface's colour is left at a distance under the chosen fog mode.
 */
#include "platform/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

namespace vyr {

float RenderSettings::linearFogEnd() const {
    return std::max(fogEndDistance, fogStartDistance + 1e-3f);
}

float RenderSettings::fogFactor(float distance) const {
    if (!fog)
        return 1.0f;
    float f = 1.0f;
    switch (fogMode) {
    case FogMode::Linear:
        // Start 0 and end 300 give 0.5 at 150 m; beyond 300 m this goes negative and the clamp
        // below returns 0.
        f = (linearFogEnd() - distance) / (linearFogEnd() - fogStartDistance);
        break;
    case FogMode::Exponential: f = std::exp(-fogDensity * distance); break;
    case FogMode::ExponentialSquared: {
        const float d = fogDensity * distance;
        f = std::exp(-d * d);
        break;
    }
    }
    return std::clamp(f, 0.0f, 1.0f);
}

} // namespace vyr
