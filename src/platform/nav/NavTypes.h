#pragma once
// Registers the navigation components scenes and the console configure.

namespace vyr {

class TypeRegistry;

void registerNavTypes(TypeRegistry& registry);

} // namespace vyr
