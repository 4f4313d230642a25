#pragma once
// Registers the mission objects' component types and their enumerations.

namespace vyr {

class TypeRegistry;

void registerMissionTypes(TypeRegistry& registry);

} // namespace vyr
