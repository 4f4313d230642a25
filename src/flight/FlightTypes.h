#pragma once
// The flight model's component types for the registry.

namespace vyr {

class TypeRegistry;

void registerFlightTypes(TypeRegistry& registry);

} // namespace vyr
