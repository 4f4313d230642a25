/*
 * Describes a component that has no registered settings or state.
 */
#include "flight/GSurfaceManager.h"

namespace vyr {

void GSurfaceManager::reflect(TypeBuilder<GSurfaceManager>&) {}

} // namespace vyr
