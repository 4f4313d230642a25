#pragma once
// Registers the on-foot shooter kit's components (character, camera rig, weapons, projectiles,
// enemies, action triggers) with the type registry, so scenes, templates and the console can
// use them.

namespace vyr {

class TypeRegistry;

void registerShooterKitTypes(TypeRegistry& registry);

} // namespace vyr
