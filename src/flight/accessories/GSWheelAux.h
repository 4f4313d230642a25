#pragma once
// The landing-gear wheel under the name some aircraft scenes use for it; it behaves exactly as
// GLandingGear.

#include "flight/accessories/GLandingGear.h"

namespace vyr {

class GSWheelAux : public GLandingGear {
public:
    static void reflect(TypeBuilder<GSWheelAux>&) {}
};

} // namespace vyr
