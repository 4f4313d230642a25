#pragma once
// What a 2D contact tells the components on either side: the other collider and its body, the
// other object's tag (kept even when that object is gone by the time the event is heard), the
// speed of the impact and the contact points.

#include "platform/engine/math/Vector2.h"

#include <string_view>

namespace vyr {

class Collider2D;
class GameObject;
class RigidBody2D;

struct ContactPoint2D {
    Vector2 point;  // world position, metres
    Vector2 normal; // unit, pointing from the other collider towards the listener's
};

struct Collision2D {
    Collider2D* collider = nullptr;    // the other collider; null once it has been destroyed
    RigidBody2D* rigidbody = nullptr;  // the other collider's body; null for a static collider
    GameObject* gameObject = nullptr;  // the other collider's object; null once destroyed
    std::string_view tag;              // the other object's tag, valid during the callback
    Collider2D* ownCollider = nullptr; // the listener's side of the touch; null once destroyed
    Vector2 relativeVelocity;          // m/s, the other's velocity minus the listener's at touch
    int contactCount = 0;              // points in `contacts` (0 for triggers and exits)
    ContactPoint2D contacts[2];

    bool compareTag(std::string_view t) const { return tag == t; }
};

} // namespace vyr
