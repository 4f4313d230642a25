#pragma once
// What a ray query reports: where it struck, the surface normal there and the collider it
// struck, so weapons, wheels and cameras can act on the thing in front of them.

#include "platform/engine/math/Vector3.h"

namespace vyr {

class Collider;
class RigidBody;

struct RaycastHit {
    Vector3 point;                  // world position of the hit, metres
    Vector3 normal;                 // unit surface normal at the hit, pointing back at the ray
    float distance = 0;             // metres from the ray origin
    Collider* collider = nullptr;   // the collider struck
    RigidBody* rigidbody = nullptr; // its body, null for static colliders
};

} // namespace vyr
