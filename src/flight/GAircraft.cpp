#include "flight/GAircraft.h"

namespace vyr {

void GAircraft::reflect(TypeBuilder<GAircraft>& t) {
    reflectPartLists(t);
    reflectAero(t);
    reflectSimulation(t);
    reflectInput(t);
    reflectMotion(t);
}

} // namespace vyr
