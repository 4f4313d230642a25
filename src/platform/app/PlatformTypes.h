#pragma once
// Registers the engine layer's own component types with the type registry (once per process).

namespace vyr {

void registerPlatformTypes();

} // namespace vyr
