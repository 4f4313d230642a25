#pragma once
// Registers the user-interface component types (canvases, rect transforms, panel groups and the
// widgets) with the type registry.

namespace vyr {

class TypeRegistry;

void registerUiTypes(TypeRegistry& registry);

} // namespace vyr
