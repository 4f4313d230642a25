#pragma once
// Implemented by components that react to contacts and trigger volumes (damage on crash, mission
// checkpoints, pick-ups). The physics world finds listeners among the components of each object
// in a contact, and of the body's object when the collider sits on a child of the body.

namespace vyr {

class Collider;
struct Collision;

class CollisionListener {
public:
    virtual ~CollisionListener() = default;
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
};

} // namespace vyr
