#pragma once
// Registers the population and fight components of the city with the type registry.

namespace vyr {

class TypeRegistry;

void registerCombatTypes(TypeRegistry& registry);

} // namespace vyr
