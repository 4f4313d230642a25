#pragma once
// Registers the physics components (bodies and colliders) with the type registry, so scenes and
// templates configure them and the console reads them.

namespace vyr {

class TypeRegistry;

void registerPhysicsTypes(TypeRegistry& registry);

} // namespace vyr
