#pragma once
// Scene-data registration of the effect renderers: lines, trails, particles and sprites.

namespace vyr {

class TypeRegistry;

// Adds LineRenderer, TrailRenderer, ParticleSystem and SpriteRenderer (and the particle shape
// names) to the registry; once per registry.
void registerEffectsTypes(TypeRegistry& registry);

} // namespace vyr
