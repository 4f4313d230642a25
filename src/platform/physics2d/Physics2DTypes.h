#pragma once
// Registers the 2D physics components and their enumerations with the type registry.

namespace vyr {

class TypeRegistry;

void registerPhysics2DTypes(TypeRegistry& registry);

} // namespace vyr
