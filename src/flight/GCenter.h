#pragma once
// Marks the aircraft's centre of mass: when the aircraft starts, the rigid body's centre of mass
// moves to this child object's position. A child named "..._center_..." does the same.

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace vyr {

class GCenter : public Component {
public:
    static void reflect(TypeBuilder<GCenter>& t);
};

} // namespace vyr
