#pragma once
// Registers the profile, game-event and game-manager component types.

namespace vyr {

class TypeRegistry;

void registerCoreTypes(TypeRegistry& registry);

} // namespace vyr
