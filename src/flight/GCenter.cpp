/*
 * Describes the centre marker with no fields; only its position matters.
 */
#include "flight/GCenter.h"

namespace vyr {

void GCenter::reflect(TypeBuilder<GCenter>&) {}

} // namespace vyr
