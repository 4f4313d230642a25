#pragma once
// Registers the car and traffic kit's components and enumerations with the type registry, so
// scenes, templates, the console and the state dump can use them.

namespace vyr {

class TypeRegistry;

void registerTrafficKitTypes(TypeRegistry& registry);

} // namespace vyr
