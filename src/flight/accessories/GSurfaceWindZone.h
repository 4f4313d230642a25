#pragma once
// The wind object under the name some scenes use for it: the same uniform breeze with gusts,
// registered as the process-wide wind provider when it starts.

#include "flight/accessories/GWindBasic.h"

namespace vyr {

class GSurfaceWindZone : public GWindBasic {
public:
    static void reflect(TypeBuilder<GSurfaceWindZone>&) {}
};

} // namespace vyr
