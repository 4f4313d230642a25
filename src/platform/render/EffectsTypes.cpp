/*
 * Makes the effect renderers and the particle shape names known under fixed strings in one call.
 */
#include "platform/render/EffectsTypes.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace vyr {

void registerEffectsTypes(TypeRegistry& registry) {
    registerEnum<ParticleShape>({{"Cone", ParticleShape::Cone}, {"Sphere", ParticleShape::Sphere}});
    // LineRenderer stands for the whole set: once it is found, a repeated call adds none of the
    // four.
    if (registry.find("LineRenderer"))
        return;
    registry.add<LineRenderer>("LineRenderer");
    registry.add<TrailRenderer>("TrailRenderer");
    registry.add<ParticleSystem>("ParticleSystem");
    registry.add<SpriteRenderer>("SpriteRenderer");
}

} // namespace vyr
