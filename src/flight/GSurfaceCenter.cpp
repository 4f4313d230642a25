/*
 * Describes this component with neither settings nor running state.
 */
#include "flight/GSurfaceCenter.h"

namespace vyr {

void GSurfaceCenter::reflect(TypeBuilder<GSurfaceCenter>&) {}

} // namespace vyr
