#include "flight/GAircraft.h"

namespace vyr {

void GAircraft::reflectSimulation(TypeBuilder<GAircraft>& t) {
    (void)t;
}

} // namespace vyr
