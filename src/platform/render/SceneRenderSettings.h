#pragma once
// A scene's starting look: when it wakes it writes fog, ambient light and, optionally, a
// three-colour gradient sky into the world's RenderSettings. Game code changes the settings at
// run time through the service, not through this component.

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/RenderSettings.h"

namespace vyr {

class SceneRenderSettings : public Component {
public:
    static void reflect(TypeBuilder<SceneRenderSettings>& t);

    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;      // per metre, exponential modes
    float fogStartDistance = 0.0f; // metres, linear mode
    float fogEndDistance = 300.0f; // metres, linear mode
    Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
    bool skybox = false; // paint a gradient sky box from the three colours below
    Color skyZenith{0.19f, 0.30f, 0.47f, 1.0f}; // straight up
    Color skyHorizon{0.49f, 0.68f, 1.0f, 1.0f}; // at eye level
    Color skyGround{0.41f, 0.41f, 0.41f, 1.0f}; // straight down
    int skyboxTextureSize = 64;                 // texels per face edge

protected:
    void awake() override;
};

} // namespace vyr
