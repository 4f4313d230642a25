/*
 * Lists no fields, so this component registers no values.
 */
#include "flight/GSurfacePivot.h"

namespace vyr {

void GSurfacePivot::reflect(TypeBuilder<GSurfacePivot>&) {}

} // namespace vyr
