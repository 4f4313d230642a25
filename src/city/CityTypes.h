#pragma once
// Registers the city, which builds itself from its layout description, with the type registry.

namespace vyr {

class TypeRegistry;

void registerCityTypes(TypeRegistry& registry);

} // namespace vyr
