#pragma once
// Registers the sound components (AudioSource, AudioListener) with the type registry, so
// scenes, templates and the console can use them.

namespace vyr {

class TypeRegistry;

void registerAudioTypes(TypeRegistry& registry);

} // namespace vyr
