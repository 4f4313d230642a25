#include "flight/GAircraft.h"

namespace vyr {

void GAircraft::reflectMotion(TypeBuilder<GAircraft>& t) {
    (void)t;
}

} // namespace vyr
