#include "flight/GAircraft.h"

namespace vyr {

void GAircraft::reflectAero(TypeBuilder<GAircraft>& t) {
    (void)t;
}

} // namespace vyr
