#pragma once
// Registers the game's menus, HUD and screens with the type registry.

namespace vyr {

class TypeRegistry;

void registerGameUiTypes(TypeRegistry& registry);

} // namespace vyr
