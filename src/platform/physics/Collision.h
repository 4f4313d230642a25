#pragma once
// One contact between two colliders as a listener sees it: the other side, how fast the two met
// and where they touch. Damage from crashes and impacts is judged from relativeVelocity.

#include "platform/engine/math/Vector3.h"

#include <array>

namespace vyr {

class Collider;
class GameObject;
class RigidBody;

struct ContactPoint {
    Vector3 point;        // world position, metres
    Vector3 normal;       // unit, pointing from the other collider towards this one
    float separation = 0; // metres; negative while the shapes interpenetrate
};

struct Collision {
    static constexpr int maxContacts = 4;

    Collider* thisCollider = nullptr; // the listener's side of the contact
    Collider* collider = nullptr;     // the other side
    RigidBody* rigidbody = nullptr;   // the other side's body, null for static colliders
    // Velocity of the other side relative to this one at the first contact point, m/s, taken
    // from the velocities the two had when the step that found the contact began.
    Vector3 relativeVelocity;
    // Total impulse the solver applied at the contact this step, N·s, on this side.
    Vector3 impulse;
    std::array<ContactPoint, maxContacts> contacts;
    int contactCount = 0;

    GameObject& gameObject() const; // the other collider's object
};

} // namespace vyr
