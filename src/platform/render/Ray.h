#pragma once
// A half-line in world space: what a tap on the screen becomes (Camera::screenPointToRay) before
// game code casts it into the physics world. The direction is unit length.

#include "platform/engine/math/Vector3.h"

namespace vyr {

struct Ray {
    Vector3 origin;    // metres, world space
    Vector3 direction; // unit length

    Vector3 getPoint(float distance) const { return origin + direction * distance; }
};

} // namespace vyr
