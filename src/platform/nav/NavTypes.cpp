/*
 * Adds the navigation components to the caller's registry, each under a string name matching its
 * class name.
 */
#include "platform/nav/NavTypes.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSettings.h"

namespace vyr {

void registerNavTypes(TypeRegistry& registry) {
    registry.add<NavMeshAgent>("NavMeshAgent");
    registry.add<NavMeshSettings>("NavMeshSettings");
}

} // namespace vyr
