/*
 * Adds the Animator component to a type registry, unless its name is already taken.
 */
#include "platform/anim/AnimTypes.h"

#include "platform/anim/Animator.h"
#include "platform/engine/TypeRegistry.h"

namespace vyr {

void registerAnimTypes(TypeRegistry& registry) {
    if (!registry.find("Animator"))
        registry.add<Animator>("Animator");
}

} // namespace vyr
