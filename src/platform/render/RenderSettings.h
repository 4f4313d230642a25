#pragma once
// The world's look: fog, ambient light and the sky box. A service of the render system, so
// game code that tints the fog and sky by altitude finds it with
// world.services().get<RenderSettings>() in windowed and headless runs alike; a scene sets its
// starting values with a SceneRenderSettings component.

#include "platform/engine/math/Color.h"

#include <memory>

namespace vyr {

class Material;

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettings {
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;                   // per metre, exponential modes
    float fogStartDistance = 0.0f;              // metres from the camera, linear mode
    float fogEndDistance = 300.0f;              // metres from the camera, linear mode
    Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f}; // light that reaches every surface
    std::shared_ptr<Material> skybox;           // a "Skybox/6 Sided" material, or null

    // How much of a surface's own colour survives at this distance (1 near, 0 lost in fog);
    // the renderer's shaders compute the same.
    float fogFactor(float distance) const;
    // The end of linear fog as drawn: a millimetre past the start at least, so an end at or
    // before the start is a sharp wall of fog there instead of a division by zero.
    float linearFogEnd() const;
};

} // namespace vyr
