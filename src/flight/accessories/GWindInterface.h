#pragma once
// Anything that can tell the flight model how the air moves at a point: the scene's wind object
// registers itself as the process-wide provider, and surfaces, trails and windsocks ask it.

#include "platform/engine/math/Vector3.h"

namespace vyr {

class GWindInterface {
public:
    virtual ~GWindInterface() = default;
    // The air velocity at a world point, m/s.
    virtual Vector3 windAtImplementation(Vector3 position) = 0;
};

} // namespace vyr
