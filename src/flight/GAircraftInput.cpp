#include "flight/GAircraft.h"

namespace vyr {

void GAircraft::reflectInput(TypeBuilder<GAircraft>& t) {
    (void)t;
}

} // namespace vyr
