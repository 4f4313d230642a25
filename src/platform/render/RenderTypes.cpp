/*
 * Makes the render enumerations and components known by name. The enumerations go through
 * registerEnum, which is given no registry, and are registered on each call; the component types
 * go into the given registry once.
 */
#include "platform/render/RenderTypes.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneRenderSettings.h"

namespace vyr {

void registerRenderTypes(TypeRegistry& registry) {
    registerEnum<Camera::ClearFlags>({{"Skybox", Camera::ClearFlags::Skybox},
                                      {"SolidColor", Camera::ClearFlags::SolidColor},
                                      {"Depth", Camera::ClearFlags::Depth},
                                      {"Nothing", Camera::ClearFlags::Nothing}});
    registerEnum<FogMode>({{"Linear", FogMode::Linear},
                           {"Exponential", FogMode::Exponential},
                           {"ExponentialSquared", FogMode::ExponentialSquared}});
    // Finding Camera is taken to mean all four components are present, so a second call with the
    // same registry adds none of them again.
    if (registry.find("Camera"))
        return;
    registry.add<Camera>("Camera");
    registry.add<Light>("Light");
    registry.add<MeshRenderer>("MeshRenderer");
    registry.add<SceneRenderSettings>("SceneRenderSettings");
}

} // namespace vyr
