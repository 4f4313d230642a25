#pragma once
// Registers the render components and enumerations for scene data, the console and the dump.

namespace vyr {

class TypeRegistry;

void registerRenderTypes(TypeRegistry& registry);

} // namespace vyr
