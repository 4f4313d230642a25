/*
 * Carries a scene's fog, ambient light and sky from scene data into the world's RenderSettings.
 * reflect() names the fields that data can set, and awake() copies them across, so changing this
 * component's fields afterwards does not reach the settings. The settings service has to be
 * registered before the component wakes, otherwise a warning is logged and nothing is applied.
 */
#include "platform/render/SceneRenderSettings.h"

#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/render/SkyboxMaterial.h"

#include <algorithm>

namespace vyr {

void SceneRenderSettings::reflect(TypeBuilder<SceneRenderSettings>& t) {
    t.field("fog", &SceneRenderSettings::fog)
        .field("fogMode", &SceneRenderSettings::fogMode)
        .field("fogColor", &SceneRenderSettings::fogColor)
        .field("fogDensity", &SceneRenderSettings::fogDensity)
        .field("fogStartDistance", &SceneRenderSettings::fogStartDistance)
        .field("fogEndDistance", &SceneRenderSettings::fogEndDistance)
        .field("ambientLight", &SceneRenderSettings::ambientLight)
        .field("skybox", &SceneRenderSettings::skybox)
        .field("skyZenith", &SceneRenderSettings::skyZenith)
        .field("skyHorizon", &SceneRenderSettings::skyHorizon)
        .field("skyGround", &SceneRenderSettings::skyGround)
        .field("skyboxTextureSize", &SceneRenderSettings::skyboxTextureSize);
}

void SceneRenderSettings::awake() {
    RenderSettings* settings = world().services().get<RenderSettings>();
    if (!settings) {
        log::warnOnce("SceneRenderSettings: no renderer",
                      "SceneRenderSettings: no render settings service; the scene's fog and sky "
                      "are not applied");
        return;
    }
    settings->fog = fog;
    settings->fogMode = fogMode;
    settings->fogColor = fogColor;
    settings->fogDensity = fogDensity;
    settings->fogStartDistance = fogStartDistance;
    settings->fogEndDistance = fogEndDistance;
    settings->ambientLight = ambientLight;
    if (skybox) {
        // The size is scene data, so it is limited before any texture is made: 0 becomes 1 and
        // 5000 becomes 1024.
        settings->skybox = makeSkyboxMaterial(std::clamp(skyboxTextureSize, 1, 1024));
        paintSkyGradient(*settings->skybox, skyZenith, skyHorizon, skyGround);
    } else {
        // Drops a sky that was set earlier, which would otherwise stay in the settings under this
        // scene.
        settings->skybox.reset();
    }
}

} // namespace vyr
