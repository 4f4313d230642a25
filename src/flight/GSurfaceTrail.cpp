/*
 * Describes this component to the registry without any named values.
 */
#include "flight/GSurfaceTrail.h"

namespace vyr {

void GSurfaceTrail::reflect(TypeBuilder<GSurfaceTrail>&) {}

} // namespace vyr
