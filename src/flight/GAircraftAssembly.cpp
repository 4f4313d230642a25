#include "flight/GAircraft.h"

namespace vyr {

void GAircraft::reflectPartLists(TypeBuilder<GAircraft>& t) {
    (void)t;
}

} // namespace vyr
