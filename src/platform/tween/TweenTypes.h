#pragma once
// Registers the tween module's names with the type registry's codecs: the ease types, so a
// component's Ease field reads "OutQuad" or "PingPong" in scene files.

namespace vyr {

class TypeRegistry;

// Safe to call more than once.
void registerTweenTypes(TypeRegistry& registry);

} // namespace vyr
