/*
 * Gives the registry an empty description for this marker component.
 */
#include "flight/GSurfaceDrive.h"

namespace vyr {

void GSurfaceDrive::reflect(TypeBuilder<GSurfaceDrive>&) {}

} // namespace vyr
