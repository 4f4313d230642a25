#pragma once
// A trail set up in the scene: smoke or wing-tip vapour drawn behind a child object of an
// aircraft while the surface it names works hard enough, fast enough and low enough. A child
// named "..._trail_..." gets the same as a record.

#include "flight/TrailParams.h"
#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace vyr {

class GTrail : public Component, public TrailParams {
public:
    bool trailEnabled = true; // the trail may draw at all (records always may)

    static void reflect(TypeBuilder<GTrail>& t);
};

} // namespace vyr
