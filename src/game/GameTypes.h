#pragma once
// The game's component types, registered beside the engine's so scenes, templates, the console
// and the state dump know them by name.

namespace vyr {

// Registers every game type once; safe to call again.
void registerGameTypes();

} // namespace vyr
