#pragma once
// Registers the animation module's components (Animator) with the type registry, so scenes,
// templates and the console can name them.

namespace vyr {

class TypeRegistry;

// Safe to call more than once: a type already registered is left as it is.
void registerAnimTypes(TypeRegistry& registry);

} // namespace vyr
